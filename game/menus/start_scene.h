#pragma once
// StartScene: the intro. A character and a text slide to their markers, and four seconds later the intro
// panel goes away; a tap on the panel sends it away at once. Everything happens from its start-up step; it
// keeps no state. The content puts it in the scene, beside the services, so it plays once a launch rather
// than each time the main menu is built.
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class StartScene : public engine::ComponentOf<StartScene> {
public:
    static constexpr const char* kTypeName = "StartScene";
    static void reflect(engine::TypeBuilder<StartScene>& t) {
        t.field("character", &StartScene::character)
            .required()
            .field("text", &StartScene::text)
            .required()
            .field("characterEndPoint", &StartScene::characterEndPoint)
            .required()
            .field("textEndPoint", &StartScene::textEndPoint)
            .required()
            .field("startScene", &StartScene::startScene)
            .required()
            .method("OnIntroTap", &StartScene::OnIntroTap);
    }

    static constexpr double kCharacterTime = 0.1;
    static constexpr double kTextTime = 1.0;
    static constexpr double kIntroSeconds = 4.0;
    static constexpr int kLinear = 21;  // ease code

    engine::Ref<engine::Node> character;
    engine::Ref<engine::Node> text;
    engine::Ref<engine::Node> characterEndPoint;
    engine::Ref<engine::Node> textEndPoint;
    engine::Ref<engine::Node> startScene;

    // Moves `obj` to the world x and y of `pos` in `time` seconds along ease code `actionType`; its z stays.
    void MoveAction(engine::Node* obj, engine::Node* pos, float time, int actionType);
    engine::Routine wait();
    // Bound to the panel: a child who taps it does not have to sit through the rest of the intro.
    void OnIntroTap();

protected:
    void onStart() override;

private:
    // One log line for an unset reference; false when it is unset.
    bool has(const engine::RefBase& ref, const char* field) const;
};

}  // namespace game
