// cooking-calendar: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    for (const auto& e : parsed.errors) std::fprintf(stderr, "cooking-calendar: %s\n", e.c_str());
    if (!parsed.errors.empty()) {
        std::fputs(app::usageText(), stderr);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    return app::run(parsed.options);
}
