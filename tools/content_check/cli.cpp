/*
 * Reads the command line, then either formats the content folder or checks it, and returns the
 * exit code. Arguments are read in full before any work starts, and a wrong one ends the call with
 * the usage text. Formatting is handed to formatFolder, whose code is returned as it is; checking
 * prints each problem with its level and then a summary. Errors decide the result, and warnings do
 * so only when strict.
 */
#include "tools/content_check/cli.h"

#include <system_error>

#include "engine/content/folder_check.h"
#include "tools/content_check/format_files.h"

namespace content_check {

namespace {

// Goes to `out` when asked for and to `err` after a wrong argument. The exit codes it names must
// agree with the constants in cli.h.
constexpr const char* kUsage =
    "usage: content-check [--content DIR] [--complete] [--strict]\n"
    "       content-check --format [--check] [--content DIR]\n"
    "Loads DIR/scene.json and every .json file under DIR, prints one line per problem and a summary.\n"
    "Empty stage slots are notices, one line per day naming each slot; with --complete they are errors.\n"
    "Warnings (content that runs but that a child will likely stumble on) fail the check with --strict.\n"
    "--format rewrites every .json file under DIR in the canonical form; with --check it only lists the\n"
    "files that are not in it.\n"
    "Exits 0 when clean, 1 when the content has errors (or, with --check, files to format), 2 on a usage\n"
    "error.\n";

const char* levelWord(engine::ProblemLevel level) {
    // Has no default, so a compiler that checks switches over enums can point at a level added
    // later.
    switch (level) {
        case engine::ProblemLevel::Error:
            return "error: ";
        case engine::ProblemLevel::Warning:
            return "warning: ";
        case engine::ProblemLevel::Notice:
            return "notice: ";
    }
    return "";
}

const char* plural(int n, const char* one, const char* many) {
    // Zero takes the plural: "0 files", "1 file", "2 files".
    return n == 1 ? one : many;
}

}  // namespace

int run(const std::vector<std::string>& args, const std::filesystem::path& defaultFolder,
        const engine::ValidationRules& rules, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder = defaultFolder;
    // A copy, because --complete changes a rule and the caller's set must stay as it was.
    engine::ValidationRules checked = rules;
    bool strict = false;
    bool format = false, checkOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Answers at once, so arguments after it are not looked at; a wrong argument before it has
        // already ended the call.
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return kClean;
        }
        if (a == "--complete") {
            checked.slotsMustBeFilled = true;
            continue;
        }
        if (a == "--strict") {
            strict = true;
            continue;
        }
        if (a == "--format" || a == "--check") {
            (a == "--format" ? format : checkOnly) = true;
            continue;
        }
        // As the last argument, --content has no value to take and falls through to the usage
        // error. The next argument is taken whatever it looks like, and a later folder replaces an
        // earlier one.
        if (a == "--content" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (a.rfind("--content=", 0) == 0 && a.size() > 10) {
            folder = a.substr(10);
        } else {
            err << "content-check: unexpected argument '" << a << "'\n" << kUsage;
            return kUsageError;
        }
    }
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false instead of an
    // exception.
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "content-check: no content folder at '" << folder.string() << "'\n";
        return kUsageError;
    }
    if (checkOnly && !format) {
        err << "content-check: --check goes with --format\n" << kUsage;
        return kUsageError;
    }
    // Returns before the content check, so --strict and --complete are accepted with --format but
    // change nothing.
    if (format) return formatFolder(folder, checkOnly ? FormatMode::Check : FormatMode::Write, out);
    const engine::FolderCheck check = engine::checkContentFolder(folder, checked);
    for (const engine::ContentProblem& p : check.problems) {
        out << levelWord(p.level) << p.text() << '\n';
    }
    const int errors = check.errors(), warnings = check.warnings(), notices = check.notices();
    out << "content-check: " << check.filesRead << plural(check.filesRead, " file, ", " files, ") << errors
        << plural(errors, " error, ", " errors, ") << warnings
        << plural(warnings, " warning, ", " warnings, ") << notices << plural(notices, " notice", " notices")
        << " in " << folder.string() << '\n';
    // The || binds tighter than the ?:. With no errors and 2 warnings the result is 0, or 1 with
    // --strict; notices never change it.
    return errors > 0 || (strict && warnings > 0) ? kContentErrors : kClean;
}

}  // namespace content_check
