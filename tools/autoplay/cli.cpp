/*
 * Turns command-line arguments into either one calendar run or a series of single stage plays, and
 * prints the results as text. Arguments are parsed and checked as a whole before any content is
 * touched, then the content folder is settled, and only then does play begin. The exit code is 2
 * when the arguments, the content folder or the baseline file cannot be used, 1 when content does
 * not load or play fails, and 0 otherwise.
 */
#include "tools/autoplay/cli.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "game/cooking/rules/rule_table.h"
#include "tools/autoplay/calendar.h"
#include "tools/autoplay/play.h"
#include "tools/autoplay/rule_coverage.h"

namespace autoplay {

namespace {

// Goes to the output stream when asked for with --help, and to the error stream after a problem
// with the arguments.
constexpr const char* kUsage =
    "usage: autoplay [--content DIR] [--stage VALUE ...] [--all] [--complete] [--walkthrough FILE] [--taps]\n"
    "                [--keys] [--verbose]\n"
    "       autoplay [--content DIR] --calendar [--rules-baseline FILE] [--verbose]\n"
    "  --stage VALUE ...  stage values to play (D3BURGER ...); may be given more than once\n"
    "  --all              every value whose day slot the content authors\n"
    "  --complete         values not authored count as failures (with --all: every dish value is listed)\n"
    "  --walkthrough FILE play these steps instead of each kind's walkthrough\n"
    "  --taps             play each drag as a tap on the piece and a tap on its target\n"
    "  --keys             play every press, tap and drag with Tab and Enter only\n"
    "  --calendar         one game on a fresh store: day 1 to day 30 through each day's first dish, then\n"
    "                     every other dish from the day selection; fails unless all of them finish\n"
    "  --rules-baseline FILE  with --calendar: rule ids that fired before; fails when one no longer fires\n"
    "  --verbose          show the game's log\n";

// An empty content path means that runCli fills in its default folder. Stage values keep the order
// in which they were given, repeats included.
struct Args {
    std::filesystem::path content;
    std::vector<game::GameScene> stages;
    bool all = false;
    bool calendar = false;
    std::optional<std::filesystem::path> rulesBaseline;
    bool complete = false;
    bool taps = false;
    bool keys = false;
    bool verbose = false;
    bool help = false;
    std::optional<std::filesystem::path> walkthrough;
};

// The reason the arguments are unusable, or nothing.
std::optional<std::string> parse(const std::vector<std::string>& args, Args& out) {
    // Options that take a value move the index on themselves, so the loop's own step then lands on
    // the next option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--content") {
            if (i + 1 >= args.size()) return "--content needs a folder";
            out.content = args[++i];
        } else if (a == "--stage") {
            const std::size_t first = i + 1;
            // Takes words up to the next one starting with "--". For "--stage D3BURGER D1SOUP
            // --taps" it stores two values and stops with the index on D1SOUP, so --taps is read
            // as an option.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const auto value = dishValueNamed(args[++i]);
                if (!value) return "'" + args[i] + "' is not a stage value";
                out.stages.push_back(*value);
            }
            // An index that has not moved means that no value followed.
            if (i + 1 == first) return "--stage needs at least one value";
        } else if (a == "--walkthrough") {
            if (i + 1 >= args.size()) return "--walkthrough needs a file";
            out.walkthrough = args[++i];
        } else if (a == "--calendar") {
            out.calendar = true;
        } else if (a == "--rules-baseline") {
            if (i + 1 >= args.size()) return "--rules-baseline needs a file";
            out.rulesBaseline = args[++i];
        } else if (a == "--all") {
            out.all = true;
        } else if (a == "--taps") {
            out.taps = true;
        } else if (a == "--keys") {
            out.keys = true;
        } else if (a == "--complete") {
            out.complete = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    // Conflicts are looked for after the loop, so the order of the options on the command line
    // makes no difference.
    if (out.calendar &&
        (out.all || !out.stages.empty() || out.walkthrough || out.complete || out.taps || out.keys)) {
        return "--calendar plays every value with its own walkthrough: no --stage, --all, --complete, "
               "--walkthrough "
               "--taps or --keys";
    }
    if (out.rulesBaseline && !out.calendar) return "--rules-baseline goes with --calendar";
    // A call for help needs no stage; anything else must say what to play.
    if (!out.help && !out.calendar && !out.all && out.stages.empty()) {
        return "name stage values with --stage, or give --all or --calendar";
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& words, std::string_view between) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : std::string(between)) + word;
    return out;
}

int runCalendar(const Args& a, std::ostream& out, std::ostream& err) {
    std::vector<std::string> baseline;
    // Read before the calendar starts, so a wrong path is reported at once and not after a long
    // run.
    if (a.rulesBaseline) {
        std::ifstream in(*a.rulesBaseline);
        if (!in) {
            err << "autoplay: cannot read the rules baseline " << a.rulesBaseline->string() << "\n";
            return 2;
        }
        // The empty braces are the end-of-stream iterator, so the whole file is read.
        baseline = baselineIds(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    const CalendarRun run = playCalendar(a.content, a.verbose);
    for (const Outcome& visit : run.visits) {
        out << reportLine(visit) << "\n";
        // A value that was not authored has no play to describe, so its report line is all that is
        // printed.
        if (visit.result == Result::NotAuthored) continue;
        if (!visit.history.empty()) out << "  history: " << joined(visit.history, " > ") << "\n";
        out << "  rules fired: " << firedList(visit.rulesFired) << "\n";
    }
    std::vector<std::string> days;
    for (int day : run.daysOpened) days.push_back(std::to_string(day));
    // neverFired holds one entry for each table rule that did not fire, so the table size less
    // that count is the number that did. With 40 rules and 3 entries the line reads 37 / 40.
    const std::size_t total = game::rules::ruleTable().size();
    out << "calendar: days opened in order: " << (days.empty() ? "none" : joined(days, " ")) << "\n"
        << "calendar: values finished: " << run.finished() << " of " << calendarOrder().size() << "\n"
        << "calendar: adverts closed: " << run.advertsClosed << "\n"
        << "calendar: coins " << run.coinsAtStart << " at the start, " << run.coinsAtEnd << " at the end\n"
        << "calendar: rules fired: " << (total - run.neverFired.size()) << " / " << total << "\n"
        << "calendar: how often: " << firedList(run.fired) << "\n";
    for (const auto& [id, why] : run.neverFired) out << "calendar: " << id << " never fired: " << why << "\n";
    char times[96];
    // snprintf cuts the text at the size of the buffer instead of writing past it.
    std::snprintf(times, sizeof times, "calendar: scene time %.0f s, wall time %.1f s\n", run.sceneSeconds,
                  run.wallSeconds);
    out << times;
    // Two separate things can fail the run: a calendar that is not complete, or a baseline rule
    // that no longer fires even though every dish finished.
    bool failed = !run.ok();
    if (!run.walkStopped.empty()) out << "calendar: stopped: " << run.walkStopped << "\n";
    // Without a baseline file the list handed over here is empty.
    const std::vector<std::string> lost = lostRules(baseline, run.fired);
    if (!lost.empty()) {
        out << "calendar: rules that fired before and no longer fire: " << joined(lost, " ") << "\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, const std::filesystem::path& defaultContent,
           std::ostream& out, std::ostream& err) {
    Args a;
    if (auto problem = parse(args, a)) {
        err << "autoplay: " << *problem << "\n" << kUsage;
        return 2;
    }
    // Answered before the content folder is checked, so help works where there is no content.
    if (a.help) {
        out << kUsage;
        return 0;
    }
    if (a.content.empty()) a.content = defaultContent;
    // With an error code passed in, is_directory does not throw on a file system error; a path
    // that cannot be examined is reported like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_directory(a.content, ec)) {
        err << "autoplay: no content folder " << a.content.string() << "\n";
        return 2;
    }

    if (a.calendar) return runCalendar(a, out, err);

    // Values named with --stage come first and --all appends to them without removing repeats, so
    // a stage given both ways is played twice.
    std::vector<game::GameScene> values = a.stages;
    if (a.all) {
        const Authored authored = authoredValues(a.content);
        if (!authored.contentLoaded) {
            err << "autoplay: the content in " << a.content.string() << " did not load; run content-check\n";
            return 1;
        }
        // Having nothing authored is only mentioned, not counted as a failure. With --complete the
        // message is left out, because every dish value is then listed and reported on its own.
        if (authored.values.empty() && !a.complete) {
            out << "nothing is authored yet in " << a.content.string() << ": no stage to play\n";
        }
        // Built in enum order, not in the day and slot order that the calendar uses.
        std::vector<game::GameScene> everyValue;
        for (int i = 0; i < game::kGameSceneCount; ++i) {
            const auto v = static_cast<game::GameScene>(i);
            if (game::isDishScene(v)) everyValue.push_back(v);
        }
        const auto& listed = a.complete ? everyValue : authored.values;
        values.insert(values.end(), listed.begin(), listed.end());
    }

    bool failed = false;
    RuleCounts fired;
    int played = 0;
    for (game::GameScene value : values) {
        // The options are filled by position, so this list must follow the order of PlayOptions'
        // fields; the call in playCalendar depends on it too.
        const Outcome outcome =
            playStage({a.content, a.verbose, a.walkthrough, {}, {}, a.taps, a.keys}, value);
        out << reportLine(outcome) << "\n";
        // Only values that were really played add to the count and to the rules gathered for the
        // summary.
        if (outcome.result != Result::NotAuthored) {
            ++played;
            out << "  rules fired: " << firedList(outcome.rulesFired) << "\n";
            addCounts(fired, outcome.rulesFired);
        }
        for (const std::string& note : outcome.notes) {
            out << "  (" << note
                << ": the store is the only way to reach a later day without playing every earlier one)\n";
        }
        // Flushed after each stage so that a long run shows its results as they come.
        out.flush();
        // A stuck stage always fails the run, but a value without content does so only under
        // --complete. The loop goes on either way, so one failure does not hide the results after
        // it.
        if (outcome.result == Result::Stuck || (outcome.result == Result::NotAuthored && a.complete))
            failed = true;
    }
    // With a single stage the summary would add little to the rules already printed under its
    // report line.
    if (played > 1) {
        const std::vector<std::string> never = neverFired(fired);
        // Rules are pooled over all the stages played, so one counts as fired when at least one
        // stage fired it. Unfired rules are listed for information and leave the exit code alone.
        out << "rules fired by this run: " << (game::rules::ruleTable().size() - never.size()) << " of "
            << game::rules::ruleTable().size() << "\n";
        std::string list;
        for (const std::string& id : never) list += (list.empty() ? "" : " ") + id;
        out << "rules no stage fired: " << (list.empty() ? "none" : list) << "\n";
    }
    return failed ? 1 : 0;
}

}  // namespace autoplay
