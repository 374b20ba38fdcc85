/*
 * Registers the service types into a fresh registry and looks them up by the strings that content
 * uses, so a changed name, kind or asset flag fails here. A table drives the field checks, each
 * row going from type to field to its details; the methods are then looked up by name alone.
 */
#include "game/services/services_types.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"

namespace {

// Content names the services are found by; a renamed field would silently stop loading from content.
TEST(ServicesTypes, RegisterUnderTheirContentNamesWithTheirFields) {
    engine::TypeRegistry registry;
    game::registerServicesTypes(registry);
    struct Row {
        const char* type;
        const char* field;
        engine::FieldKind kind;
        bool asset;
    };
    const Row rows[] = {
        {"NavigationManager", "launchScene", engine::FieldKind::Int, false},
        {"NavigationManager", "MainMenu", engine::FieldKind::NodeRef, false},
        {"NavigationManager", "daySelection", engine::FieldKind::NodeRef, false},
        {"NavigationManager", "Selection", engine::FieldKind::NodeRef, false},
        {"NavigationManager", "day1", engine::FieldKind::NodeRefList, false},
        {"NavigationManager", "day30", engine::FieldKind::NodeRefList, false},
        {"GameManager", "ShowDebugLogs", engine::FieldKind::Bool, false},
        {"GameManager", "MiniGames", engine::FieldKind::NodeRefList, false},
        {"SoundManager", "backgroundLoop", engine::FieldKind::ComponentRef, false},
        {"SoundManager", "buttonClick", engine::FieldKind::String, true},
        {"SoundManager", "levelComplete", engine::FieldKind::String, true},
        {"ActionManager", "actionType", engine::FieldKind::Int, false},
        {"animation", "titleEndpoint", engine::FieldKind::NodeRef, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.type) + "." + r.field);
        const engine::TypeInfo* type = registry.find(r.type);
        // Ends the whole test, since the next line dereferences the pointer; the rows after a
        // missing type are not checked in that run.
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* field = type->field(r.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kind, r.kind);
        EXPECT_EQ(field->asset, r.asset);
    }
    // Names must match letter for letter, odd spellings included. The lookups below use the found
    // type without a check of their own, because a missing SoundManager or ActionManager has
    // already ended the test in the rows above.
    for (const char* method : {"PlayButtonClickSound", "PlaybtnSound", "PlayCoinSoud"}) {
        EXPECT_NE(registry.find("SoundManager")->method(method), nullptr) << method;
    }
    EXPECT_NE(registry.find("ActionManager")->method("BlinkEye"), nullptr);
    EXPECT_NE(registry.find("ActionManager")->method("Blink"), nullptr);
}

}  // namespace
