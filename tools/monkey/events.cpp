/*
 * Draws the random events of a session and turns events into text lines and back. Points are
 * rounded to whole pixels as they are drawn, so writing a drawn event and reading it again gives
 * the same event. The state of the generator carries from one event to the next, so adding,
 * dropping or reordering a draw changes all that follows for a seed. The standard distributions
 * may also differ between standard libraries, while a written list does not depend on them.
 */
#include "tools/monkey/events.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/platform/display.h"

namespace monkey {

namespace {
int whole(float v) {
    return static_cast<int>(std::lround(v));
}

// Braces evaluate from left to right, so x is drawn before y. As arguments of a plain function
// call the order would be open, and with it the run a seed gives.
engine::Vec2 anywhere(std::mt19937& random) {
    std::uniform_real_distribution<float> x(0, engine::kLogicalWidth - 1), y(0, engine::kLogicalHeight - 1);
    return {std::round(x(random)), std::round(y(random))};
}

// No coin is tossed when there are no targets, so how many numbers are used up depends on what is
// on the screen.
engine::Vec2 somewhere(std::mt19937& random, const std::vector<engine::Vec2>& targets) {
    if (targets.empty() || std::uniform_int_distribution<int>(0, 1)(random) == 0) return anywhere(random);
    const auto& t = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random)];
    // A finger is not a pin: a little off the centre.
    std::uniform_real_distribution<float> off(-20, 20);
    // Clamped after the shift, so a target near the edge still gets a point on the display: x = 5
    // shifted by -20 becomes 0.
    return {std::round(std::clamp(t.x + off(random), 0.0f, engine::kLogicalWidth - 1.0f)),
            std::round(std::clamp(t.y + off(random), 0.0f, engine::kLogicalHeight - 1.0f))};
}
}  // namespace

std::string toLine(const Event& e) {
    std::ostringstream out;
    switch (e.kind) {
        case Event::Kind::Tap:
            out << "tap " << whole(e.from.x) << ' ' << whole(e.from.y);
            break;
        case Event::Kind::Drag:
            out << "drag " << whole(e.from.x) << ' ' << whole(e.from.y) << ' ' << whole(e.to.x) << ' '
                << whole(e.to.y) << ' ' << e.frames;
            break;
        case Event::Kind::Back:
            out << "back";
            break;
        case Event::Kind::Wait:
            out << "wait " << e.frames;
            break;
    }
    return out.str();
}

// Reads only the fields its kind needs and ignores the rest of the line. Frames below 1 are
// refused: a drag without frames would have no move between press and release.
std::optional<Event> fromLine(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) return std::nullopt;
    Event e;
    if (word == "tap") {
        e.kind = Event::Kind::Tap;
        if (!(in >> e.from.x >> e.from.y)) return std::nullopt;
    } else if (word == "drag") {
        e.kind = Event::Kind::Drag;
        if (!(in >> e.from.x >> e.from.y >> e.to.x >> e.to.y >> e.frames) || e.frames < 1)
            return std::nullopt;
    } else if (word == "back") {
        e.kind = Event::Kind::Back;
    } else if (word == "wait") {
        e.kind = Event::Kind::Wait;
        if (!(in >> e.frames) || e.frames < 1) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return e;
}

Event nextEvent(std::mt19937& random, const std::vector<engine::Vec2>& targets) {
    Event e;
    // The bounds add up: 0-44 tap (45%), 45-81 drag (37%), 82-87 back (6%), 88-99 wait (12%).
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 45) {
        e.kind = Event::Kind::Tap;
        e.from = somewhere(random, targets);
    } else if (roll < 82) {
        e.kind = Event::Kind::Drag;
        e.from = somewhere(random, targets);
        e.to = somewhere(random, targets);
        e.frames = std::uniform_int_distribution<int>(2, 16)(random);
    } else if (roll < 88) {
        e.kind = Event::Kind::Back;
    } else {
        // Long enough for a routine, a fry or a bite to finish, sometimes for an advert to come.
        e.kind = Event::Kind::Wait;
        e.frames = std::uniform_int_distribution<int>(10, 200)(random);
    }
    return e;
}

}  // namespace monkey
