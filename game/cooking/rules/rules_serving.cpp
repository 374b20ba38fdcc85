// R95–R150: the fruit skewer, the honey dipper, the juicer and the shaper, balls into the bowl, filling on
// the dumpling wrappers, noodles into the pan, the omelette spoons, and bowls and plates emptied into their
// targets.
#include <array>
#include <vector>

#include "game/cooking/rules/rule_table.h"

namespace game::rules {

namespace {

// The skewer: eight fruits and vegetables, each with one rule per threading spot. What happens depends only
// on the spot: its piece (obj … obj3) goes onto the pin, the spot and the dragged thing go away, and the
// timer shows the next mark (the fourth spot has none).
constexpr std::array<const char*, 4> kSkewerSpots = {"1stcollider", "2ndcollider", "3rdcollider",
                                                     "4thcollider"};

struct SkewerThing {
    const char* name;
    std::array<const char*, 4> ids;  // one rule per spot, in spot order
};

constexpr std::array<SkewerThing, 8> kSkewerThings = {{
    {"cherry", {"R95", "R96", "R97", "R98"}},
    {"tomato", {"R99", "R100", "R101", "R102"}},
    {"orange", {"R103", "R104", "R105", "R106"}},
    {"pumpkin", {"R107", "R108", "R109", "R110"}},
    {"grapes", {"R111", "R112", "R113", "R114"}},
    {"carrot", {"R115", "R116", "R117", "R118"}},
    {"kiwi", {"R119", "R120", "R121", "R122"}},
    {"pineapple", {"R123", "R124", "R125", "R126"}},
}};

std::vector<Effect> skewerEffects(int spot) {
    switch (spot) {
        case 0:
            return {activate(obj), attach(obj, pin), deactivate(touched), deactivate(self),
                    activate(child(timer, 1))};
        case 1:
            return {activate(obj1), attach(obj1, pin), deactivate(touched), deactivate(self),
                    activate(child(timer, 2))};
        case 2:
            return {activate(obj2), attach(obj2, pin), deactivate(touched), deactivate(self),
                    activate(child(timer, 3))};
        default:
            return {activate(obj3), attach(obj3, pin), deactivate(touched), deactivate(self)};
    }
}

void addSkewer(std::vector<Rule>& rows) {
    for (const SkewerThing& thing : kSkewerThings) {
        for (int spot = 0; spot < 4; ++spot) {
            rows.push_back({thing.ids[spot], thing.name, kSkewerSpots[spot], skewerEffects(spot)});
        }
    }
    // R95, the cherry on the first spot, switches the spot off before attaching the piece; the piece ends
    // up on the pin just the same, but the row keeps its own order.
    Rule& cherryFirst = rows.front();
    cherryFirst.effects = {activate(obj), deactivate(touched), attach(obj, pin), deactivate(self),
                           activate(child(timer, 1))};
}

// A pulse into the juicer: the juicer fills and turns, and the next thing is handed over.
std::vector<Effect> intoJuicer() {
    return {deactivate(self), activate(obj), startAnimation(obj1), activate(obj2), enableApplicator(obj3)};
}

// Filling on a wrapper: the filled wrapper shows and its button can now be pressed.
std::vector<Effect> ontoWrapper() {
    return {deactivate(self), activate(obj), enableButton(obj1), activate(obj2), activate(obj3)};
}

// A ball into the bowl hands the next ball to the child.
std::vector<Effect> intoBowl() {
    return {deactivate(self), activate(obj), enableApplicator(obj1)};
}

// Emptied into its target, which now shows what it holds.
std::vector<Effect> emptied() {
    return {deactivate(self), activate(obj), activate(obj1)};
}

}  // namespace

std::vector<Rule> rulesServing() {
    std::vector<Rule> rows;
    rows.reserve(56);
    addSkewer(rows);  // R95–R126

    const std::vector<Rule> rest = {
        // The honey dipper: dipping leaves it in the hand, emptying it into the juicer takes it away.
        {"R127", "honeydipper", "honeyCollider", {activate(child(self, 0)), activate(obj), activate(obj2)}},
        {"R128",
         "honeydipper",
         "juicerCollider",
         {deactivate(self), activate(obj1), deactivate(obj3), activate(pin)}},

        // The juicer, then the juicer into the shaper.
        {"R129", "peas", "juicerCollider", intoJuicer()},
        {"R130", "beans", "juicerCollider", intoJuicer()},
        {"R131", "peanut", "juicerCollider", intoJuicer()},
        {"R132",
         "lid",
         "juicerCollider",
         {deactivate(self), activate(obj), enableButton(obj1), activate(obj2)}},
        {"R133", "juicer", "shaperCollider", {deactivate(self), activate(obj)}},

        // Balls into the bowl: the first three hand on the next ball, the fourth shows what comes next.
        {"R134", "ball", "bowl", intoBowl()},
        {"R135", "ball (1)", "bowl", intoBowl()},
        {"R136", "ball (2)", "bowl", intoBowl()},
        {"R137", "ball (3)", "bowl", emptied()},

        // Filling on the dumpling wrappers; the pastes and wrappers are numbered in opposite directions.
        {"R138", "paste", "roti (4)", ontoWrapper()},
        {"R139", "paste (1)", "roti (3)", ontoWrapper()},
        {"R140", "paste (2)", "roti (2)", ontoWrapper()},
        {"R141", "paste (3)", "roti (1)", ontoWrapper()},
        {"R142", "paste (4)", "roti", ontoWrapper()},

        // Noodles into the pan start the pan's timer.
        {"R143", "noodles", "frypan", {deactivate(self), activate(obj), activate(timer), moveTimer()}},

        // The omelette spoons. The first one works on anything tagged "omlete" (spelled so in the content),
        // whatever its name; both leave the egg active with only its picture off, so what lies on it stays
        // visible.
        {"R144",
         "omleteSpoon",
         tagged("omlete"),
         {hidePicture(touched), deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R145",
         "omleteSpoon (1)",
         "foldegg1",
         {hidePicture(touched), activate(obj), deactivate(obj1), activate(obj2)}},

        // Bowls and plates emptied into their targets.
        {"R146",
         "bowl",
         "BowlImage",
         {deactivate(self), activate(obj), activate(obj1), enableApplicator(obj2)}},
        {"R147", "woodmixture", "wood", emptied()},
        {"R148",
         "manchurianball",
         "plate",
         {deactivate(self), activate(obj), activate(obj1), enableApplicator(obj2)}},
        {"R149", "plate", "pan", emptied()},
        {"R150", "plate", "frypan", emptied()},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

}  // namespace game::rules
