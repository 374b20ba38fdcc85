/*
 * Checks that registration makes AnimationPlayer and ParticleBurst creatable by name, with the
 * listed fields and the method that buttons bind.
 */
#include "engine/anim/anim_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Content files name these types and fields; a renamed field would silently stop loading.
TEST(AnimTypes, ContentFindsBothTypesAndTheirFieldsByName) {
    engine::TypeRegistry registry;
    engine::registerAnimTypes(registry);
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        const char* asset;
    };
    const Case cases[] = {
        {"AnimationPlayer", {"clip", "loop", "speed"}, "clip"},
        {"ParticleBurst",
         {"count", "lifetime", "speedMin", "speedMax", "size", "picture", "color", "gravity", "spread",
          "angle", "fade"},
         "picture"},
    };
    for (const Case& c : cases) {
        const engine::TypeInfo* type = registry.find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        ASSERT_TRUE(type->create) << c.type;
        for (const std::string& name : c.fields) {
            const engine::FieldInfo* field = type->field(name);
            ASSERT_NE(field, nullptr) << c.type << "." << name;
            // Compared for each field in the row, so a plain value marked as an asset fails just
            // as an unmarked clip or picture does. name is a std::string, so this compares the
            // text and not two pointers.
            EXPECT_EQ(field->asset, name == c.asset) << c.type << "." << name;
        }
    }
    EXPECT_NE(registry.find("AnimationPlayer")->method("Play"), nullptr)
        << "buttons bind AnimationPlayer.Play";
}

}  // namespace
