/*
 * Drives real game sessions through the menus and one dish of each kind, and saves pictures on the
 * way. Each row gets its own scratch folder, preference store and session, so progress in one dish
 * cannot affect the next. Steps moves the game on frame by frame, Camera saves the current view
 * and adds it to the row, and contactSheet later turns the rows into HTML. A failure is kept as
 * text in the row's problem, beside the pictures already taken.
 */
#include "tools/tour/tour.h"

#include <cstdio>
#include <fstream>

#include "tools/autoplay/finish.h"
#include "tools/autoplay/panels.h"
#include "tools/autoplay/play.h"
#include "tools/autoplay/session.h"
#include "tools/autoplay/walkthrough.h"
#include "tools/common/scratch_folder.h"

namespace tour {

namespace {

// Works character by character, so the ampersands it adds are not escaped again: "a<b" becomes
// "a&lt;b". Quotes are replaced as well because the results also go inside HTML attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Saves numbered pictures for one row. It holds references to the session and the row, so both
// must outlive it.
class Camera {
public:
    Camera(autoplay::Session& session, std::filesystem::path out, Row& row)
        : session_(session), out_(std::move(out)), row_(row) {}
    void take(const std::string& name, const std::string& caption) {
        char number[8];
        // The number comes from the pictures saved so far, so a failed screenshot leaves no gap.
        // The third picture of "menus", named "day_selection", becomes menus/03_day_selection.png.
        std::snprintf(number, sizeof number, "%02zu", row_.shots.size() + 1);
        const std::string file = row_.title + "/" + number + "_" + name + ".png";
        std::filesystem::create_directories(out_ / row_.title);
        session_.frame();  // the picture is of a frame drawn now
        // The recorded path is relative to the tour's folder, which lets the contact sheet link to
        // it from there. Only a picture that was really saved gets a shot.
        if (session_.screenshot(out_ / file)) row_.shots.push_back({file, caption});
    }

private:
    autoplay::Session& session_;
    std::filesystem::path out_;
    Row& row_;
};

Row menus(const std::filesystem::path& content, const std::filesystem::path& out) {
    Row row{"menus", {}, {}};
    tools::ScratchFolder folder("cc-tour");
    engine::PreferenceStore prefs(folder.path() / "prefs.sqlite");
    // The session is built on prefs and so is declared after it: locals are destroyed in reverse
    // order, and the session goes first.
    autoplay::Session session(content, prefs, false, true);
    if (session.problem()) {
        row.problem = *session.problem();
        return row;
    }
    Camera camera(session, out, row);
    autoplay::Steps steps(session.scene(), [&] { return session.frame(); });
    steps.wait(0.5);
    camera.take("intro", "the intro");
    steps.wait(autoplay::introWait());
    camera.take("main_menu", "main menu");
    steps.press("playButton");
    steps.wait(autoplay::kAfterPlayWait);
    camera.take("day_selection", "day selection, a new player");
    steps.press("day1Button");
    steps.wait(autoplay::kPanelSettle);
    camera.take("dish_selection", "dish selection, day 1");
    // Asked once at the end, so a press that got stuck does not stop the later pictures; they show
    // where the game stood.
    if (steps.stuck()) row.problem = steps.stuckMessage();
    return row;
}

Row dish(const std::filesystem::path& content, const std::filesystem::path& out, game::GameScene value,
         const std::string& kind) {
    Row row{kind, {}, {}};
    tools::ScratchFolder folder("cc-tour");
    engine::PreferenceStore prefs(folder.path() / "prefs.sqlite");
    // The dish's day is opened in the store before the session is built on it, as enterStage below
    // has to reach that stage.
    autoplay::openDayOf(prefs, value);
    autoplay::Session session(content, prefs, false, true);
    if (session.problem()) {
        row.problem = *session.problem();
        return row;
    }
    const autoplay::Recipe recipe = autoplay::recipeFor(session, value, std::nullopt);
    if (!recipe.error.empty()) {
        row.problem = recipe.error;
        return row;
    }
    Camera camera(session, out, row);
    autoplay::Steps steps(session.scene(), [&] { return session.frame(); });
    autoplay::enterStage(steps, value);
    // For three panels the pictures are start and end of the first two, the start of the third,
    // then the eating view. The last panel has no end picture because its steps are played through
    // in one go.
    const std::vector<std::vector<app::ScriptStep>> panels = autoplay::panelsOf(recipe.steps);
    for (std::size_t i = 0; i < panels.size() && !steps.stuck(); ++i) {
        const std::string n = std::to_string(i + 1);
        steps.wait(autoplay::kPanelSettle);
        camera.take("panel" + n + "_start", "panel " + n + ", start");
        const bool last = i + 1 == panels.size();
        std::vector<app::ScriptStep> within = panels[i];
        // Each panel before the last must hold at least one step, since its final one is taken off
        // here and played on its own below.
        if (!last) within.pop_back();  // the press that moves on, pictured before
        if (!autoplay::playWalkthrough(steps, within, recipe.path) || last) break;
        camera.take("panel" + n + "_end", "panel " + n + ", end");
        // The result is not looked at here: the loop condition asks stuck() before the next panel,
        // and the check after the loop records the message.
        autoplay::playWalkthrough(steps, {panels[i].back()}, recipe.path);
    }
    if (steps.stuck()) {
        row.problem = steps.stuckMessage();
        return row;
    }
    camera.take("eating", "eating view, after the walkthrough");
    // Without a running scene there is nothing to tap, so the row ends with the eating view.
    if (engine::Node* stage = session.navigation().runningScene.get()) {
        autoplay::tapRemainingPieces(steps, *stage);
        steps.wait(autoplay::kSettleSeconds);
        camera.take("eaten", "eating view, the last bite");
    }
    if (steps.stuck()) row.problem = steps.stuckMessage();
    return row;
}

}  // namespace

std::vector<Row> takeTour(const std::filesystem::path& content, const std::filesystem::path& out,
                          std::ostream& log) {
    std::vector<Row> rows;
    rows.push_back(menus(content, out));
    log << "menus: " << rows.back().shots.size() << " pictures\n";

    // One value of each kind: the first in calendar order whose walkthrough is that kind's.
    tools::ScratchFolder folder("cc-tour");
    engine::PreferenceStore prefs(folder.path() / "prefs.sqlite");
    std::vector<autoplay::KindValue> kinds;
    {
        autoplay::Session session(content, prefs, false);
        if (session.problem()) {
            log << "tour: " << *session.problem() << "\n";
            return rows;
        }
        kinds = autoplay::oneValuePerKind(session);
    }
    for (const auto& [value, kind] : kinds) {
        rows.push_back(dish(content, out, value, kind));
        // A dish that got stuck is logged with its reason and the loop goes on, so one broken
        // walkthrough does not cost the others their pictures.
        log << kind << " (" << game::gameSceneName(value) << "): " << rows.back().shots.size() << " pictures"
            << (rows.back().problem.empty() ? "" : ", " + rows.back().problem) << "\n";
    }
    return rows;
}

// Builds the page as one string and touches no files. Picture links are relative, so the page
// works only from the tour's folder, but that folder can be moved as a whole.
std::string contactSheet(const std::vector<Row>& rows) {
    std::string html =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Cooking Calendar tour</title>\n"
        "<style>body{font-family:sans-serif;background:#fff6e5;color:#4a2c1a}td{vertical-align:top;"
        "padding:4px;font-size:12px}img{width:256px;border:2px solid #4a2c1a}th{text-align:left;"
        "padding-right:12px}.stuck{color:#b00020}</style></head><body>\n<h1>Cooking Calendar "
        "tour</h1>\n<table>\n";
    for (const Row& row : rows) {
        html += "<tr><th>" + escaped(row.title);
        // The problem sits under the row's title, so a row without a single picture still shows
        // why.
        if (!row.problem.empty()) html += "<div class=\"stuck\">" + escaped(row.problem) + "</div>";
        html += "</th>";
        for (const Shot& shot : row.shots) {
            html += "<td><a href=\"" + escaped(shot.file) + "\"><img src=\"" + escaped(shot.file) +
                    "\" alt=\"" + escaped(shot.caption) + "\"></a><br>" + escaped(shot.caption) + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n</body></html>\n";
}

}  // namespace tour
