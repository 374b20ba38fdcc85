#include "game/services/placement.h"

#include <cmath>

namespace game {

namespace {
float safeDivide(float value, float by) {
    return std::abs(by) < 1e-12f ? value : value / by;
}
}  // namespace

engine::Vec3 worldRotation(const engine::Node& node) {
    engine::Vec3 sum = node.rotation;
    for (const engine::Node* p = node.parent(); p; p = p->parent()) sum = sum + p->rotation;
    return sum;
}

engine::Vec3 worldScale(const engine::Node& node) {
    engine::Vec3 product = node.scale;
    for (const engine::Node* p = node.parent(); p; p = p->parent()) {
        product = {product.x * p->scale.x, product.y * p->scale.y, product.z * p->scale.z};
    }
    return product;
}

void setParentKeepingWorld(engine::Node& node, engine::Node* parent) {
    const engine::Vec3 position = node.position();
    const engine::Vec3 rotation = worldRotation(node);
    const engine::Vec3 scale = worldScale(node);
    node.setParent(parent);
    if (node.parent() != parent) return;  // refused, and logged by the engine
    const engine::Vec3 parentRotation = parent ? worldRotation(*parent) : engine::Vec3{};
    const engine::Vec3 parentScale = parent ? worldScale(*parent) : engine::Vec3{1, 1, 1};
    node.rotation = rotation - parentRotation;
    node.scale = {safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                  safeDivide(scale.z, parentScale.z)};
    node.setPosition(position);
}

}  // namespace game
