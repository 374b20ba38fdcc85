// content-check: loads every content file and reports what is wrong with the file and JSON path of each
// problem, so broken content fails the build instead of the child's game.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/content_check/cli.h"
#include "tools/content_check/known_types.h"

int main(int argc, char** argv) {
    registerContentCheckTypes(engine::TypeRegistry::global());
    // The project's own content folder when this build still sits beside it, else ./content.
    std::filesystem::path folder = CC_CONTENT_DIR;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) folder = "content";
    return content_check::run(std::vector<std::string>(argv + 1, argv + argc), folder, contentCheckRules(),
                              std::cout, std::cerr);
}
