#pragma once
// A picture of every screen and of every dish kind's panels, for a person to look over: the menus, each
// stage panel as it starts and as it ends, and each eating view, with an index.html contact sheet that has
// one row per dish kind.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tour {

struct Shot {
    std::string file;     // relative to the tour's folder
    std::string caption;  // "panel 2, start"
};

struct Row {
    std::string title;  // "menus", or the dish kind ("burger")
    std::vector<Shot> shots;
    std::string problem;  // where the walkthrough got stuck, if it did
};

// Plays every kind's walkthrough with drawing on and writes the pictures under `out`.
std::vector<Row> takeTour(const std::filesystem::path& content, const std::filesystem::path& out,
                          std::ostream& log);

// The contact sheet: a table, one row per entry of `rows`, each picture with its caption.
std::string contactSheet(const std::vector<Row>& rows);

}  // namespace tour
