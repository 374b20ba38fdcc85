#pragma once
// Scene: the live tree and its frame loop.
//
// Frame order (fixed):
//   1. platform events            (systems of phase Events)
//   2. before-first-frame calls    of components enabled since the last frame
//   3. every-frame calls
//   4. input dispatch              (systems of phase Input: presses, taps, drags)
//   5. waiting routines that are due, then timed repeats
//   6. tweens and their callbacks  (systems of phase Tweens)
//   7. collider sync, physics step, contact-start events (systems of phase Physics)
//   8. end-of-frame destruction
//   9. render                      (systems of phase Render)
// Input runs after the every-frame calls, so a per-frame check sees a press's effects on the next frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/templates.h"

namespace engine {

class Scene;

// A detached copy of `original`'s tree with inside references remapped (what instantiate attaches); used to
// build templates from templates.
std::unique_ptr<Node> cloneTree(const Node& original);
// The same into `into`, a detached node with no children or components: it keeps its name (and its
// handle, so references to it stay) and takes everything else of `original`'s tree; references to
// `original` itself point at `into`.
void cloneTreeInto(const Node& original, Node& into);

enum class Phase { Events, Input, Tweens, Physics, Render };
inline constexpr int kPhaseCount = 5;

// An engine module that takes part in the frame (tweens, input, physics, drawing).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void run(Scene& scene) = 0;
};

class Scene {
public:
    explicit Scene(std::uint32_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene shared instances look in: the most recently created one still alive.
    static Scene* current();

    // Tree
    Node* createRoot(std::string name);
    Node* addRoot(std::unique_ptr<Node> root);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    Node* findRoot(std::string_view name) const;
    // First live component of type T on a node active in the scene, depth first over the roots.
    template <class T>
    T* findFirst() const;

    // Templates and cloning
    TemplateLibrary& templates() { return templates_; }
    // Clones `original` (a template or any node) as a child of `parent`, or as a root when null. The clone
    // has the original's exact name; references into the original's tree point into the clone, others
    // stay. A template made on first use is built first. Returns null, with a log line, when `original`
    // is null or its build failed.
    Node* instantiate(const Node* original, Node* parent = nullptr);
    Node* instantiate(std::string_view templateName, Node* parent = nullptr);

    // Told of every clone made by instantiate (reports list the screens shown). One observer; null clears.
    using InstantiateObserver = std::function<void(const Node& original, Node& clone)>;
    void setInstantiateObserver(InstantiateObserver observer) { instantiateObserver_ = std::move(observer); }

    // Destroys every root not kept across loads (at the end of the frame), as loading a new scene does.
    void unloadRoots();

    // Frames
    void frame(double dt);
    const SceneClock& clock() const { return clock_; }
    double time() const { return clock_.time; }
    Random& random() { return random_; }
    std::uint32_t seed() const { return seed_; }
    Scheduler& scheduler() { return scheduler_; }

    void addSystem(Phase phase, SceneSystem* system);
    void removeSystem(SceneSystem* system);
    // Systems owned by the scene, found or created by type (Tweens::of(scene) uses it).
    template <class S>
    S& ownedSystem(Phase phase);

    // Deferred destruction; called through Node::destroy and Component::destroy.
    void queueDestroy(Object* object);
    void queueStart(Component* component);
    std::size_t pendingDestroyCount() const { return destroyQueue_.size(); }

private:
    friend class Node;

    void runStarts();
    void runUpdates();
    void flushDestroyed();
    void destroyNow(Node* node);
    static void callDestroyHooks(Node& node);
    template <class T>
    static T* findIn(const Node& node);

    std::vector<std::unique_ptr<Node>> roots_;
    TemplateLibrary templates_;
    SceneClock clock_;
    Random random_;
    std::uint32_t seed_ = 1;
    Scheduler scheduler_;
    std::array<std::vector<SceneSystem*>, kPhaseCount> systems_;
    std::vector<std::unique_ptr<SceneSystem>> ownedSystems_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Handle> destroyQueue_;
    std::vector<Component*> updateList_;
    InstantiateObserver instantiateObserver_;
};

template <class T>
T* Scene::findIn(const Node& node) {
    if (!node.activeInScene() || node.pendingDestroy()) return nullptr;
    if (T* t = node.getComponent<T>()) return t;
    for (int i = 0; i < node.childCount(); ++i) {
        if (T* t = findIn<T>(*node.child(i))) return t;
    }
    return nullptr;
}

template <class T>
T* Scene::findFirst() const {
    for (const auto& root : roots_) {
        if (T* t = findIn<T>(*root)) return t;
    }
    return nullptr;
}

template <class S>
S& Scene::ownedSystem(Phase phase) {
    for (const auto& s : ownedSystems_) {
        if (auto* found = dynamic_cast<S*>(s.get())) return *found;
    }
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    ownedSystems_.push_back(std::move(owned));
    addSystem(phase, &ref);
    return ref;
}

}  // namespace engine
