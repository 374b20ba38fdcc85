#pragma once
// StartScene: the intro. A character and a text slide to their markers, and four seconds later the intro
// panel goes away. Everything happens from its start-up step; it keeps no state.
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
            .required();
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

protected:
    void onStart() override;

private:
    // One log line for an unset reference; false when it is unset.
    bool has(const engine::RefBase& ref, const char* field) const;
};

}  // namespace game
