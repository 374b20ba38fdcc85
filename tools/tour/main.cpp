/*
 * Reads the command line, has the tour play and take its pictures, then writes the contact sheet
 * beside them. A row with a problem still goes on the sheet, and only turns the exit code to 1.
 * Wrong usage gives 2 before anything is written.
 */
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tour/tour.h"

#ifndef CC_CONTENT_DIR
#define CC_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path content = CC_CONTENT_DIR, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            content = args[++i];
        } else if (out.empty() && !args[i].starts_with("--")) {
            out = args[i];
        } else {
            // An empty folder name is the sign of bad arguments: a second folder, an unknown
            // option or "--content" without a value clears it, which leads to the usage text.
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: tour [--content DIR] FOLDER\n"
                     "  writes a picture of every screen, every stage panel at its start and end and every\n"
                     "  eating view to FOLDER, with FOLDER/index.html as a contact sheet\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::vector<tour::Row> rows = tour::takeTour(content, out, std::cout);
    std::ofstream(out / "index.html") << tour::contactSheet(rows);
    bool stuck = rows.empty();
    for (const tour::Row& row : rows) stuck = stuck || !row.problem.empty();
    std::cout << "contact sheet: " << (out / "index.html").string() << "\n";
    return stuck ? 1 : 0;
}
