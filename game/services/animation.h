#pragma once
// animation: the one-time intro of a screen: the title slides to its end point while a button grows.
// Ease curves and loop modes are passed by their integer codes (engine/tween/ease.h, engine/tween/tween.h).
#include "engine/core/node.h"

namespace game {

inline constexpr float kIntroSeconds = 2.0f;
inline constexpr float kIntroButtonScale = 2.0f;

class animation : public engine::ComponentOf<animation> {
public:
    static constexpr const char* kTypeName = "animation";
    static void reflect(engine::TypeBuilder<animation>& t);

    engine::Ref<engine::Node> title;
    engine::Ref<engine::Node> titleEndpoint;  // a layout rectangle marking where the title ends
    engine::Ref<engine::Node> btn;

    void MoveAction(engine::Node* obj, engine::Node* pos, float time, int actionType);
    void MoveActionLoop(engine::Node* obj, engine::Node* pos, float time, int actionType, int loopType);
    void ScaleAction(engine::Node* obj, float scaleval, float time, int actionType);
    void ScaleActionLoop(engine::Node* obj, float scaleval, float time, int actionType, int loopType);
    void RotateAction(engine::Node* obj, float rotationAmout, float time, int actionType);

protected:
    void onStart() override;
};

}  // namespace game
