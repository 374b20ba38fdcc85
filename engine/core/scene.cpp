#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// Live scenes in the order they were made: scenes may end in any order, and the current one is always the
// newest still alive.
std::vector<Scene*>& liveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

void Scene::callDestroyHooks(Node& node) {
    for (auto& c : node.components_) c->finishDestroy();
    for (auto& child : node.children_) callDestroyHooks(*child);
}

Scene::Scene(std::uint32_t seed) : random_(seed), seed_(seed) {
    liveScenes().push_back(this);
}

Scene::~Scene() {
    while (!roots_.empty()) destroyNow(roots_.back().get());
    std::erase(liveScenes(), this);
}

Scene* Scene::current() {
    return liveScenes().empty() ? nullptr : liveScenes().back();
}

Node* Scene::createRoot(std::string name) {
    return addRoot(std::make_unique<Node>(std::move(name)));
}

Node* Scene::addRoot(std::unique_ptr<Node> root) {
    Node* raw = root.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(root));
    raw->attachTo(this);
    return raw;
}

Node* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name && !r->pendingDestroy()) return r.get();
    }
    return nullptr;
}

Node* Scene::instantiate(std::string_view templateName, Node* parent) {
    const Node* original = templates_.find(templateName);
    if (!original) {
        log::error("clone: there is no template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    return instantiate(original, parent);
}

void Scene::unloadRoots() {
    for (const auto& r : roots_) {
        if (!r->keptAcrossLoads()) r->destroy();
    }
}

void Scene::addSystem(Phase phase, SceneSystem* system) {
    systems_[static_cast<int>(phase)].push_back(system);
}

void Scene::removeSystem(SceneSystem* system) {
    for (auto& list : systems_) std::erase(list, system);
}

void Scene::queueDestroy(Object* object) {
    destroyQueue_.push_back(object->handle());
}

void Scene::queueStart(Component* component) {
    startQueue_.emplace_back(component);
}

void Scene::frame(double dt) {
    auto runPhase = [this](Phase phase) {
        // A system may add or remove systems while it runs.
        const auto systems = systems_[static_cast<int>(phase)];
        for (SceneSystem* s : systems) s->run(*this);
    };
    clock_.advance(dt);
    runPhase(Phase::Events);
    runStarts();
    runUpdates();
    runPhase(Phase::Input);
    scheduler_.run(clock_);
    runPhase(Phase::Tweens);
    runPhase(Phase::Physics);
    flushDestroyed();
    runPhase(Phase::Render);
}

void Scene::runStarts() {
    // Components enabled by an onStart get their own onStart in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->pendingDestroy() || !c->activeAndEnabled()) continue;
        c->started_ = true;
        c->onStart();
    }
    startQueue_.clear();
}

void Scene::runUpdates() {
    updateList_.clear();
    auto collect = [this](auto& self, const Node& node) -> void {
        if (!node.activeInScene() || node.pendingDestroy()) return;
        for (const auto& c : node.components_) {
            if (c->enabled_ && c->started_ && !c->pendingDestroy()) updateList_.push_back(c.get());
        }
        for (const auto& child : node.children_) self(self, *child);
    };
    for (const auto& root : roots_) collect(collect, *root);
    // Destruction waits for the end of the frame, so every collected pointer stays valid here.
    for (Component* c : updateList_) {
        if (c->activeAndEnabled() && !c->pendingDestroy()) c->onUpdate();
    }
}

void Scene::flushDestroyed() {
    // onDestroy hooks may destroy more; a few rounds settle any sane chain.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = Object::resolve(h);
            if (!o) continue;  // already gone with an ancestor
            if (auto* node = dynamic_cast<Node*>(o)) {
                destroyNow(node);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                c->finishDestroy();
                c->node()->removeComponent(c);
            }
        }
    }
}

void Scene::destroyNow(Node* node) {
    std::unique_ptr<Node> owned = node->detach();
    if (!owned) return;
    callDestroyHooks(*owned);
}

}  // namespace engine
