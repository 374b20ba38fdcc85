#pragma once
// Writes down the cues told in a scene (engine/core/cues.h) while it lives, so a test can see what the input
// or the game told without any answer to it.
#include <vector>

#include "engine/core/cues.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace support {

class CueLog : public engine::CueListener {
public:
    explicit CueLog(engine::Scene& scene) : scene_(scene) { engine::Cues::of(scene).listen(this); }
    ~CueLog() override { engine::Cues::of(scene_).stopListening(this); }
    CueLog(const CueLog&) = delete;
    CueLog& operator=(const CueLog&) = delete;

    struct Told {
        engine::Cue cue;
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Component> owner;
    };

    void onCue(engine::Cue cue, engine::Node* node, engine::Component* owner) override {
        told.push_back({cue, node, owner});
    }

    // How many times `cue` was told, about `node` when one is given.
    int count(engine::Cue cue, const engine::Node* node = nullptr) const {
        int n = 0;
        for (const Told& t : told) {
            if (t.cue == cue && (!node || t.node.get() == node)) ++n;
        }
        return n;
    }

    std::vector<Told> told;

private:
    engine::Scene& scene_;
};

}  // namespace support
