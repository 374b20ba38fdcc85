/*
 * Runs a session of random touches from the command line. The arguments become options plus either
 * a number of events to draw or a file of events to replay; the session is played once and summed
 * up on `out`. After a fault, the events up to the failing one go to shrink together with a
 * function that replays a candidate list and tells its fault. The list that comes back is written
 * in the same line format that a replay reads.
 */
#include "tools/monkey/cli.h"

#include <chrono>
#include <fstream>
#include <optional>

#include "tools/monkey/session.h"
#include "tools/monkey/shrink.h"

namespace monkey {

namespace {

constexpr const char* kUsage =
    "usage: monkey --seed S --events N [--content DIR] [--draw] [--allow TEXT ...] [--out FILE]\n"
    "       monkey --replay FILE [--content DIR] [--draw] [--allow TEXT ...]\n"
    "  --seed S, --events N  N random touches, drags, back keys and pauses from seed S (same seed, same "
    "run)\n"
    "  --draw                draw every frame (the logic is the same without)\n"
    "  --allow TEXT          an error line holding TEXT is not a fault (may be given more than once)\n"
    "  --out FILE            where a failing run's shortest events go (default monkey-failure.txt)\n"
    "  --replay FILE         play the events of FILE, one a line\n";

// Takes the text only when all of it is used up, so "12x" gives nothing. stoull throws when there
// are no digits or the value is too large, and both end as nullopt.
std::optional<unsigned long long> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const unsigned long long v = std::stoull(text, &used);
        if (used == text.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

int runCli(const std::vector<std::string>& args, const std::filesystem::path& defaultContent,
           std::ostream& out, std::ostream& err) {
    Options o;
    o.content = defaultContent;
    std::optional<std::size_t> count;
    std::optional<std::filesystem::path> replay;
    std::filesystem::path failureFile = "monkey-failure.txt";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that lacks its value, or whose number does not parse, matches no branch and
        // ends in the last else, which names the option and not the value: "--seed abc" is
        // reported as '--seed'.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--seed" && hasValue && number(args[i + 1])) {
            o.seed = static_cast<std::uint32_t>(*number(args[++i]));
        } else if (a == "--events" && hasValue && number(args[i + 1])) {
            count = static_cast<std::size_t>(*number(args[++i]));
        } else if (a == "--content" && hasValue) {
            o.content = args[++i];
        } else if (a == "--allow" && hasValue) {
            o.allowed.push_back(args[++i]);
        } else if (a == "--out" && hasValue) {
            failureFile = args[++i];
        } else if (a == "--replay" && hasValue) {
            replay = args[++i];
        } else {
            err << "monkey: unusable argument '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    // Equal means both were given or neither was; a run needs exactly one source of events.
    if (count.has_value() == replay.has_value()) {
        err << "monkey: give --events N or --replay FILE\n" << kUsage;
        return 2;
    }
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.content / "scene.json", ec)) {
        err << "monkey: no scene.json in " << o.content.string() << "\n";
        return 2;
    }
    std::vector<Event> events;
    if (replay) {
        std::ifstream in(*replay);
        if (!in) {
            err << "monkey: cannot read " << replay->string() << "\n";
            return 2;
        }
        // Counts blank and '#' lines as well, so the number in the message is the one an editor
        // shows.
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            if (line.empty() || line[0] == '#') continue;
            const auto e = fromLine(line);
            if (!e) {
                err << "monkey: " << replay->string() << ":" << lineNumber << ": not an event: " << line
                    << "\n";
                return 2;
            }
            events.push_back(*e);
        }
    }

    const auto started = std::chrono::steady_clock::now();
    // With a count, play fills the empty `events` as it goes; without one it plays the list read
    // above. Either way `events` holds what was played, which the report and the shrinking below
    // need.
    const Outcome result = play(o, events, count);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // failedAt is an index: a fault at 41 means 42 events were played. A replayed file may hold
    // more events after that one, and they are not counted.
    const std::size_t played = result.failed ? result.failedAt + 1 : events.size();
    // The lower bound on the time keeps the events per second from dividing by zero on a very
    // short run.
    out << "monkey: seed " << o.seed << ", " << played << " events, " << result.frames << " frames, "
        << result.relaunches << " relaunches, " << result.advertEvents << " over an advert, "
        << result.gateEvents << " over the grown-up gate, "
        << static_cast<long long>(played / std::max(seconds, 1e-9)) << " events/s, " << result.screens.size()
        << " screens reached:";
    for (const std::string& s : result.screens) out << ' ' << s;
    out << "\n";
    if (!result.failed) {
        out << "monkey: the game stayed sound\n";
        return 0;
    }
    out << "monkey: fault after event " << result.failedAt + 1 << " (" << toLine(events[result.failedAt])
        << "): " << result.fault << "\n";
    // Events after the failing one had no part in the fault and are cut off before shrinking.
    std::vector<Event> failing(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(played));
    // Each call launches the game anew with the same options, seed included. It plays a copy
    // because play takes a list it may change, and nullopt makes it play the list as it stands.
    const auto faultOf = [&](const std::vector<Event>& list) {
        std::vector<Event> copy = list;
        return play(o, copy, std::nullopt).fault;
    };
    const std::vector<Event> shortest = shrink(failing, faultOf, 200);
    std::ofstream file(failureFile);
    // The heading starts with '#', so a replay skips it. The seed in it is for the reader: a
    // replay takes its seed from --seed.
    file << "# monkey --seed " << o.seed << ": " << result.fault << "\n";
    for (const Event& e : shortest) file << toLine(e) << "\n";
    out << "monkey: " << shortest.size() << " events still show it; written to " << failureFile.string()
        << " (replay with --replay)\n";
    return 1;
}

}  // namespace monkey
