#pragma once
// The grown-up gate: a full-screen overlay shown before a link opens. A grown-up holds the big button for a
// few seconds of scene time; letting go early, sliding off it or pressing anywhere else closes the gate
// without opening anything, and so does the back key (the gate takes it: the screen underneath never hears
// it). Children tap; grown-ups can read and wait.
#include <string>

#include "engine/core/node.h"
#include "engine/input/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

class Scene;

// Draws above every screen of the game.
inline constexpr int kGrownUpGateSortingOrder = 1000000;

class GrownUpGate : public ComponentOf<GrownUpGate>, public BackKeyHandler {
public:
    static constexpr const char* kTypeName = "GrownUpGate";
    static void reflect(TypeBuilder<GrownUpGate>& t) {
        t.field("holdButton", &GrownUpGate::holdButton)
            .field("progress", &GrownUpGate::progress)
            .field("message", &GrownUpGate::message)
            .method("Cancel", &GrownUpGate::Cancel)
            .method("Released", &GrownUpGate::Released);
    }

    Ref<Button> holdButton;
    Ref<Node> progress;  // its x scale grows from 0 to 1 while the button is held
    Ref<Text> message;

    // Closes the gate without opening the link.
    void Cancel();
    // The hold button was let go (its press completes on release): too early, unless the gate already passed.
    void Released();
    void onBackKey() override { Cancel(); }

    // Arms the gate for `url`; a gate shown again for another link starts over.
    void begin(std::string url, double holdSeconds);
    const std::string& url() const { return url_; }
    bool holding() const { return holding_; }
    double heldFor() const;

protected:
    void onUpdate() override;

private:
    void close(bool passed);

    std::string url_;
    double holdSeconds_ = 3;
    bool armed_ = false;  // the pointer has been seen up since the gate appeared
    bool holding_ = false;
    bool done_ = false;
    double holdStart_ = 0;
};

// Shows the gate over everything in the scene (or re-arms the one showing) and returns its root.
Node* showGrownUpGate(Scene& scene, const std::string& url, double holdSeconds);

// Makes Application::openLink show this gate.
void useGrownUpGate(Scene& scene);

}  // namespace engine
