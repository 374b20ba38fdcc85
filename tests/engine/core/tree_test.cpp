/*
 * Checks the node tree and the reflection built on its components. The tree tests cover sibling
 * order, how switching a node off reaches its descendants, and how positions pass through parents,
 * including a change of parent that keeps the world placement. The reflection tests call methods
 * by name and set fields through their type information, which must refuse values of the wrong
 * kind. Each test builds its own scene in a Harness, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::Node;
using engine::Vec3;

// Lists the children in sibling order, so one comparison checks both who is there and where.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i)->name());
    return out;
}

TEST(Tree, ChildrenByIndexAndSiblingOrder) {
    support::Harness h;
    Node* panel = h.root("panel");
    for (const char* n : {"plate (1)", "plate (2)", "bowl", "Hand"}) panel->createChild(n);
    EXPECT_EQ(panel->child(2)->name(), "bowl");
    // An index past the end or below zero gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(panel->child(4), nullptr);
    EXPECT_EQ(panel->child(-1), nullptr);
    EXPECT_EQ(panel->findChild("Plate (1)"), nullptr) << "names match exactly";

    panel->child(0)->setAsLastSibling();
    EXPECT_EQ(names(*panel), (std::vector<std::string>{"plate (2)", "bowl", "Hand", "plate (1)"}));
    // Moving Hand to the front pushes the others back by one, which puts bowl at index 2.
    panel->findChild("Hand")->setSiblingIndex(0);
    EXPECT_EQ(names(*panel), (std::vector<std::string>{"Hand", "plate (2)", "bowl", "plate (1)"}));
    EXPECT_EQ(panel->findChild("bowl")->siblingIndex(), 2);
}

TEST(Tree, ActiveInSceneFollowsEveryParent) {
    support::Harness h;
    Node* a = h.root("a");
    Node* b = a->createChild("b");
    Node* c = b->createChild("c");
    b->setActive(false);
    EXPECT_TRUE(a->activeInScene());
    EXPECT_FALSE(c->activeInScene());
    // A node's own flag is untouched by its parent's; only the answer for the scene changes, so
    // switching b on again brings c back without touching c.
    EXPECT_TRUE(c->activeSelf());
    b->setActive(true);
    EXPECT_TRUE(c->activeInScene());
    Node* other = h.root("other");
    other->setActive(false);
    c->setParent(other);
    EXPECT_FALSE(c->activeInScene());
    EXPECT_EQ(c->parent(), other);
    // A null parent turns the node into a root, added after the existing roots.
    c->setParent(nullptr);
    EXPECT_TRUE(c->activeInScene());
    EXPECT_EQ(h.scene().roots().back().get(), c);
}

// Active in the scene only when every ancestor is, however deep: switching any one of them off or on is
// seen at the leaf.
TEST(Tree, ActiveInSceneNeedsEveryAncestorAtAnyDepth) {
    support::Harness h;
    std::vector<Node*> line = {h.root("n0")};
    for (int i = 1; i < 5; ++i) line.push_back(line.back()->createChild("n" + std::to_string(i)));
    Node* leaf = line.back();
    // Stops one short of the end, so the leaf itself is never the node switched off.
    for (std::size_t off = 0; off + 1 < line.size(); ++off) {
        SCOPED_TRACE(off);
        line[off]->setActive(false);
        EXPECT_FALSE(leaf->activeInScene());
        // Picks the next ancestor, or the first one when the next would be the leaf: with five
        // nodes, 3 wraps to 0. It goes off before the first is switched on again, so one ancestor
        // is off throughout.
        line[off + 1 == line.size() - 1 ? 0 : off + 1]->setActive(false);
        line[off]->setActive(true);
        EXPECT_FALSE(leaf->activeInScene()) << "another ancestor is still off";
        for (Node* n : line) n->setActive(true);
        EXPECT_TRUE(leaf->activeInScene());
    }
}

TEST(Tree, ParentingIntoItsOwnSubtreeIsRefused) {
    support::Harness h;
    Node* a = h.root("a");
    Node* b = a->createChild("b");
    // The refusal leaves a as a root and logs one error; accepting it would make a loop with no
    // root above it.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "own descendant"), 1);
}

TEST(Tree, WorldPositionThroughMovedRotatedAndScaledParents) {
    support::Harness h;
    Node* parent = h.root("parent");
    parent->localPosition = {100, 50, 1};
    parent->rotation = {0, 0, 90};
    parent->scale = {2, 2, 1};
    Node* child = parent->createChild("child");
    child->localPosition = {10, 0, 2};
    // The offset (10, 0) is scaled to (20, 0), turned by 90 degrees to (0, 20) and added to (100,
    // 50), giving (100, 70). Depth simply adds: 1 + 2 = 3.
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 70, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-6);
    // The way back: (80, 50) lies (-20, 0) from the parent, which turned back by 90 degrees is (0,
    // 20) and halved is (0, 10). Depth is 0 - 1 = -1.
    child->setPosition({80, 50, 0});
    EXPECT_NEAR(child->localPosition.x, 0, 1e-4);
    EXPECT_NEAR(child->localPosition.y, 10, 1e-4);
    EXPECT_NEAR(child->localPosition.z, -1, 1e-6);
    EXPECT_NEAR(child->position().x, 80, 1e-4);
}

// Moving a node to another parent while keeping it where it is on screen, between parents moved, turned,
// scaled and mirrored: the world map is the same before and after, and it then travels with its new parent.
TEST(Tree, ReparentingKeepingWorldLeavesTheNodeWhereItWas) {
    struct Placement {
        Vec3 at, turn, scale;
    };
    struct Case {
        const char* label;
        Placement from, to;
        bool toRoot = false;
    };
    // In every case x and y scale by the same amount, apart from the sign in the mirrored one. A
    // turn under uneven scales can leave a shear, which one rotation and one scale cannot express.
    const std::vector<Case> cases = {
        {"moved to moved", {{100, 50, 1}, {}, {1, 1, 1}}, {{-40, 20, 3}, {}, {1, 1, 1}}},
        {"turned to turned", {{0, 0, 0}, {0, 0, 30}, {1, 1, 1}}, {{10, 10, 0}, {0, 0, -75}, {1, 1, 1}}},
        {"scaled to scaled", {{5, 0, 0}, {}, {2, 2, 1}}, {{0, 5, 0}, {}, {0.5f, 0.5f, 1}}},
        {"turned and scaled",
         {{30, -20, 0}, {0, 0, 45}, {1.5f, 1.5f, 1}},
         {{-7, 9, 2}, {0, 0, 200}, {3, 3, 1}}},
        {"mirrored", {{0, 0, 0}, {}, {1, 1, 1}}, {{12, 0, 0}, {}, {-1, 1, 1}}},
        {"to a root", {{100, 50, 1}, {0, 0, 90}, {2, 2, 1}}, {}, true},
    };
    const auto place = [](Node* n, const Placement& p) {
        n->localPosition = p.at;
        n->rotation = p.turn;
        n->scale = p.scale;
    };
    // Compares with a tolerance, since the local values are worked out again in floating point;
    // the offsets get ten times more room than the turn and scale terms.
    const auto expectSame = [](const engine::Affine2& x, const engine::Affine2& y) {
        EXPECT_NEAR(x.a, y.a, 1e-4);
        EXPECT_NEAR(x.b, y.b, 1e-4);
        EXPECT_NEAR(x.c, y.c, 1e-4);
        EXPECT_NEAR(x.d, y.d, 1e-4);
        EXPECT_NEAR(x.tx, y.tx, 1e-3);
        EXPECT_NEAR(x.ty, y.ty, 1e-3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        support::Harness h;
        Node* from = h.root("from");
        place(from, c.from);
        Node* to = c.toRoot ? nullptr : h.root("to");
        if (to) place(to, c.to);
        Node* piece = from->createChild("piece");
        place(piece, {{20, 10, 1}, {0, 0, 15}, {1.2f, 1.2f, 1}});
        const engine::Affine2 before = piece->worldMatrix();
        // Depth is compared on its own because the flat matrix comparison does not cover it.
        const float z = piece->position().z;

        piece->setParent(to, engine::keepWorld);
        EXPECT_EQ(piece->parent(), to);
        expectSame(piece->worldMatrix(), before);
        EXPECT_NEAR(piece->position().z, z, 1e-5);
        // A root has no parent to travel with, so the last check does not apply.
        if (!to) continue;
        // Moving the new parent shows that the piece is truly attached: its world map must still
        // be the parent's map times its own local one.
        to->localPosition = to->localPosition + Vec3{30, 0, 0};
        expectSame(piece->worldMatrix(), to->worldMatrix() * piece->localMatrix());
    }
}

TEST(Reflection, CallsAMethodByNameOnEveryComponentThatHasIt) {
    support::Harness h;
    Node* n = h.root("n");
    auto* a = n->addComponent<support::Probe>();
    auto* b = n->addComponent<support::Probe>();
    n->addComponent<support::Holder>();
    // The result counts the components that had the method: both Probes answer and the Holder is
    // passed over.
    EXPECT_EQ(n->callMethod("Ping"), 2);
    EXPECT_EQ(a->count + b->count, 2);
    EXPECT_EQ(n->callMethod("ping"), 0) << "method names match exactly";
}

TEST(Reflection, SettingFieldsChecksKindAndReferenceType) {
    support::Harness h;
    Node* n = h.root("n");
    auto* holder = n->addComponent<support::Holder>();
    auto* probe = n->addComponent<support::Probe>();
    const engine::TypeInfo& type = holder->type();
    EXPECT_EQ(type.name, "Holder");

    // The rows run in order against one holder, so the checks after the loop see what the accepted
    // values left behind.
    struct Case {
        const char* field;
        engine::FieldValue value;
        bool accepted;
    };
    const Case cases[] = {
        {"speed", 3.0f, true},
        {"speed", std::string("fast"), false},
        {"title", std::string("Day 5"), true},
        {"target", n->handle(), true},
        {"target", probe->handle(), false},  // a component is not a node
        {"probe", probe->handle(), true},
        {"probe", holder->handle(), false},  // a Holder is not a Probe
        {"probe", engine::Handle{}, true},   // unset
        {"pieces", std::vector<engine::Handle>{n->handle(), n->handle()}, true},
        {"probes", std::vector<engine::Handle>{probe->handle(), n->handle()}, false},
    };
    for (const Case& c : cases) {
        const engine::FieldInfo* f = type.field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->set(*holder, c.value), c.accepted) << c.field;
    }
    EXPECT_EQ(holder->speed, 3.0f);
    EXPECT_EQ(holder->title, "Day 5");
    EXPECT_EQ(holder->target.get(), n);
    // The probe was set, kept through the refused Holder, then cleared by the empty handle, which
    // is accepted as a value.
    EXPECT_FALSE(holder->probe);
    // The same node listed twice stays twice; lists are not stripped of duplicates.
    EXPECT_EQ(holder->pieces.size(), 2u);
    EXPECT_TRUE(holder->probes.empty()) << "a refused list leaves the field as it was";
    EXPECT_EQ(type.field("missing"), nullptr);
}

}  // namespace

namespace {

// Components that refer to their own type and to each other, as a chain of pieces does.
struct Piece;
// Its reflect is only declared here, because Piece is still an incomplete type at this point; the
// body follows once both are defined.
struct Plate : engine::ComponentOf<Plate> {
    static constexpr const char* kTypeName = "Plate";
    static void reflect(engine::TypeBuilder<Plate>& t);
    engine::Ref<Piece> first;
};
struct Piece : engine::ComponentOf<Piece> {
    static constexpr const char* kTypeName = "Piece";
    static void reflect(engine::TypeBuilder<Piece>& t) {
        t.field("next", &Piece::next).field("plate", &Piece::plate);
    }
    engine::Ref<Piece> next;
    engine::Ref<Plate> plate;
};
void Plate::reflect(engine::TypeBuilder<Plate>& t) {
    t.field("first", &Plate::first);
}

TEST(Reflection, TypesMayReferToThemselvesAndToEachOther) {
    support::Harness h;
    engine::Node* n = h.root("n");
    auto* a = n->addComponent<Piece>();
    auto* b = n->addComponent<Piece>();
    auto* plate = n->addComponent<Plate>();
    const engine::TypeInfo& pieceType = engine::typeOf<Piece>();
    // Types are compared by address, so a field that refers to its own type must lead back to the
    // very same type object, not to an equal copy.
    EXPECT_EQ(pieceType.field("next")->refType(), &pieceType);
    EXPECT_EQ(pieceType.field("plate")->refType(), &engine::typeOf<Plate>());
    EXPECT_TRUE(pieceType.field("next")->set(*a, b->handle()));
    // The refused Plate leaves the earlier reference to b in place, as the last check confirms.
    EXPECT_FALSE(pieceType.field("next")->set(*a, plate->handle()));
    EXPECT_EQ(a->next.get(), b);
}

}  // namespace
