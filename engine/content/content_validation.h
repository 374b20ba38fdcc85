#pragma once
// Checks over content that loaded: what the loader cannot see while building one value at a time.
//
// What each field needs (required, at least K entries, a range) is declared once, beside the field in its
// type's reflection list (engine/core/reflection.h); every component of every loaded tree is checked
// against its type's declarations. The rules below add what no single field can say.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/touch_coverage.h"

namespace engine {

// Checks one kind of file that components name (a picture, a clip, a sound), chosen by the file's
// extension. Given the content path of a file that exists, returns one sentence saying what is wrong with
// it ("clip 'art/x.json': tracks[0]: ...") or an empty string. Each file is checked once per validation.
struct AssetCheck {
    std::string extension;  // ".svg", lower case
    std::function<std::string(const std::string& contentPath)> fault;
};

// A list field of a component type whose empty entries are slots still waiting for their content.
struct SlotField {
    std::string type;
    std::string field;
};

struct ValidationRules {
    // Component types every template root must carry, by type name. The engine holds no opinion here; the
    // game's check asks for "Canvas", since each of its screens and stages is drawn through one.
    std::vector<std::string> requiredRootComponents;
    // Component types the scene file must carry somewhere in its roots (the game's long-lived services):
    // without them the game starts on nothing.
    std::vector<std::string> requiredSceneComponents;
    // Folders ("kit/") whose files are pieces that screens include, not screens: they are checked like any
    // file but need not carry the required root components.
    std::vector<std::string> pieceFolders;
    // Every asset value names a file that exists under the content root.
    bool assetFilesExist = true;
    // Run on every file an asset value names, after it is found to exist.
    std::vector<AssetCheck> assetChecks;

    // Reference lists whose empty entries are slots still waiting for their content (a day's stages not
    // authored yet): one line per list that has any, naming each empty slot, and one line with the total;
    // notices, or errors when `slotsMustBeFilled`.
    std::vector<SlotField> slotFields;
    bool slotsMustBeFilled = false;
    std::string slotName = "slot";  // what one entry is called in those lines
    // The name of a slot shown beside its index ("D2PIZZA" for day2 slot 2); null or empty for none.
    std::function<std::string(const std::string& field, int index)> slotLabel;
    // Said of a list none of whose slots is filled ("no playable dish, which blocks the calendar").
    std::string noSlotFilled;
    // Drop targets whose touch area is much smaller than their picture, one warning each; off until the game
    // names its targets. A variant repeats its base's warnings only where it changes them.
    TouchCoverageRule touchCoverage;
    // Further checks of each template's tree (not a variant's copy of its base), given the file, the JSON
    // path of its root and the root; each adds what it finds.
    using TreeCheck = std::function<void(const std::string& file, const std::string& rootWhere,
                                         const Node& root, std::vector<ContentProblem>& out)>;
    std::vector<TreeCheck> treeChecks;
};

// Reports (to the log and the returned list) each broken declaration and rule, with the file and JSON path
// at fault. A fault in a copy of another file's tree (a variant's base) is reported once, in the file that
// holds the original, unless the copy alone has it.
std::vector<ContentProblem> validateContent(const ContentLoader& loader, const ValidationRules& rules);

}  // namespace engine
