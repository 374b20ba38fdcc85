#pragma once
// The monkey's input: random touches, drags, back keys and pauses at display points, as a child's hands
// make them. A run is a list of these; written one a line it replays exactly.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace monkey {

struct Event {
    enum class Kind { Tap, Drag, Back, Wait } kind = Kind::Tap;
    engine::Vec2 from{};  // display points, top left origin
    engine::Vec2 to{};    // drags only
    int frames = 1;       // drag moves, or frames waited
};

// "tap 512 384", "drag 100 200 500 300 12", "back", "wait 90".
std::string toLine(const Event& event);
std::optional<Event> fromLine(const std::string& line);

// Picks the next event. `targets` are display points of things that can be pressed or dragged now; about
// half of the touches aim at one of them, the rest land anywhere, so menus are crossed as a child would.
Event nextEvent(std::mt19937& random, const std::vector<engine::Vec2>& targets);

}  // namespace monkey
