#pragma once
// Checks over content that loaded: what the loader cannot see while building one value at a time.
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/touch_coverage.h"

namespace engine {

// A field a component of `type` (or a type derived from it) cannot do without: a reference that must be
// set, a string that must not be empty, a list or bindings with at least `atLeast` entries (empty slots
// do not count). The game names its own: "every day button list holds 30 buttons".
struct FieldRule {
    std::string type;
    std::string field;
    int atLeast = 1;
};

struct ValidationRules {
    // Component types every template root must carry, by type name. The engine holds no opinion here; the
    // game's check asks for "Canvas", since each of its screens and stages is drawn through one.
    std::vector<std::string> requiredRootComponents;
    // Folders ("kit/") whose files are pieces that screens include, not screens: they are checked like any
    // file but need not carry the required root components.
    std::vector<std::string> pieceFolders;
    // Every asset value names a file that exists under the content root.
    bool assetFilesExist = true;
    // Checked on every component of every loaded tree, the scene's roots included.
    std::vector<FieldRule> requiredFields;
    // Reference lists whose empty entries are slots still waiting for their content (a day's stages not
    // authored yet): all of them are counted in one notice, or one error when `slotsMustBeFilled`.
    std::vector<FieldRule> slotFields;
    bool slotsMustBeFilled = false;
    std::string slotName = "slot";  // what one entry is called in that line
    // Drop targets whose touch area is much smaller than their picture, one warning each; off until the game
    // names its targets. A variant repeats its base's warnings only where it changes them.
    TouchCoverageRule touchCoverage;
};

// Reports (to the log and the returned list) each broken rule, with the file and JSON path at fault.
std::vector<ContentProblem> validateContent(const ContentLoader& loader, const ValidationRules& rules);

}  // namespace engine
