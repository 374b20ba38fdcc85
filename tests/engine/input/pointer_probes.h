#pragma once
// Components that write down the pointer events they hear, for the input tests.
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/input/handlers.h"
#include "tests/support/probe.h"

namespace inputtest {

inline std::string at(engine::Vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

class TapProbe : public engine::ComponentOf<TapProbe>, public engine::TapHandler {
public:
    static constexpr const char* kTypeName = "TapProbe";
    std::string label = "tap";
    support::Journal* journal = nullptr;
    void onTap(const engine::PointerInfo& p) override {
        if (journal) journal->push_back(label + ".tap@" + at(p.world));
    }
};

// Writes down begin/move/end with the world point; when `follow` is set it carries its node along, keeping
// the offset from where it was picked up, as the game's draggable pieces do.
class DragProbe : public engine::ComponentOf<DragProbe>, public engine::DragHandler {
public:
    static constexpr const char* kTypeName = "DragProbe";
    std::string label = "drag";
    support::Journal* journal = nullptr;
    bool follow = false;

    void onDragBegin(const engine::PointerInfo& p) override {
        const engine::Vec3 pos = node()->position();
        grab_ = {pos.x - p.world.x, pos.y - p.world.y};
        note("begin", p);
    }
    void onDragMove(const engine::PointerInfo& p) override {
        if (follow) node()->setPosition({p.world.x + grab_.x, p.world.y + grab_.y, node()->position().z});
        note("move", p);
    }
    void onDragEnd(const engine::PointerInfo& p) override { note("end", p); }

private:
    void note(const char* what, const engine::PointerInfo& p) {
        if (journal) journal->push_back(label + "." + what + "@" + at(p.world));
    }
    engine::Vec2 grab_;
};

}  // namespace inputtest
