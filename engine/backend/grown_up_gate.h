#pragma once
// The grown-up gate: a full-screen overlay shown before a link opens or a grown-ups' place of the game
// shows. It asks for four digits written as words, tapped in order on a pad of numerals
// (engine/platform/gate_challenge.h), with three tries; then it closes. Pressing beside the pad closes it
// without opening anything, and so does the back key (the gate takes it: the screen underneath never hears
// it). A fresh code is drawn each time the gate is shown, from the application's gate generator (seeded with
// the scene's seed).
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/input/back_key.h"
#include "engine/platform/application.h"
#include "engine/platform/gate_challenge.h"
#include "engine/ui/text.h"

namespace engine {

class Scene;

// Draws above every screen of the game.
inline constexpr int kGrownUpGateSortingOrder = 1000000;

// The pad's keys are named "GateKey0" … "GateKey9"; scripts and tests press them by name.
inline constexpr const char* kGateKeyPrefix = "GateKey";

class GrownUpGate : public ComponentOf<GrownUpGate>, public BackKeyHandler {
public:
    static constexpr const char* kTypeName = "GrownUpGate";
    static void reflect(TypeBuilder<GrownUpGate>& t) {
        t.field("message", &GrownUpGate::message)
            .field("status", &GrownUpGate::status)
            .method("Cancel", &GrownUpGate::Cancel)
            .method("Key", &GrownUpGate::Key);
    }

    Ref<Text> message;  // the task, in words
    Ref<Text> status;   // what was entered, or how many tries are left

    // Closes the gate without opening anything.
    void Cancel();
    // A key of the pad was pressed (the pressed control's name says which).
    void Key();
    void onBackKey() override { Cancel(); }

    // Arms the gate for `request` with a fresh task; a gate shown again starts over.
    void begin(GateRequest request);
    const GateRequest& request() const { return request_; }
    const GateChallenge* challenge() const { return challenge_.get(); }

private:
    void close(bool passed);
    void showStatus(const std::string& text);

    GateRequest request_;
    std::unique_ptr<GateChallenge> challenge_;
    bool done_ = false;
};

// Shows the gate over everything in the scene (or re-arms the one showing) and returns its root.
Node* showGrownUpGate(Scene& scene, GateRequest request);

// Makes Application::openLink and askGrownUp show this gate.
void useGrownUpGate(Scene& scene);

}  // namespace engine
