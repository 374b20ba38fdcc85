#pragma once
// AnimationPlayer: plays a clip from content on its node and the node's descendants.
//
// It plays while enabled: enabling it (or calling Play) starts the clip from time 0, disabling it stops it
// where it is, and a clip that does not loop holds its last frame when it ends. Time advances in the
// every-frame call by the scene's step times `speed`. A clip that is missing or malformed, or a track naming
// no node, is logged once and the player leaves the tree alone.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"

namespace engine {

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
public:
    static constexpr const char* kTypeName = "AnimationPlayer";
    static void reflect(TypeBuilder<AnimationPlayer>& t) {
        t.asset("clip", &AnimationPlayer::clip)
            .field("loop", &AnimationPlayer::loop)
            .field("speed", &AnimationPlayer::speed)
            .method("Play", &AnimationPlayer::Play);
    }

    std::string clip;   // content path, e.g. "anim/oven_light.json"
    bool loop = false;  // when set, loops even a clip whose file says it plays once
    float speed = 1;

    // Restarts from 0; enables the player when it is disabled.
    void Play();
    // Playing: enabled on an active node and not at the end of a clip that plays once.
    bool isPlaying() const { return playing_ && activeAndEnabled(); }
    double time() const { return time_; }
    // The clip being played, null before the first start or when it could not be read.
    const Clip* loadedClip() const { return clip_.get(); }

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    struct Target {
        Ref<Node> node;
        Ref<Image> image;  // picture tracks only
    };

    void restart();
    void bind();
    void apply();
    bool loops() const { return loop || (clip_ && clip_->loop); }

    std::shared_ptr<const Clip> clip_;
    std::vector<Target> targets_;  // one per track of clip_
    double time_ = 0;
    bool playing_ = false;
    unsigned restarts_ = 0;
    std::string tried_;  // the clip path of the last start, so a clip that failed is not read every frame
    // Each problem is told once per player, not every time it restarts.
    std::string warnedFor_;
    bool warnedNoClip_ = false;
    bool warnedSpeed_ = false;
};

}  // namespace engine
