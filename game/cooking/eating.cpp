#include "game/cooking/eating.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/services/sound_manager.h"

namespace game {
namespace {

// Where the crumbs appear: just below the character's mouth.
constexpr engine::Vec2 kCrumbsPoint{-0.24f, -0.09f};
constexpr double kChewSeconds = 2.0;

void setActiveOrTell(const eating& piece, const engine::Ref<engine::Node>& ref, const char* field, bool on) {
    if (engine::Node* n = ref.get()) {
        n->setActive(on);
    } else {
        engine::log::warning("eating on '" + piece.node()->name() + "': field " + field + " is unset");
    }
}

}  // namespace

void eating::reflect(engine::TypeBuilder<eating>& t) {
    // A tap swaps the resting mouth for the chewing face and bursts crumbs: the friend visibly eats.
    t.field("eatingFace", &eating::eatingFace)
        .required()
        .field("lips", &eating::lips)
        .required()
        .field("eatingParticle", &eating::eatingParticle)
        .required();
}

void eating::onTap(const engine::PointerInfo&) {
    // Only the picture goes: the collider stays, so a quick second tap bites again.
    if (auto* image = node()->getComponent<engine::Image>()) {
        image->show(false);
    } else {
        engine::log::warning("eating on '" + node()->name() + "': no Image to hide");
    }
    setActiveOrTell(*this, eatingFace, "eatingFace", true);
    setActiveOrTell(*this, lips, "lips", false);
    showparticle(eatingParticle.get(), kCrumbsPoint);
    startRoutine(wait());
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlayEatingSound();
    } else {
        engine::log::warning("eating on '" + node()->name() + "': no SoundManager in the scene");
    }
}

void eating::showparticle(engine::Node* part, engine::Vec2 point) {
    if (!part) {
        engine::log::warning("eating on '" + node()->name() + "': field eatingParticle is unset");
        return;
    }
    if (engine::Node* burst = scene()->instantiate(part, nullptr)) {
        burst->setPosition({point.x, point.y, 0});
        burst->rotation = {};
    }
}

engine::Routine eating::wait() {
    co_await engine::delay(kChewSeconds);
    setActiveOrTell(*this, eatingFace, "eatingFace", false);
    setActiveOrTell(*this, lips, "lips", true);
    node()->setActive(false);
}

}  // namespace game
