#pragma once
// The game on its real content for benchmarks: scene.json loaded, the services started, a headless
// backend for drawing, and the navigation to open screens with.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/register_types.h"
#include "app/script.h"
#include "engine/backend/headless_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/player_hands.h"
#include "engine/render/renderer.h"
#include "game/services/navigation_manager.h"

namespace bench {

struct GameOnContent {
    engine::LogCapture quiet;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    game::NavigationManager* navigation = nullptr;

    GameOnContent() {
        engine::ContentRoot::set(CC_BENCH_CONTENT_DIR);
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::ContentLoader loader(scene);
        loader.loadScene("scene.json");
        backend.frame(scene);
        navigation = scene.findFirst<game::NavigationManager>();
    }
};

// What the last frame drew, as counters beside the time: a slow frame says whether it is many pictures,
// text, or pictures drawn stretched because something is still moving.
inline void countDrawn(benchmark::State& state, const engine::Renderer* renderer) {
    if (!renderer) return;
    const engine::Renderer::FrameStats& drawn = renderer->lastFrame();
    state.counters["images"] = drawn.images;
    state.counters["texts"] = drawn.texts;
    state.counters["stretched"] = drawn.stretched;
}

// Opening a screen as the navigation does (clone and first frame), with its pictures already rasterised and
// cached by a few openings drawn before the timing starts.
inline void openScreenRepeatedly(benchmark::State& state, game::GameScene value) {
    GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    auto open = [&] {
        k.navigation->SetGameScene(value);
        k.scene.frame(1.0 / 60.0);
    };
    for (int i = 0; i < 3; ++i) {
        open();
        k.backend.frame(k.scene);  // pictures rasterised and cached
    }
    for (auto _ : state) open();
}

// Holds `piece` down and moves it in small circles where it was picked up, one move a frame: a drag frame
// that moves the piece and touches nothing new. Reports how far the piece went, so a drag that never took
// hold shows as 0.
inline void circleHeldPiece(benchmark::State& state, engine::Scene& scene, engine::Node& piece,
                            const char* counter) {
    engine::Input& input = engine::Input::of(scene);
    const engine::Vec3 at = piece.position();
    const engine::Vec2 start = engine::worldToScreen(scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    scene.frame(1.0 / 60.0);
    int step = 0;
    const engine::Ref<engine::Node> dragged = &piece;
    for (auto _ : state) {
        const float dx = (step % 4 < 2) ? 12.0f : -12.0f, dy = (step % 2) ? 12.0f : -12.0f;
        ++step;
        input.queuePointer(engine::PointerKind::Move, {start.x + dx, start.y + dy});
        scene.frame(1.0 / 60.0);
    }
    state.counters[counter] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}

// A drag frame on a stage's piece reached the way a child reaches it: the stage opened, the intro waited out,
// then `recipe` (press and drag lines, as in a walkthrough) played before `piece` is held and circled.
inline void circlePieceAfter(benchmark::State& state, game::GameScene value, std::string_view recipe,
                             const char* piece, const char* counter) {
    GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    k.navigation->SetGameScene(value);
    for (int i = 0; i < 300; ++i) frame();  // the intro lies over everything for its first seconds
    const app::ScriptParse steps = app::parseScript(recipe);
    if (!steps.errors.empty()) return state.SkipWithError(steps.errors.front().c_str());
    std::string why;
    for (const app::ScriptStep& step : steps.steps) {
        const bool done = step.kind == app::ScriptStep::Kind::Drag
                              ? engine::hands::drag(k.scene, step.name, step.target, 12, frame, &why)
                              : engine::hands::press(k.scene, step.name, frame, &why);
        if (!done) return state.SkipWithError(why.c_str());
    }
    engine::Node* held = engine::findActiveByName(k.scene, piece, &why);
    if (!held) return state.SkipWithError(why.c_str());
    circleHeldPiece(state, k.scene, *held, counter);
}

}  // namespace bench
