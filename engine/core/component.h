#pragma once
// Component: behaviour attached to a node. The scene calls the hooks; a component is "active and enabled"
// when its own flag is set and its node is active in the scene.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    virtual const TypeInfo& type() const = 0;

    Node* node() const { return node_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool activeAndEnabled() const;

    // Deferred to the end of the frame; the component stays usable until then.
    void destroy();

    // Starts a waiting routine: it runs at once up to its first wait. Refused (and logged) when the node
    // is not active in the scene, since such a routine could never run.
    void startRoutine(Routine routine);
    void stopRoutines();
    int runningRoutines() const { return static_cast<int>(routines_.size()); }

    // Runs `fn` after `delay` seconds (at once when 0) and then every `interval` seconds for the life of
    // the component, enabled or not.
    void repeat(std::function<void()> fn, double delay, double interval);
    // The same by method name through reflection; an unknown name is logged and nothing is scheduled.
    void repeat(std::string_view method, double delay, double interval);
    void cancelRepeats();

protected:
    Component() = default;

    // Lifecycle hooks, in the order a component meets them.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class Scene;
    friend class Scheduler;
    friend class Cloner;
    friend struct Delay;

    struct RoutineSlot {
        std::uint64_t id;
        Routine::Handle handle;
    };

    void awaken();          // onCreate once, when the node first becomes active in a scene
    void becameActive();    // node became active in the scene
    void becameInactive();  // node left the active part of the scene
    bool resumeRoutine(std::uint64_t id);
    void finishDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledCalled_ = false;  // onEnable was called and onDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<RoutineSlot> routines_;
};

// Base for concrete component types: supplies type() from the reflection of T. T declares
// `static constexpr const char* kTypeName` and optionally `static void reflect(TypeBuilder<T>&)`.
template <class T>
class ComponentOf : public Component {
public:
    const TypeInfo& type() const override { return typeOf<T>(); }
};

}  // namespace engine
