#pragma once
// Node: a named object of the scene tree with an active flag, a transform, an optional layout rectangle,
// ordered children and components.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

// Asks setParent to keep a node where it is on screen.
struct KeepWorld {};
inline constexpr KeepWorld keepWorld{};

// Layout rectangle of a user-interface node (size and pivot); its position is the node's position.
struct RectData {
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

class Node final : public Object {
public:
    explicit Node(std::string name = {});
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // Active in the scene: in a scene, and this node and all its parents active.
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    Node* root();

    int childCount() const {
        ensureBuilt();
        return static_cast<int>(children_.size());
    }
    Node* child(int index) const;                       // null when out of range
    Node* findChild(std::string_view name) const;       // direct children, first match
    Node* findDescendant(std::string_view name) const;  // depth first, first match, excluding this node
    Node* addChild(std::unique_ptr<Node> child);
    Node* createChild(std::string name);
    // Moves this node under `newParent` (null: a root of this node's scene) as its last child, keeping its
    // local transform (it moves with the new parent's placement).
    void setParent(Node* newParent);
    // The same, keeping where it is on screen: its position, turn about z and scale are re-expressed in the
    // new parent's space, and its own tilts about x and y stay. Under a parent turned and scaled unevenly
    // the world shape would need a shear, which a node cannot hold; position and turn are kept then.
    void setParent(Node* newParent, KeepWorld);

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();

    // Transform relative to the parent. Rotation is in degrees about x, y and z; the 2D drawing uses z, and
    // x and y rotations foreshorten (a half turn about y mirrors the picture).
    Vec3 localPosition;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};

    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    Vec3 position() const;  // world position
    void setPosition(Vec3 world);

    std::optional<RectData> rect;

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        ensureBuilt();
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->pendingDestroy()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;  // this node first, then descendants depth first
    Component* component(int index) const;
    int componentCount() const {
        ensureBuilt();
        return static_cast<int>(components_.size());
    }

    // Calls the no-argument method `method` on every component of this node whose type has it; returns how
    // many were called (0 means nobody answered; the caller decides whether that is an error).
    int callMethod(std::string_view method);

    void destroy();

    // Marks the root of this node to survive scene loads.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

    // A template made the first time it is needed: its name is known now, and `build` fills in its
    // components, children and placement once, when anything first looks inside it (its children or
    // components, a clone of it) or calls ensureBuilt(). `build` returns false when it failed: the node
    // then stays empty and is no usable template. For a detached node with nothing in it yet.
    void deferBuild(std::function<bool(Node&)> build);
    // Runs a deferred build now (once). False when that build failed; true for every other node.
    bool ensureBuilt() const { return !deferred_ || runDeferredBuild(); }
    bool buildPending() const;
    bool buildFailed() const;

private:
    friend class Scene;
    friend class Cloner;
    friend class Component;

    // Takes the node out of its owner and hands over ownership; hooks run as for a deactivation. Only the
    // scene's end-of-frame destruction may free a node: a frame in progress holds raw pointers to
    // components, so nodes go through destroy().
    std::unique_ptr<Node> detach();
    void attachTo(Scene* scene);
    void setSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<Node>>* owningList();  // the parent's children or the scene's roots
    void refreshActive();
    void removeComponent(Component* component);
    bool runDeferredBuild() const;

    struct DeferredBuild;

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInScene_ = false;
    bool keepAcrossLoads_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Only while a deferred build is pending, running or has failed.
    mutable std::unique_ptr<DeferredBuild> deferred_;
};

template <class T>
T* Node::getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (const auto& c : children_) {
        if (T* t = c->getComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
