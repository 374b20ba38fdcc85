#pragma once
// A stage of the project's content played by the player's hands on its own (no menus): for the steps a
// walkthrough cannot check, because a playthrough only fails when a step cannot be taken, not when a step
// shows up too early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/register_types.h"
#include "app/script.h"
#include "engine/content/content_loader.h"
#include "engine/core/reflection.h"
#include "engine/input/find_by_name.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace support {

// `kind` names content/stages/<kind>.json and content/walkthroughs/<kind>.txt.
class ProjectStage : public ::testing::Test {
protected:
    explicit ProjectStage(std::string kind) : kind_(std::move(kind)) {}

    void SetUp() override {
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::ContentLoader loader(h.scene());
        const engine::Node* stage = loader.loadTemplate("stages/" + kind_ + ".json");
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(loader.errorCount(), 0);
        ASSERT_NE(h.scene().instantiate(stage), nullptr);
        h.frames(2);
    }

    // Whether the one node of that name is active in the scene (false when there is none).
    bool shown(const std::string& name) {
        return engine::findActiveByName(h.scene(), name, nullptr) != nullptr;
    }
    void drag(const std::string& what, const std::string& onto) { ASSERT_TRUE(support::drag(h, what, onto)); }
    void press(const std::string& name) { ASSERT_TRUE(support::press(h, name)); }

    // Plays the stage's own walkthrough up to and with the step written `last`.
    void playWalkthroughThrough(const std::string& last) {
        std::ifstream in(std::filesystem::path(CC_PROJECT_CONTENT_DIR) / ("walkthroughs/" + kind_ + ".txt"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const app::ScriptParse recipe = app::parseScript(text);
        ASSERT_TRUE(recipe.errors.empty());
        for (const app::ScriptStep& step : recipe.steps) {
            using Kind = app::ScriptStep::Kind;
            if (step.kind == Kind::Press) press(step.name);
            if (step.kind == Kind::Drag) drag(step.name, step.target);
            if (step.kind == Kind::Wait) h.advance(step.seconds);
            if (step.text == last) return;
        }
        FAIL() << "the walkthrough has no step '" << last << "'";
    }

    support::Harness h;
    support::ContentRootScope contentRoot{CC_PROJECT_CONTENT_DIR};

private:
    std::string kind_;
};

}  // namespace support
