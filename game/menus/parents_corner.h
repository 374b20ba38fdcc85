#pragma once
// ParentsCorner: the grown-ups' panel the main menu opens behind the grown-up gate. Music, sound effects and
// local adverts switch on and off (game/services/parent_switches.h), the privacy policy opens (behind the
// gate again, as every link), every day can be opened, and progress reset after two confirmations. It
// closes with its "Done" button, the back key, or when the screen it was opened over goes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/input/back_key.h"
#include "engine/ui/text.h"

namespace game {

class ParentsCorner : public engine::ComponentOf<ParentsCorner>, public engine::BackKeyHandler {
public:
    static constexpr const char* kTypeName = "ParentsCorner";
    static void reflect(engine::TypeBuilder<ParentsCorner>& t) {
        t.field("musicLabel", &ParentsCorner::musicLabel)
            .required()
            .field("effectsLabel", &ParentsCorner::effectsLabel)
            .required()
            .field("advertsLabel", &ParentsCorner::advertsLabel)
            .required()
            .field("resetLabel", &ParentsCorner::resetLabel)
            .required()
            .field("note", &ParentsCorner::note)
            .required()
            .method("onGUI", &ParentsCorner::onGUI);
    }

    // The reset button's words before each press; the press after the last one resets.
    static constexpr const char* kResetSteps[3] = {"Reset progress", "Sure? Tap again", "Really? Once more"};
    static constexpr const char* kResetDone = "Progress reset: 50 coins, day 1";
    static constexpr const char* kDaysOpened = "Every day is open";

    engine::Ref<engine::Text> musicLabel;
    engine::Ref<engine::Text> effectsLabel;
    engine::Ref<engine::Text> advertsLabel;
    engine::Ref<engine::Text> resetLabel;
    engine::Ref<engine::Text> note;

    // Bound to every button of the corner.
    void onGUI();
    void onBackKey() override { Close(); }
    // The corner goes when `screen` does.
    void openOver(engine::Node* screen) { over_ = screen; }
    int resetStep() const { return resetStep_; }

protected:
    void onStart() override { refresh(); }
    void onUpdate() override;

private:
    void ToggleMusic();
    void ToggleEffects();
    void ToggleAdverts();
    void Privacy();
    void OpenDays();
    void Reset();
    void Close();
    void refresh();

    struct ButtonRow {
        const char* name;
        void (ParentsCorner::*handler)();
    };
    static const ButtonRow kButtons[7];

    engine::Ref<engine::Node> over_;
    bool openedOver_ = false;
    int resetStep_ = 0;
};

}  // namespace game
