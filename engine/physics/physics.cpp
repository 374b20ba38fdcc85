#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/placed_shape.h"

namespace engine {

using physics_detail::kPixelsPerMetre;

namespace {

static_assert(sizeof(std::uintptr_t) >= sizeof(std::uint64_t), "body user data holds a whole handle");

std::uint64_t pack(Handle h) {
    return (std::uint64_t{h.index} << 32) | h.generation;
}
Handle unpack(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu)};
}
Collider2D* colliderOf(std::uint64_t key) {
    return dynamic_cast<Collider2D*>(Object::resolve(unpack(key)));
}

bool finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// A Box2D body holds only a position and an angle; the rest of the node's map (scale, mirroring, the
// shear a rotated child of a stretched parent gets) goes into the fixture's shape.
struct Split {
    b2Vec2 position;
    float angle = 0;
    Affine2 rest;  // the map in the body's own frame, no translation
};
Split split(const Affine2& m) {
    Split s;
    s.position.Set(m.tx / kPixelsPerMetre, m.ty / kPixelsPerMetre);
    const bool hasX = std::hypot(m.a, m.b) > 1e-6f;
    s.angle = hasX ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    const float cs = std::cos(s.angle), sn = std::sin(s.angle);
    s.rest = {cs * m.a + sn * m.b, -sn * m.a + cs * m.b, cs * m.c + sn * m.d, -sn * m.c + cs * m.d, 0, 0};
    return s;
}

// What a fixture was built from. Rotating a scaled node recomputes its scale with rounding noise, so the
// map is compared with a tolerance (a hundredth of a pixel on a 100-pixel box) to keep a spinning
// collider from rebuilding every frame.
struct FixtureKey {
    ColliderShape shape = ColliderShape::Box;
    Vec2 size, offset;
    float radius = 0;
    float a = 0, b = 0, c = 0, d = 0;
};
bool near(float x, float y) {
    return std::abs(x - y) <= 1e-4f * std::max({1.0f, std::abs(x), std::abs(y)});
}
bool sameFixture(const FixtureKey& x, const FixtureKey& y) {
    return x.shape == y.shape && x.size == y.size && x.offset == y.offset && x.radius == y.radius &&
           near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d);
}
FixtureKey keyOf(const Collider2D& c, const Affine2& rest) {
    return {c.shape, c.size, c.offset, c.radius, rest.a, rest.b, rest.c, rest.d};
}
bool sameFields(const FixtureKey& k, const Collider2D& c) {
    return k.shape == c.shape && k.size == c.size && k.offset == c.offset && k.radius == c.radius;
}
bool same(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

std::string nodePath(const Node& node) {
    std::string path = node.name();
    for (const Node* p = node.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Draw order of a node: its sibling indices from the root down.
std::vector<int> treePath(const Node& node) {
    std::vector<int> path;
    for (const Node* n = &node; n; n = n->parent()) path.push_back(n->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

int componentIndex(const Node& node, const Component& c) {
    for (int i = 0; i < node.componentCount(); ++i) {
        if (node.component(i) == &c) return i;
    }
    return 0;
}

}  // namespace

struct Physics::World {
    struct Body {
        Ref<Collider2D> collider;
        std::uint64_t key = 0;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;  // null while the shape is unusable or too thin
        bool built = false;            // the fixture matches `shape`
        FixtureKey shape;
        Affine2 matrix;  // the node's world map at the last sync
        b2Vec2 position{0, 0};
        float angle = 0;
        std::string problem;  // last content problem reported, so it is logged once
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Body> bodies;
    // Collider key → the order it was tracked in. Keys are handles, whose slots are reused in whatever
    // order objects were freed before; contacts are told in tracking order, so a session plays the same
    // whatever ran earlier in the process.
    std::unordered_map<std::uint64_t, std::uint64_t> tracked;
    std::uint64_t nextSerial = 0;
    std::vector<Pair> touching;  // sorted
    std::vector<Pair> found;
    std::vector<Pair> started;

    void rebuild(Body& e, const Collider2D& c, const Affine2& rest, const FixtureKey& key) {
        if (e.fixture) e.body->DestroyFixture(e.fixture);
        e.fixture = nullptr;
        e.built = true;
        e.shape = key;
        report(e, c, physics_detail::fieldProblem(c));
        physics_detail::Box2DShape storage;
        const b2Shape* shape = physics_detail::toBox2D(physics_detail::place(c, rest), storage);
        if (!shape) return;
        b2FixtureDef def;
        def.shape = shape;
        def.isSensor = true;
        def.density = 0.0f;
        e.fixture = e.body->CreateFixture(&def);
    }

    void report(Body& e, const Collider2D& c, std::string problem) {
        if (problem == e.problem) return;
        if (!problem.empty()) {
            log::warning("physics: Collider2D on '" + nodePath(*c.node()) + "': " + problem +
                         "; it touches nothing");
        }
        e.problem = std::move(problem);
    }
};

Physics& Physics::of(Scene& scene) {
    Physics& physics = scene.ownedSystem<Physics>(Phase::Physics);
    physics.scene_ = &scene;
    return physics;
}

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::track(Collider2D& collider) {
    const std::uint64_t key = pack(collider.handle());
    if (!world_->tracked.emplace(key, world_->nextSerial).second) return;
    ++world_->nextSerial;
    World::Body e;
    e.collider = &collider;
    e.key = key;
    world_->bodies.push_back(std::move(e));
}

bool Physics::live(const Collider2D& c) const {
    if (c.pendingDestroy() || !c.activeAndEnabled()) return false;
    const Node* node = c.node();
    if (node->scene() != scene_) return false;
    // Destroying a node marks only that node; its children go with it at the end of the frame.
    for (const Node* n = node; n; n = n->parent()) {
        if (n->pendingDestroy()) return false;
    }
    return true;
}

int Physics::bodyCount() const {
    return static_cast<int>(std::count_if(world_->bodies.begin(), world_->bodies.end(),
                                          [](const World::Body& e) { return e.body != nullptr; }));
}

void Physics::run(Scene& scene) {
    scene_ = &scene;
    sync();
    // Bodies are placed, never simulated, so a step of no time is enough: it finds the new pairs and
    // updates every contact's overlap, and skips the solver entirely.
    world_->world.Step(0.0f, 1, 1);
    collectStarts();
    dispatch();
}

void Physics::sync() {
    World& w = *world_;
    for (std::size_t i = 0; i < w.bodies.size();) {
        World::Body& e = w.bodies[i];
        Collider2D* c = e.collider.get();
        if (!c || !live(*c)) {
            // Its contacts go with the body, so switching it back on while overlapping starts a new contact.
            if (e.body) w.world.DestroyBody(e.body);
            w.tracked.erase(e.key);
            if (i + 1 != w.bodies.size()) e = std::move(w.bodies.back());
            w.bodies.pop_back();
            continue;
        }
        ++i;
        const Affine2 m = c->node()->worldMatrix();
        // Box2D re-tests a contact only while one of its bodies is awake. Nothing here is simulated, so a
        // body is awake exactly in the frames it moved or changed shape: a drag over a full screen then
        // re-tests only the dragged piece's pairs, and the others keep their overlap as it was.
        if (e.body && e.built && same(m, e.matrix) && sameFields(e.shape, *c)) {
            if (e.body->IsAwake()) e.body->SetAwake(false);
            continue;
        }
        e.matrix = m;
        if (!finite(m)) {
            if (e.fixture) e.body->DestroyFixture(e.fixture);
            e.fixture = nullptr;
            e.built = false;
            w.report(e, *c, "its transform is not a number");
            continue;
        }
        const Split s = split(m);
        if (!e.body) {
            b2BodyDef def;
            def.type = b2_dynamicBody;  // contacts are only looked for when one side is dynamic
            def.position = s.position;
            def.angle = s.angle;
            def.allowSleep = false;
            def.gravityScale = 0.0f;
            def.userData.pointer = static_cast<std::uintptr_t>(e.key);
            e.body = w.world.CreateBody(&def);
        } else if (s.position != e.position || s.angle != e.angle) {
            e.body->SetTransform(s.position, s.angle);
        }
        e.body->SetAwake(true);
        e.position = s.position;
        e.angle = s.angle;
        const FixtureKey key = keyOf(*c, s.rest);
        if (!e.built || !sameFixture(key, e.shape)) w.rebuild(e, *c, s.rest, key);
    }
}

void Physics::collectStarts() {
    World& w = *world_;
    w.found.clear();
    for (b2Contact* contact = w.world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        std::uint64_t a = contact->GetFixtureA()->GetBody()->GetUserData().pointer;
        std::uint64_t b = contact->GetFixtureB()->GetBody()->GetUserData().pointer;
        if (b < a) std::swap(a, b);
        w.found.emplace_back(a, b);
    }
    std::sort(w.found.begin(), w.found.end());
    w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());
    // Pairs are kept by collider, not by Box2D contact: a fixture rebuilt while overlapping (a scale
    // tween) makes a new Box2D contact, but the overlap goes on and must stay silent.
    w.started.clear();
    std::set_difference(w.found.begin(), w.found.end(), w.touching.begin(), w.touching.end(),
                        std::back_inserter(w.started));
    w.touching.swap(w.found);
    const auto serial = [&](std::uint64_t key) {
        const auto it = w.tracked.find(key);
        return it == w.tracked.end() ? ~std::uint64_t{0} : it->second;
    };
    for (World::Pair& p : w.started) {
        if (serial(p.second) < serial(p.first)) std::swap(p.first, p.second);
    }
    std::sort(w.started.begin(), w.started.end(), [&](const World::Pair& x, const World::Pair& y) {
        return std::pair(serial(x.first), serial(x.second)) < std::pair(serial(y.first), serial(y.second));
    });
}

void Physics::dispatch() {
    // Handlers may destroy, deactivate or move anything, so each call is made from Refs checked just before.
    const std::vector<World::Pair> started = std::move(world_->started);
    world_->started.clear();
    for (const auto& [ka, kb] : started) {
        Collider2D* a = colliderOf(ka);
        Collider2D* b = colliderOf(kb);
        if (!a || !b || a->node() == b->node() || !live(*a) || !live(*b)) continue;
        ++contactsStarted_;
        const Ref<Collider2D> ra(a), rb(b);
        deliver(ra, rb);
        deliver(rb, ra);
    }
}

void Physics::deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    for (int i = 0;; ++i) {
        Collider2D* s = self.get();
        Collider2D* o = other.get();
        if (!s || !o || !live(*s) || !live(*o)) return;
        Node* node = s->node();
        if (i >= node->componentCount()) return;
        Component* c = node->component(i);
        // Enabled or not: switching a handler off stops it being dragged, not being touched. A piece that
        // comes to lie on its target (shown there, its collider switched on over it) must still react.
        if (!c || c->pendingDestroy()) continue;
        auto* handler = dynamic_cast<ContactHandler*>(c);
        if (!handler) continue;
        handler->onContactStart(*o->node());
        ++contactsDelivered_;
    }
}

std::vector<Collider2D*> Physics::collidersAt(Vec2 world) const {
    struct Hit {
        Collider2D* collider;
        std::vector<int> path;
        int component;
    };
    std::vector<Hit> hits;
    for (const World::Body& e : world_->bodies) {
        Collider2D* c = e.collider.get();
        if (!c || !live(*c) || !c->contains(world)) continue;
        hits.push_back({c, treePath(*c->node()), componentIndex(*c->node(), *c)});
    }
    // Topmost first: later in tree order is drawn later; a parent's path is a prefix of its child's, so the
    // child sorts after it. Colliders on one node follow their component order.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        if (x.path != y.path)
            return std::lexicographical_compare(y.path.begin(), y.path.end(), x.path.begin(), x.path.end());
        return x.component > y.component;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

bool Physics::overlapping(const Collider2D& a, const Collider2D& b) const {
    if (&a == &b || !live(a) || !live(b)) return false;
    physics_detail::Box2DShape sa, sb;
    const b2Shape* shapeA = physics_detail::toBox2D(physics_detail::place(a, a.node()->worldMatrix()), sa);
    const b2Shape* shapeB = physics_detail::toBox2D(physics_detail::place(b, b.node()->worldMatrix()), sb);
    if (!shapeA || !shapeB) return false;
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(shapeA, 0, shapeB, 0, identity, identity);
}

}  // namespace engine
