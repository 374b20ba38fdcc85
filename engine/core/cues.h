#pragma once
// Cues: the small moments of play that the input and the game tell about, so that one listener (the
// Feedback component, engine/feedback) can answer them with a sound, a sparkle or a wobble. A cue told
// while nobody listens does nothing, so scenes without that listener behave exactly as before.
#include "engine/core/scene.h"

namespace engine {

enum class Cue {
    Progress,      // the child's action was taken: a press, a tap; silent
    DidSomething,  // a drop did something (a rule of the applicator matched); node: the dragged one
    Done,          // the dish is done: its leave button appeared; node: the button
    NewDay,        // a day shows open for the first time on the day selection; node: its button
    NotYet,        // a touch met something that cannot act yet; node: that thing
    HintHidden,    // a pointing hint went away as its owner came into use; node: the hint, owner: the user
};

class CueListener {
public:
    virtual ~CueListener() = default;
    virtual void onCue(Cue cue, Node* node, Component* owner) = 0;
};

class Cues : public SceneSystem {
public:
    // The cues of a scene, created on first use.
    static Cues& of(Scene& scene);

    // One listener at a time; null stops listening. `stopListening` only clears the listener it names, so a
    // listener going away cannot silence its successor.
    void listen(CueListener* listener) { listener_ = listener; }
    void stopListening(const CueListener* listener) {
        if (listener_ == listener) listener_ = nullptr;
    }
    bool listened() const { return listener_ != nullptr; }

    void tell(Cue cue, Node* node = nullptr, Component* owner = nullptr) {
        if (listener_) listener_->onCue(cue, node, owner);
    }

    // Cues need no work per frame; this is a system only so each scene owns one.
    void run(Scene&) override {}

private:
    CueListener* listener_ = nullptr;
};

// Tells the cue in the scene of `node` (or `scene`); nothing when there is no scene.
inline void tellCue(Scene* scene, Cue cue, Node* node = nullptr, Component* owner = nullptr) {
    if (scene) Cues::of(*scene).tell(cue, node, owner);
}

}  // namespace engine
