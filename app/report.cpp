/*
 * Turns log lines and preferences into JSON for the run report, and puts the finished report,
 * which run() assembles, on disk.
 */
#include "app/report.h"

#include <fstream>
#include <system_error>

namespace app {

nlohmann::json logToJson(const std::vector<engine::LogLine>& lines) {
    // Starts as an array, so that an empty log is written as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& line : lines)
        out.push_back({{"level", engine::logLevelName(line.level)}, {"text", line.text}});
    return out;
}

nlohmann::json prefsToJson(const engine::PreferenceStore& prefs) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : prefs.entries()) out[key] = value;
    return out;
}

bool writeReport(const std::filesystem::path& path, const nlohmann::json& report) {
    // A target "run.json" is first written as "run.json.part" in the same folder, which keeps the
    // rename within one file system.
    const std::filesystem::path temp = path.string() + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in a log line must not lose the whole report.
        file << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!file) {
            engine::log::error("report: cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::log::error("report: cannot move " + temp.string() + " to " + path.string() + ": " +
                           ec.message());
        return false;
    }
    return true;
}

}  // namespace app
