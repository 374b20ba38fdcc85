#pragma once
// What the child earns, on screen: CoinBalance writes the coin balance into its label every frame (the menus'
// coin icons carry one, and so does the badge a stage gets with its first coin), and a pressed coin flies to
// the badge before it vanishes.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class CoinBalance : public engine::ComponentOf<CoinBalance> {
public:
    static constexpr const char* kTypeName = "CoinBalance";
    static void reflect(engine::TypeBuilder<CoinBalance>& t) {
        t.field("label", &CoinBalance::label).required();
    }

    engine::Ref<engine::Text> label;

protected:
    void onStart() override { show(); }
    void onUpdate() override { show(); }

private:
    void show();
};

// The flying copy of a pressed coin: gone when its flight ends.
class FlyingCoin : public engine::ComponentOf<FlyingCoin> {
public:
    static constexpr const char* kTypeName = "FlyingCoin";
    static void reflect(engine::TypeBuilder<FlyingCoin>& t) { t.method("Landed", &FlyingCoin::Landed); }
    void Landed() { node()->destroy(); }
};

inline constexpr const char* kCoinBadgeName = "coinBalance";
inline constexpr const char* kCoinPicture = "art/kit/buttons/coin.svg";
// In the stage's units: the top right corner, where the home button's opposite is.
inline constexpr engine::Vec2 kCoinBadgePos{420, 320};
inline constexpr engine::Vec2 kCoinBadgeSize{80, 80};
inline constexpr double kCoinFlightSeconds = 0.6;

// The stage's balance badge, made on first use.
engine::Node& coinBadge(engine::Node& stage);
// A copy of `coin`'s picture flies from where `coin` is to the stage's badge; returns the copy.
engine::Node* flyCoinToBadge(engine::Node& stage, const engine::Node& coin);

}  // namespace game
