// Cloning in two passes: copy the whole tree first, then point every reference that targets something
// inside the original at its copy. References to objects outside the original are kept as they are.
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// One Cloner serves one run: the epoch tells this run's marks from older ones, and copies_ lists
// the components made, so remap need not walk the tree again.
class Cloner {
public:
    static std::unique_ptr<Node> clone(const Node& original) {
        auto copy = std::make_unique<Node>(original.name_);
        cloneInto(original, *copy);
        return copy;
    }

    // `into` must have no children or components yet. It keeps its own name, because copyInto
    // leaves naming to whoever made the node.
    static void cloneInto(const Node& original, Node& into) {
        assert(&original != &into && into.children_.empty() && into.components_.empty());
        static std::uint32_t lastEpoch = 0;
        // Marks stay on the originals after a run, so each run takes a new number instead of
        // clearing them. An object marked 3 by run 3 means nothing to run 4 unless run 4 copies it
        // too.
        Cloner cloner(++lastEpoch);
        cloner.copyInto(original, into);
        cloner.remap();
    }

private:
    explicit Cloner(std::uint32_t epoch) : epoch_(epoch) {}

    void mark(const Object& original, Object& copy) const {
        original.cloneTarget_ = &copy;
        original.cloneEpoch_ = epoch_;
    }

    std::unique_ptr<Node> copyTree(const Node& original) {
        auto node = std::make_unique<Node>(original.name_);
        copyInto(original, *node);
        return node;
    }

    // `node` becomes a copy of `original` but for its name.
    void copyInto(const Node& original, Node& node) {
        // A template made on first use is made now, so the copy has something to copy.
        original.ensureBuilt();
        node.tag_ = original.tag_;
        node.activeSelf_ = original.activeSelf_;
        node.localPosition = original.localPosition;
        node.rotation = original.rotation;
        node.scale = original.scale;
        node.rect = original.rect;
        mark(original, node);
        node.components_.reserve(original.components_.size());
        for (const auto& source : original.components_) {
            const TypeInfo& type = source->type();
            // A type without a factory is logged and skipped. Its original gets no mark in this
            // run, so references to it are not redirected.
            if (!type.create) {
                log::error("clone: component type " + type.name + " on '" + original.name_ +
                           "' cannot be created");
                continue;
            }
            std::unique_ptr<Component> c = type.create();
            c->enabled_ = source->enabled_;
            c->node_ = &node;
            for (const FieldInfo& f : type.fields) f.copy(*source, *c);
            mark(*source, *c);
            // The raw pointer stays valid after the move below, since moving a unique_ptr does not
            // move the component.
            copies_.push_back(c.get());
            node.components_.push_back(std::move(c));
        }
        node.children_.reserve(original.children_.size());
        for (const auto& child : original.children_) {
            std::unique_ptr<Node> copy = copyTree(*child);
            // The link is set by hand because the child goes straight into children_, not through
            // addChild.
            copy->parent_ = &node;
            node.children_.push_back(std::move(copy));
        }
    }

    void remap() {
        const std::function<void(RefBase&)> visit = [this](RefBase& ref) {
            Object* target = ref.object();
            // Runs after the whole tree is copied, so a reference to a node copied later than its
            // holder is also found by its mark.
            if (target && target->cloneEpoch_ == epoch_)
                ref.setHandleUnchecked(target->cloneTarget_->handle());
        };
        for (Component* c : copies_) {
            for (const FieldInfo& f : c->type().fields) {
                if (f.visitRefs) f.visitRefs(*c, visit);
            }
        }
    }

    std::uint32_t epoch_;
    std::vector<Component*> copies_;
};

std::unique_ptr<Node> cloneTree(const Node& original) {
    return Cloner::clone(original);
}

void cloneTreeInto(const Node& original, Node& into) {
    Cloner::cloneInto(original, into);
}

Node* Scene::instantiate(const Node* original, Node* parent) {
    if (!original) {
        log::error("clone: asked to clone a missing object");
        return nullptr;
    }
    // Checked here because copyInto also calls ensureBuilt but ignores the result and would go on
    // copying.
    if (!original->ensureBuilt()) {
        log::error("clone: the template '" + original->name() + "' could not be built");
        return nullptr;
    }
    std::unique_ptr<Node> copy = Cloner::clone(*original);
    // Ownership passes to the parent or, without one, to the scene's roots. The observer runs
    // afterwards and so sees the clone already attached.
    Node* clone = parent ? parent->addChild(std::move(copy)) : addRoot(std::move(copy));
    if (instantiateObserver_) instantiateObserver_(*original, *clone);
    return clone;
}

}  // namespace engine
