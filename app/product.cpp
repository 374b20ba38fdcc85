/*
 * Puts the game's own names into the engine's window settings and decides where progress and
 * cached pictures are kept.
 */
#include "app/product.h"

#include "engine/core/user_folders.h"
#include "engine/prefs/preference_store.h"

namespace app {

engine::WindowSettings windowSettings() {
    engine::WindowSettings settings;
    settings.title = kWindowTitle;
    return settings;
}

std::filesystem::path storeFile(const Options& options) {
    return options.dataDir.empty() ? engine::PreferenceStore::defaultPath(kDataFolder)
                                   : options.dataDir / "prefs.sqlite";
}

std::filesystem::path pictureStoreFolder(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir / "pictures";
    const std::filesystem::path cache = engine::userCacheFolder(kDataFolder);
    // An empty cache folder is handed on as empty: joined with "pictures" it would become a
    // relative path in the working directory.
    return cache.empty() ? cache : cache / "pictures";
}

}  // namespace app
