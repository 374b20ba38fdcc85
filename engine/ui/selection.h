#pragma once
// The selected control of a scene: pressing a button selects it, and the game's handlers read the selected
// control's name to tell which of several buttons bound to one method was pressed.
#include <string>

#include "engine/core/scene.h"

namespace engine {

class UiSelection : public SceneSystem {
public:
    // The selection of a scene, created on first use.
    static UiSelection& of(Scene& scene);

    // Null when nothing is selected or the selected node has been destroyed.
    Node* selected() const { return selected_.get(); }
    // Empty when nothing is selected.
    std::string selectedName() const;
    void select(Node* node) { selected_ = node; }
    void clear() { selected_ = nullptr; }

    // The selection needs no work per frame; it is a system only so each scene owns one.
    void run(Scene&) override {}

private:
    Ref<Node> selected_;
};

}  // namespace engine
