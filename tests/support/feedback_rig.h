#pragma once
// A Feedback (engine/feedback) listening in a test scene, so a test hears and sees what a child would. Its
// four clips are silent files added to the fixture's SilentClips; its sparkle is a bare template whose
// clones can be counted.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/feedback/feedback.h"
#include "tests/support/silent_clips.h"

namespace support {

inline constexpr const char* kDropClip = "sound/plop.wav";
inline constexpr const char* kDoneClip = "sound/cheer.wav";
inline constexpr const char* kNewDayClip = "sound/chime.wav";
inline constexpr const char* kNotYetClip = "sound/notyet.wav";
inline constexpr const char* kSparkleName = "feedback sparkle";

class FeedbackRig {
public:
    FeedbackRig(engine::Scene& scene, SilentClips& clips) : scene_(scene) {
        clips.add({kDropClip, kDoneClip, kNewDayClip, kNotYetClip});
        sparkle = scene.templates().add(std::make_unique<engine::Node>(kSparkleName));
        node = scene.createRoot("Feedback");
        node->addComponent<engine::AudioSource>();
        feedback = node->addComponent<engine::Feedback>();
        feedback->dropSound = kDropClip;
        feedback->doneSound = kDoneClip;
        feedback->newDaySound = kNewDayClip;
        feedback->notYetSound = kNotYetClip;
        feedback->doneSparkle = sparkle;
    }

    // One-shots of `clip` so far.
    int played(const std::string& clip) const { return support::played(scene_, clip); }
    // Sparkle clones in the scene.
    int sparkles() const {
        int n = 0;
        for (const auto& root : scene_.roots()) {
            if (root->name() == kSparkleName && !root->pendingDestroy()) ++n;
        }
        return n;
    }

    engine::Node* node = nullptr;
    engine::Feedback* feedback = nullptr;
    engine::Node* sparkle = nullptr;  // the template

private:
    engine::Scene& scene_;
};

}  // namespace support
