#pragma once
// ActionManager: keeps a decorative object moving with one endless tween chosen in content (a pulse, a
// wobble, a spin, a shake, a punch or a blink).
#include "engine/core/node.h"

namespace game {

enum class TweenActionType : int {
    SCALE = 0,
    ROTATE = 1,
    BLINKEYE = 2,
    ROTATE360 = 3,
    ROTATE360FLIPY = 4,
    SHAKE = 5,
    PUNCH = 6,
    BLINK = 7,
    SCALESIZE = 8,
};

inline constexpr float kBlinkEyeOpenSeconds = 0.1f;
inline constexpr float kBlinkSeconds = 0.2f;

class ActionManager : public engine::ComponentOf<ActionManager> {
public:
    static constexpr const char* kTypeName = "ActionManager";
    static void reflect(engine::TypeBuilder<ActionManager>& t);

    TweenActionType actionType = TweenActionType::SCALE;

    void TweenScaleAction();
    void TweenRotateAction();
    void TweenBlinkEyeAction(float time);
    void TweenRotate360Action();
    void TweenRotate360FlipYAction();
    void TweenShakeAction();
    void TweenPunchAction();
    void TweenBlinkAction(float time);
    void TweenScaleActionDifferentSize();

    // Completion callbacks of the two blink cycles; each toggles the object and times the next step.
    void BlinkEye();
    void Blink();

    // Every tween on `gameObject` and its descendants.
    static void PauseAllInScene(engine::Node* gameObject);
    static void ResumeAllInScene(engine::Node* gameObject);
    static void StopAllInScene(engine::Node* gameObject);

protected:
    void onStart() override;
};

}  // namespace game
