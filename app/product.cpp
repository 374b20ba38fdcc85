#include "app/product.h"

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

}  // namespace app
