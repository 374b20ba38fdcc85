/*
 * Keeps the scene tree consistent while nodes are built, moved, switched and destroyed. A node in
 * the tree is owned by one list, its parent's children or the scene's roots. After a move,
 * attachTo hands the scene pointer down the subtree, and then refreshActive works out who is
 * active and runs the component hooks. World placement is computed on demand by walking up the
 * parents, so there is no cached transform to invalidate.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

struct Node::DeferredBuild {
    std::function<bool(Node&)> build;
    bool running = false;
    bool failed = false;
};

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

void Node::deferBuild(std::function<bool(Node&)> build) {
    assert(!parent_ && !scene_ && children_.empty() && components_.empty() && !deferred_);
    deferred_ = std::make_unique<DeferredBuild>();
    deferred_->build = std::move(build);
}

bool Node::runDeferredBuild() const {
    DeferredBuild& d = *deferred_;
    // The build itself looks inside the node it fills; it sees the tree as far as it has got.
    if (d.running) return true;
    if (d.failed) return false;
    d.running = true;
    // Moved into a local, so whatever the function captured is released when this call returns,
    // also after a failure.
    const std::function<bool(Node&)> build = std::move(d.build);
    d.build = nullptr;
    const bool built = build(const_cast<Node&>(*this));
    d.running = false;
    if (!built) {
        // The record stays after a failure, so later calls to ensureBuilt answer false without a
        // second try.
        d.failed = true;
        return false;
    }
    // Dropping the record is what marks the node as built.
    deferred_.reset();
    return true;
}

// Still true while the build runs, because the record is dropped after it succeeds.
bool Node::buildPending() const {
    return deferred_ && !deferred_->failed;
}

bool Node::buildFailed() const {
    return deferred_ && deferred_->failed;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::setActive(bool active) {
    activeSelf_ = active;
    refreshActive();
}

void Node::refreshActive() {
    // Reads the parent's result, so changes must travel from the top down. Under an inactive
    // parent, setActive(true) changes activeSelf_ alone and takes effect once the parent becomes
    // active.
    const bool should = scene_ && activeSelf_ && (!parent_ || parent_->activeInScene_);
    // An unchanged result ends the walk, since the children depend on this flag. Moving a node
    // between two active parents therefore runs no hooks.
    if (should == activeInScene_) return;
    activeInScene_ = should;
    // Hooks may change the tree; indices are re-read and a nested change of this node's state wins.
    for (std::size_t i = 0; i < components_.size() && activeInScene_ == should; ++i) {
        if (should) {
            components_[i]->becameActive();
        } else {
            components_[i]->becameInactive();
        }
    }
    for (std::size_t i = 0; i < children_.size() && activeInScene_ == should; ++i)
        children_[i]->refreshActive();
}

void Node::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void Node::attachTo(Scene* scene) {
    // The whole subtree gets the new scene before a hook can run. With null, becameInactive runs
    // when the node's scene() is already null.
    setSceneRecursive(scene);
    refreshActive();
}

std::vector<std::unique_ptr<Node>>* Node::owningList() {
    if (parent_) return &parent_->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::findChild(std::string_view name) const {
    ensureBuilt();
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    ensureBuilt();
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        // Entering a child runs its deferred build, so a search without a match builds the whole
        // subtree.
        if (Node* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    ensureBuilt();
    Node* raw = child.get();
    // Set before attachTo, which reads the parent's active state.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->attachTo(scene_);
    return raw;
}

Node* Node::createChild(std::string name) {
    return addChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::detach() {
    std::vector<std::unique_ptr<Node>>* list = owningList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise free this node.
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    attachTo(nullptr);
    return self;
}

void Node::setParent(Node* newParent) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so a node cannot become its own child either.
    for (Node* n = newParent; n; n = n->parent_) {
        if (n == this) {
            log::error("setParent: '" + name_ + "' cannot become a child of its own descendant '" +
                       newParent->name_ + "'");
            return;
        }
    }
    Scene* target = newParent ? newParent->scene_ : scene_;
    std::vector<std::unique_ptr<Node>>* list = owningList();
    // A node without a list is owned by a pointer outside the tree, and a tree without a scene has
    // no roots to move to.
    if (!list || (!newParent && !target)) {
        log::error("setParent: '" + name_ + "' has no owner to move from");
        return;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = newParent;
    if (newParent) {
        // Built first, so the moved node lands after the children that the build adds.
        newParent->ensureBuilt();
        newParent->children_.push_back(std::move(self));
    } else {
        target->roots_.push_back(std::move(self));
    }
    attachTo(target);
}

void Node::setParent(Node* newParent, KeepWorld) {
    const Affine2 world = worldMatrix();
    const float z = position().z;
    setParent(newParent);
    if (parent_ != newParent) return;  // refused, and logged
    // World is parent times local, so the inverse of the parent's matrix gives the local one.
    const Affine2 local = newParent ? newParent->worldMatrix().inverse() * world : world;
    // Undoes localMatrix: the first column is the x scale times (cos, sin), which gives length and
    // turn, and the determinant is the product of both scales. The x scale comes out positive and
    // a mirror goes into y: an untilted scale of (-1, 1) becomes a turn of 180 degrees with scale
    // (1, -1), the same picture.
    const float sx = std::hypot(local.a, local.b);
    const float rz = std::atan2(local.b, local.a);
    const float sy = sx > 0 ? local.determinant() / sx : 0.0f;
    // The tilts foreshorten the flat part; only what is left of it is re-expressed.
    const float ry = std::cos(toRadians(rotation.y));
    const float rx = std::cos(toRadians(rotation.x));
    // localMatrix multiplies by the cosine again, so it is divided out here: a tilt of 60 degrees
    // about y and sx 1 give scale.x 2. Near 90 degrees the cosine is almost zero and the division
    // is skipped.
    scale.x = std::abs(ry) > 1e-6f ? sx / ry : sx;
    scale.y = std::abs(rx) > 1e-6f ? sy / rx : sy;
    rotation.z = rz * 180.0f / kPi;
    localPosition.x = local.tx;
    localPosition.y = local.ty;
    localPosition.z = z - (newParent ? newParent->position().z : 0.0f);
}

int Node::siblingIndex() const {
    const auto* list = const_cast<Node*>(this)->owningList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::setSiblingIndex(int index) {
    auto* list = owningList();
    if (!list) return;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // Both rotations keep the order of the other siblings. In A B C D, moving index 0 to 2 gives B
    // C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    } else if (to < from) {
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
    }
}

void Node::setAsLastSibling() {
    // Relies on the clamp in setSiblingIndex to bring this down to the last index.
    setSiblingIndex(1 << 30);
}

Affine2 Node::localMatrix() const {
    // Rotations about x and y are drawn as foreshortening of the 2D picture.
    const float sx = scale.x * std::cos(toRadians(rotation.y));
    const float sy = scale.y * std::cos(toRadians(rotation.x));
    const float r = toRadians(rotation.z);
    const float cs = std::cos(r), sn = std::sin(r);
    // Scales first, then turns, then moves: with scale (2, 1) and a turn of 90 degrees, the point
    // (1, 0) lands at (0, 2) from the node's position.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, localPosition.x, localPosition.y};
}

Affine2 Node::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Node::position() const {
    if (!parent_) return localPosition;
    const Vec2 p = parent_->worldMatrix().apply({localPosition.x, localPosition.y});
    // Depth is a plain sum along the parents; their scale and turns do not affect it.
    return {p.x, p.y, parent_->position().z + localPosition.z};
}

void Node::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Affine2 m = parent_->worldMatrix();
    const float det = m.determinant();
    // Set before the early return below, so depth is applied even when x and y cannot be.
    localPosition.z = world.z - parent_->position().z;
    if (std::abs(det) < 1e-12f) return;  // a parent scaled to nothing: x and y cannot be expressed
    const float dx = world.x - m.tx, dy = world.y - m.ty;
    // Solves the parent's 2x2 part for the local offset: under an unturned parent at x 10 with
    // scale 2, world x 14 gives (2 * 4) / 4 = 2.
    localPosition.x = (m.d * dx - m.c * dy) / det;
    localPosition.y = (-m.b * dx + m.a * dy) / det;
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    ensureBuilt();
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    // On an inactive node the hook waits until refreshActive switches the node on.
    if (activeInScene_) raw->becameActive();
    return raw;
}

Component* Node::component(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[static_cast<std::size_t>(index)].get();
}

void Node::removeComponent(Component* component) {
    // Erasing frees the component at once, so no caller up the stack may still be using it.
    std::erase_if(components_, [component](const auto& c) { return c.get() == component; });
}

int Node::callMethod(std::string_view method) {
    ensureBuilt();
    int called = 0;
    // Indexed with the size read again each time, because a called method may add components;
    // those are then asked too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (const MethodInfo* m = c->type().method(method)) {
            m->call(*c);
            ++called;
        }
    }
    return called;
}

void Node::destroy() {
    // Keeps a node from being queued twice.
    if (pendingDestroy_) return;
    if (!scene_) {
        log::warning("destroy: node '" + name_ + "' is not in a scene");
        return;
    }
    pendingDestroy_ = true;
    scene_->queueDestroy(this);
}

void Node::keepAcrossLoads() {
    // Marks the root as it is now; moving this node under another root later does not take the
    // mark along.
    root()->keepAcrossLoads_ = true;
}

}  // namespace engine
