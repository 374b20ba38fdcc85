#pragma once
// The --report file: what a run did, as JSON, for tests, tools and people checking a change.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace app {

nlohmann::json logToJson(const std::vector<engine::LogLine>& lines);
nlohmann::json prefsToJson(const engine::PreferenceStore& prefs);

// Written next to the target and renamed over it, so a reader never sees half a report. Returns false
// (with a log line) when the file cannot be written.
bool writeReport(const std::filesystem::path& path, const nlohmann::json& report);

}  // namespace app
