/*
 * Components that answer scene start, drags, contacts and button presses with new instances, moved
 * nodes, log lines and short punch tweens. registerDemoTypes adds them to a registry.
 */
#include "app/demo_components.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/selection.h"

namespace app {

void DemoLauncher::onStart() {
    if (!screen) {
        engine::log::error("demo: the launcher on '" + node()->name() + "' has no screen template");
        return;
    }
    scene()->instantiate(screen.get());
}

void DemoDraggable::onDragBegin(const engine::PointerInfo& pointer) {
    // Beginning a drag goes through the same path as moving, so the node's origin jumps to the
    // pointer at once; no grab offset is kept.
    onDragMove(pointer);
}

void DemoDraggable::onDragMove(const engine::PointerInfo& pointer) {
    node()->setPosition({pointer.world.x, pointer.world.y, 0});
}

void DemoDraggable::onDragEnd(const engine::PointerInfo&) {}

void DemoDraggable::onContactStart(engine::Node& other) {
    engine::log::info("demo: '" + node()->name() + "' touched '" + other.name() + "'");
    engine::punchPosition(*node(), {12, 12, 0}, 0.5);
}

void DemoKitchen::OnButton() {
    // The handler gets no argument, so the pressed control is taken from the scene's selection.
    // With nothing selected it logs an empty name and moves nothing.
    engine::Node* pressed = engine::UiSelection::of(*scene()).selected();
    engine::log::info("demo: pressed '" + (pressed ? pressed->name() : std::string()) + "'");
    if (pressed) engine::punchPosition(*pressed, {0, 16, 0}, 0.4);
}

void registerDemoTypes(engine::TypeRegistry& registry) {
    registry.add<DemoLauncher>();
    registry.add<DemoDraggable>();
    registry.add<DemoKitchen>();
}

}  // namespace app
