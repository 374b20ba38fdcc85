#pragma once
// The game's own words, which the engine does not know: the window's title, the folder its progress is
// saved in, and the caption of the house adverts (set with their pictures, app/house_adverts.h).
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

}  // namespace app
