/*
 * Runs the panel's seven buttons through one handler: onGUI finds the pressed name in kButtons,
 * calls its method and then rewrites the labels. The switch states are read from the preference
 * store each time, so the panel keeps no copy that could go stale. What it does remember is how
 * far the reset confirmations have come and which screen it was opened over.
 */
#include "game/menus/parents_corner.h"

#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "game/menus/progress_actions.h"
#include "game/services/parent_switches.h"
#include "game/services/service_calls.h"

namespace game {

const ParentsCorner::ButtonRow ParentsCorner::kButtons[7] = {
    {"musicButton", &ParentsCorner::ToggleMusic},     {"effectsButton", &ParentsCorner::ToggleEffects},
    {"advertsButton", &ParentsCorner::ToggleAdverts}, {"privacyButton", &ParentsCorner::Privacy},
    {"openDaysButton", &ParentsCorner::OpenDays},     {"resetButton", &ParentsCorner::Reset},
    {"closeButton", &ParentsCorner::Close},
};

namespace {
// Takes the current state from the store and sets the opposite, so the result does not depend on
// what a label says.
void toggle(engine::Scene& scene, parents::Switch which) {
    parents::set(scene, which, !parents::isOn(engine::Preferences::store(scene), which));
}
}  // namespace

void ParentsCorner::onGUI() {
    const std::string pressed = pressedName(*this);
    // Any other button between the confirmations starts the reset over.
    if (pressed != "resetButton") resetStep_ = 0;
    for (const ButtonRow& row : kButtons) {
        if (pressed == row.name) {
            playClick(*this);
            (this->*row.handler)();
        }
    }
    refresh();
}

void ParentsCorner::onUpdate() {
    // openedOver_ remembers that a screen was once given. Without it, a corner that never got one
    // would find over_ empty and destroy itself on its first update.
    if (over_) openedOver_ = true;
    if (openedOver_ && !over_) node()->destroy();  // the main menu went (play was pressed)
}

void ParentsCorner::ToggleMusic() {
    toggle(*scene(), parents::Switch::Music);
}
void ParentsCorner::ToggleEffects() {
    toggle(*scene(), parents::Switch::Effects);
}
void ParentsCorner::ToggleAdverts() {
    toggle(*scene(), parents::Switch::LocalAdverts);
}

void ParentsCorner::Privacy() {
    if (auto* ads = service<AdsManager>(*this)) ads->PrivacyPolicy();
}

void ParentsCorner::OpenDays() {
    progress::openEveryDay(engine::Preferences::store(*scene()));
    if (engine::Text* t = note.get()) t->text = kDaysOpened;
}

void ParentsCorner::Reset() {
    // The first two presses raise the step to 1 and 2 and return. The third makes it 3, the size
    // of kResetSteps, so the step goes back to 0 and the progress is reset. The step left behind
    // is therefore 0, 1 or 2, which refresh needs to index kResetSteps.
    if (++resetStep_ < static_cast<int>(std::size(kResetSteps))) return;
    resetStep_ = 0;
    progress::resetProgress(engine::Preferences::store(*scene()));
    if (engine::Text* t = note.get()) t->text = kResetDone;
}

void ParentsCorner::Close() {
    node()->destroy();
}

void ParentsCorner::refresh() {
    engine::PreferenceStore& store = engine::Preferences::store(*scene());
    const auto show = [&store](engine::Ref<engine::Text>& label, parents::Switch which) {
        if (engine::Text* t = label.get())
            t->text =
                std::string(parents::rowOf(which).label) + (parents::isOn(store, which) ? ": on" : ": off");
    };
    show(musicLabel, parents::Switch::Music);
    show(effectsLabel, parents::Switch::Effects);
    show(advertsLabel, parents::Switch::LocalAdverts);
    if (engine::Text* t = resetLabel.get()) t->text = kResetSteps[resetStep_];
}

}  // namespace game
