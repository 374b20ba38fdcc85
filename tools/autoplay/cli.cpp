#include "tools/autoplay/cli.h"

#include "tools/autoplay/play.h"
#include "tools/autoplay/rule_coverage.h"
#include "game/cooking/rules/rule_table.h"

namespace autoplay {

namespace {

constexpr const char* kUsage =
    "usage: autoplay [--content DIR] [--stage VALUE ...] [--all] [--complete] [--walkthrough FILE] [--verbose]\n"
    "  --stage VALUE ...  stage values to play (D3BURGER ...); may be given more than once\n"
    "  --all              every value whose day slot the content authors\n"
    "  --complete         values not authored count as failures (with --all: every dish value is listed)\n"
    "  --walkthrough FILE play these steps instead of each kind's walkthrough\n"
    "  --verbose          show the game's log\n";

struct Args {
    std::filesystem::path content;
    std::vector<game::GameScene> stages;
    bool all = false;
    bool complete = false;
    bool verbose = false;
    bool help = false;
    std::optional<std::filesystem::path> walkthrough;
};

// The reason the arguments are unusable, or nothing.
std::optional<std::string> parse(const std::vector<std::string>& args, Args& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--content") {
            if (i + 1 >= args.size()) return "--content needs a folder";
            out.content = args[++i];
        } else if (a == "--stage") {
            const std::size_t first = i + 1;
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const auto value = dishValueNamed(args[++i]);
                if (!value) return "'" + args[i] + "' is not a stage value";
                out.stages.push_back(*value);
            }
            if (i + 1 == first) return "--stage needs at least one value";
        } else if (a == "--walkthrough") {
            if (i + 1 >= args.size()) return "--walkthrough needs a file";
            out.walkthrough = args[++i];
        } else if (a == "--all") {
            out.all = true;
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
    if (!out.help && !out.all && out.stages.empty()) return "name stage values with --stage, or give --all";
    return std::nullopt;
}

}  // namespace

int runCli(const std::vector<std::string>& args, const std::filesystem::path& defaultContent, std::ostream& out,
           std::ostream& err) {
    Args a;
    if (auto problem = parse(args, a)) {
        err << "autoplay: " << *problem << "\n" << kUsage;
        return 2;
    }
    if (a.help) {
        out << kUsage;
        return 0;
    }
    if (a.content.empty()) a.content = defaultContent;
    std::error_code ec;
    if (!std::filesystem::is_directory(a.content, ec)) {
        err << "autoplay: no content folder " << a.content.string() << "\n";
        return 2;
    }

    std::vector<game::GameScene> values = a.stages;
    if (a.all) {
        const Authored authored = authoredValues(a.content);
        if (!authored.contentLoaded) {
            err << "autoplay: the content in " << a.content.string() << " did not load; run content-check\n";
            return 1;
        }
        if (authored.values.empty() && !a.complete) {
            out << "nothing is authored yet in " << a.content.string() << ": no stage to play\n";
        }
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
        const Outcome outcome = playStage({a.content, a.verbose, a.walkthrough, {}, {}}, value);
        out << reportLine(outcome) << "\n";
        if (outcome.result != Result::NotAuthored) {
            ++played;
            out << "  rules fired: " << firedList(outcome.rulesFired) << "\n";
            addCounts(fired, outcome.rulesFired);
        }
        for (const std::string& note : outcome.notes) {
            out << "  (" << note << ": the store is the only way to reach a later day without playing every earlier one)\n";
        }
        out.flush();
        if (outcome.result == Result::Stuck || (outcome.result == Result::NotAuthored && a.complete)) failed = true;
    }
    if (played > 1) {
        const std::vector<std::string> never = neverFired(fired);
        out << "rules fired by this run: " << (game::rules::ruleTable().size() - never.size()) << " of "
            << game::rules::ruleTable().size() << "\n";
        std::string list;
        for (const std::string& id : never) list += (list.empty() ? "" : " ") + id;
        out << "rules no stage fired: " << (list.empty() ? "none" : list) << "\n";
    }
    return failed ? 1 : 0;
}

}  // namespace autoplay
