#pragma once
// The demo's own components: until the game's content exists they show the engine working.
#include "engine/core/node.h"
#include "engine/input/handlers.h"
#include "engine/physics/contact.h"

namespace app {

// Shows its screen template when the scene starts.
class DemoLauncher : public engine::ComponentOf<DemoLauncher> {
public:
    static constexpr const char* kTypeName = "DemoLauncher";
    static void reflect(engine::TypeBuilder<DemoLauncher>& t) { t.field("screen", &DemoLauncher::screen); }
    engine::Ref<engine::Node> screen;

protected:
    void onStart() override;
};

// Follows the pointer while dragged and says what it touched.
class DemoDraggable : public engine::ComponentOf<DemoDraggable>,
                      public engine::DragHandler,
                      public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "DemoDraggable";
    void onDragBegin(const engine::PointerInfo& pointer) override;
    void onDragMove(const engine::PointerInfo& pointer) override;
    void onDragEnd(const engine::PointerInfo& pointer) override;
    void onContactStart(engine::Node& other) override;
};

// The demo screen's button handler: says which control was pressed and wiggles it.
class DemoKitchen : public engine::ComponentOf<DemoKitchen> {
public:
    static constexpr const char* kTypeName = "DemoKitchen";
    static void reflect(engine::TypeBuilder<DemoKitchen>& t) { t.method("OnButton", &DemoKitchen::OnButton); }
    void OnButton();
};

void registerDemoTypes(engine::TypeRegistry& registry);

}  // namespace app
