/*
 * Keeps the coin count on screen and animates a pressed coin towards it. The label is refilled
 * from the stored preferences at each refresh, so code that changes the balance need not notify
 * it. A flight first makes sure the badge exists, then runs a move and a scaling side by side on a
 * copy of the coin; the end of the move removes the copy.
 */
#include "game/menus/coin_balance.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/services/game_manager.h"

namespace game {

// With no label or scene the text is left alone; a balance not yet stored shows as 0.
void CoinBalance::show() {
    engine::Text* text = label.get();
    if (!text || !scene()) return;
    text->text = std::to_string(engine::Preferences::store(*scene()).getInt(kCoinsKey, 0));
}

namespace {
engine::Node* part(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node* n = parent.createChild(name);
    n->localPosition = {at.x, at.y, 0};
    n->rect = engine::RectData{size, {0.5f, 0.5f}};
    return n;
}
}  // namespace

// The lookup by name keeps a stage to one badge: the second coin finds the one built for the
// first.
engine::Node& coinBadge(engine::Node& stage) {
    if (engine::Node* badge = stage.findChild(kCoinBadgeName)) return *badge;
    engine::Node* badge = part(stage, kCoinBadgeName, kCoinBadgePos, kCoinBadgeSize);
    auto* picture = badge->addComponent<engine::Image>();
    picture->picture = kCoinPicture;
    // The badge is display only and must not catch presses meant for what lies beneath it.
    picture->raycastTarget = false;
    engine::Node* number = part(*badge, "balance", {-96, 0}, {110, 56});
    auto* text = number->addComponent<engine::Text>();
    text->fontSize = 40;
    text->bold = true;
    text->color = {0.29f, 0.173f, 0.102f, 1};  // #4a2c1a
    text->align = engine::TextAlign::Right;
    badge->addComponent<CoinBalance>()->label = text;
    return *badge;
}

engine::Node* flyCoinToBadge(engine::Node& stage, const engine::Node& coin) {
    engine::Node& badge = coinBadge(stage);
    engine::Node* flying = stage.createChild("flyingCoin");
    flying->rect = coin.rect ? coin.rect : engine::RectData{kCoinBadgeSize, {0.5f, 0.5f}};
    flying->setPosition(coin.position());
    const auto* image = coin.getComponent<engine::Image>();
    auto* picture = flying->addComponent<engine::Image>();
    picture->picture = image ? image->picture : kCoinPicture;
    picture->raycastTarget = false;
    flying->addComponent<FlyingCoin>();
    engine::Scene* scene = stage.scene();
    if (!scene) return flying;
    const engine::Vec3 to = badge.position();
    auto move = engine::requestOf(engine::TweenKind::MoveTo, {to.x, to.y, 0}, kCoinFlightSeconds,
                                  engine::Ease::InOutQuad);
    // Must match the name registered in FlyingCoin::reflect, since this call is what destroys the
    // copy.
    move.onComplete = "Landed";
    engine::Tweens::of(*scene).start(*flying, move);
    // Scales the copy to the badge's width: a coin 160 wide gets 80 / 160 = 0.5. The floor of 1
    // prevents division by zero, and a coin without a rect already has the badge's size.
    const float shrink = coin.rect ? kCoinBadgeSize.x / std::max(1.0f, coin.rect->size.x) : 1.0f;
    // Lasts as long as the move, so the coin reaches its final size on arrival.
    engine::Tweens::of(*scene).start(
        *flying, engine::requestOf(engine::TweenKind::ScaleTo, {shrink, shrink, 1}, kCoinFlightSeconds));
    return flying;
}

}  // namespace game
