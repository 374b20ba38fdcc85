#pragma once
// counter: the counting label of a cooking step. From its first frame it counts 1, 2, ... every two seconds
// up to 8; one second after reaching 8 it hands the child the spoon and puts the timer away.
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

class counter : public engine::ComponentOf<counter> {
public:
    static constexpr const char* kTypeName = "counter";
    static void reflect(engine::TypeBuilder<counter>& t);

    static constexpr int kLast = 8;
    static constexpr double kTickSeconds = 2.0;

    engine::Ref<engine::Text> CounterText;
    int time = 0;  // the count; runtime state, not content
    engine::Ref<engine::Node> spoon;
    engine::Ref<engine::Node> timer;

    void Score();
    engine::Routine wait();

protected:
    void onStart() override;
};

}  // namespace game
