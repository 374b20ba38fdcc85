#pragma once
// The game's own words, which the engine does not know: the window's title, the folder its progress is
// saved in (and its pictures cached in), and the caption of the house adverts (set with their pictures,
// app/house_adverts.h).
#include <filesystem>

#include "app/options.h"
#include "engine/backend/sdl_window_backend.h"

namespace app {

inline constexpr const char* kWindowTitle = "Cooking Calendar";
inline constexpr const char* kDataFolder = "cooking-calendar";
inline constexpr const char* kHouseAdvertCaption = "Another yummy dish!";

// The game's window.
engine::WindowSettings windowSettings();

// The preference store's file: in --data-dir when given, otherwise in the user's data folder for the game.
std::filesystem::path storeFile(const Options& options);

// Where rasterised pictures are kept between runs: in --data-dir when given (a test's run stays in its own
// folder), otherwise in the user's cache folder for the game; empty (none kept) when there is neither.
std::filesystem::path pictureStoreFolder(const Options& options);

}  // namespace app
