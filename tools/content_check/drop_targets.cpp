#include "tools/content_check/drop_targets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/rules/rule_table.h"

namespace {

void addOnce(std::vector<std::string>& list, std::string_view text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

// The first collider of the node, switched on or not: rules switch colliders on as the recipe goes.
std::optional<engine::TouchCoverageRule::Touch> colliderArea(const engine::Node& node) {
    for (int i = 0; i < node.componentCount(); ++i) {
        const auto* collider = dynamic_cast<const engine::Collider2D*>(node.component(i));
        if (!collider) continue;
        const engine::Vec2 half =
            collider->shape == engine::ColliderShape::Circle
                ? engine::Vec2{collider->radius, collider->radius}
                : engine::Vec2{std::abs(collider->size.x) / 2, std::abs(collider->size.y) / 2};
        const engine::Vec2 at = collider->offset;
        return engine::TouchCoverageRule::Touch{i,
                                                {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y}};
    }
    return std::nullopt;
}

// An image's picture fills the node's layout rectangle; shown or hidden, it is part of what the child sees as
// the recipe goes. An image without a rectangle is drawn at the picture's own size, unknown here.
std::optional<engine::LocalBox> imageArea(const engine::Node& node) {
    if (!node.rect || !node.getComponent<engine::Image>()) return std::nullopt;
    const engine::RectData& r = *node.rect;
    const float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
    return engine::LocalBox{left, bottom, left + r.size.x, bottom + r.size.y};
}

// The pointing hand that invites a drag (an applicator's Hand, on the node or above it) points at the
// picture; it is not part of it.
bool isDragHint(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        const auto* listener = n->getComponent<game::ApplicatorListener>();
        if (listener && listener->Hand.get() == &node) return true;
    }
    return false;
}

}  // namespace

engine::TouchCoverageRule dropTargetCoverage() {
    engine::TouchCoverageRule rule;
    for (const game::rules::Rule& row : game::rules::ruleTable()) {
        addOnce(row.touchedKey.byTag ? rule.tags : rule.names, row.touchedKey.text);
    }
    rule.touchArea = colliderArea;
    rule.drawnArea = imageArea;
    rule.isHint = isDragHint;
    return rule;
}
