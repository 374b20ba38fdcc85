/*
 * Picks the default content folder at run time: the installed layout is probed first, and a path
 * fixed at compile time is the fallback.
 */
#include "app/content_folder.h"

#include <system_error>

#include "engine/backend/executable_folder.h"

#ifndef CC_DEFAULT_CONTENT_DIR
#define CC_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef CC_INSTALLED_CONTENT_FROM_BIN
#define CC_INSTALLED_CONTENT_FROM_BIN "../share/cooking-calendar"
#endif

namespace app {

namespace fs = std::filesystem;

fs::path chooseContentFolder(const fs::path& executableFolder, const fs::path& fromExecutable,
                             const fs::path& buildTree) {
    // With an empty folder the joined path would be relative to the working directory, so the
    // probe is skipped.
    if (!executableFolder.empty()) {
        const fs::path installed = (executableFolder / fromExecutable).lexically_normal();
        std::error_code ec;
        // The error_code overload does not throw, so a missing or unreadable folder just counts as
        // not installed.
        if (fs::is_regular_file(installed / "scene.json", ec)) return installed;
    }
    return buildTree;
}

fs::path defaultContentFolder() {
    return chooseContentFolder(engine::executableFolder(), CC_INSTALLED_CONTENT_FROM_BIN,
                               CC_DEFAULT_CONTENT_DIR);
}

}  // namespace app
