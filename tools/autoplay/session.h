#pragma once
// A game running headless on one preference store, from its launch: the scene with the project's content
// loaded, the local advert networks and the frame loop. Several stages can be played in one session, one
// after another, as a child does.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"
#include "game/services/navigation_manager.h"

namespace autoplay {

// The intro covers the main menu this long after launch; a little more for the menu's own tweens.
double introWait();
inline constexpr double kAfterPlayWait = 2.5;

// Registers the game's types (once) and reads content from `content` from now on.
void useContent(const std::filesystem::path& content);

class Session {
public:
    // `draw`: frames are drawn, for screenshots; otherwise only the logic runs.
    Session(const std::filesystem::path& content, engine::PreferenceStore& prefs, bool verbose,
            bool draw = false);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Why the game could not start (no backend, content that did not load, no navigation), or nothing.
    const std::optional<std::string>& problem() const { return problem_; }

    engine::Scene& scene() { return scene_; }
    engine::PreferenceStore& prefs() { return prefs_; }
    const engine::ContentLoader& loader() const { return loader_; }
    game::NavigationManager& navigation() { return *navigation_; }
    // One frame; false once the game quit.
    bool frame() { return backend_.frame(scene_); }
    // The last frame drawn, as a PNG (a drawing session only).
    bool screenshot(const std::filesystem::path& file) { return backend_.screenshot(file); }
    // What the last frame drew (a drawing session only; null otherwise).
    const engine::Renderer* renderer() { return backend_.settings().draw ? backend_.renderer() : nullptr; }

private:
    engine::LogCapture log_;
    engine::PreferenceStore& prefs_;
    engine::Scene scene_;
    engine::HeadlessBackend backend_;
    engine::ContentLoader loader_;
    game::NavigationManager* navigation_ = nullptr;
    std::optional<std::string> problem_;
};

}  // namespace autoplay
