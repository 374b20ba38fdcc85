#pragma once
// Feedback: answers the cues of play (engine/core/cues.h) with what a child can hear and see, on top of
// whatever the game itself plays:
//   - a soft sound when a drop did something, once a frame (both sides of one contact may tell it);
//   - a cheer and a sparkle burst at the leave button when the dish is done;
//   - a chime when a day opens for the first time;
//   - a "not yet" sound and a short wobble (a damped twist about its pivot) of what was touched, when it
//     cannot act yet;
//   - a pointing hint that went away as its owner came into use comes back after `hintDelay` seconds
//     without progress, while some owner of it is still usable (active and enabled) and no finger is down.
// The Feedback enabled last is the one that listens. Its sounds are one-shots on the AudioSource of its own
// node. A clip or sparkle left unset leaves that part out.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/cues.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

class Feedback : public ComponentOf<Feedback>, public CueListener {
public:
    static constexpr const char* kTypeName = "Feedback";
    static void reflect(TypeBuilder<Feedback>& t);

    std::string dropSound;    // a drop did something
    std::string doneSound;    // the dish is done
    std::string newDaySound;  // a day opened
    std::string notYetSound;  // not yet
    Ref<Node> doneSparkle;    // a particle template, cloned at the leave button
    float wobbleAngle = 12;   // degrees, the twist of a "not yet" at its widest
    float wobbleTime = 0.5f;  // s
    float hintDelay = 6;      // s without progress before a hidden hint comes back

    void onCue(Cue cue, Node* node, Component* owner) override;

    // Hints waiting to come back.
    int waitingHints() const { return static_cast<int>(hints_.size()); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    struct HiddenHint {
        Ref<Node> hint;
        std::vector<Ref<Component>> owners;
        double since = 0;  // when it was last hidden
    };
    // The twist is added to the node's own rotation rather than tweened from a captured start, so a piece
    // that is re-parented or turned by something else meanwhile is not put back where it was.
    struct Wobble {
        Ref<Node> node;
        double start = 0;
        Ref<Node> parent;   // as last seen: a move to another parent keeps the world turn, twist included
        float base = 0;     // the rotation without the twist, as last seen
        float twist = 0;    // the twist last added
        float written = 0;  // the rotation last written
    };

    void play(const std::string& clip, const char* what);
    // Plays `clip` unless it already played this frame.
    void playOncePerFrame(const std::string& clip, const char* what, std::uint64_t& lastFrame);
    void wobble(Node& node);
    void turnWobbles();
    void sparkleAt(const Node& node);
    void rememberHint(Node& hint, Component* owner);
    void bringBackHints();

    std::vector<HiddenHint> hints_;
    std::vector<Wobble> wobbles_;
    double lastProgress_ = 0;
    std::uint64_t dropFrame_ = kNever;
    std::uint64_t notYetFrame_ = kNever;
    bool toldNoSource_ = false;
};

}  // namespace engine
