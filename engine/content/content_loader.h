#pragma once
// Content loading: the scene file and templates (screens, stages) from JSON under the content root.
//
//   scene     {"format": 1, "rules": {...}, "roots": [node, ...]}    built into the live scene
//   template  {"format": 1, "rules": {...}, "template": node}        kept in scene.templates() by root name
//   variant   {"format": 1, "variant": {"base": "stages/burger.json", "name": "...", "patches": [...]}}
//             a copy of another template plus a few patches (see variant_patches.h); "#id" in a variant
//             names the base's node of that id
//
// A node: {"name", "id" (unique in its file, no '#' or '/'), "tag", "active", "rect": {"pos": [x, y(, z)],
// "rotation": z or [x, y, z] (degrees), "scale": s or [x, y(, z)], "size": [w, h], "pivot": [px, py]},
// "components": [{"type": "Image", "enabled": true, "<field>": value, ...}], "children": [node, ...]}.
// Size or pivot gives the node a layout rectangle. Field values follow their FieldKind: true/false,
// integers (enums by code), numbers, strings, arrays for vectors, "#rrggbb(aa)" or [r, g, b(, a)] for
// colours, "#id" for a node or the first component of the field's type on it ("#id/child/grandchild" for
// the node at that path of exact names below it), a template's content path for its root, a rule entry
// (below), arrays of those (null for an empty slot), and [{"target": "#id", "method": "Type.Method"}] for
// bindings.
//
// Includes. A node anywhere in a tree may be
//   {"include": "kit/friend.json", "name": "Baby", "id": "baby", "tag": ..., "active": false,
//    "rect": {"pos": [120, -40]}, "components": [...], "children": [...], "patches": [...]}
// a copy of the root of that template or variant (built once, copied per use: its pictures are the same
// paths, drawn once per size). The other keys are optional and go over the copy: name, id (an id of the
// including file), tag and active replace; rect is merged key by key (pos only moves it, size only resizes
// it); components are added after the copy's own, children after its children; patches (as in variants,
// node paths from the copy's root) apply last, once the whole including file is built, so they may name any
// of its ids, and "#id/path" references see the names they gave. The included file's ids stay behind (two
// copies of one piece never clash): the includer reaches inside by "#id/path" from the include's id, and
// "#id" in an include's patches and added components means the including file's ids. References inside the
// included file point into each copy, lists and bindings too. Includes nest. A missing or refused path, a
// file that includes itself (directly or through others), a patch or a "#id/path" that matches nothing are
// errors. content-check may let folders of such pieces go without the screens' root components
// (ValidationRules::pieceFolders).
//
// Rules and their entries. A scene or template file may declare rules that make a template out of a base
// and one number, once:
//   "rules": {"day": {"field": "day{day}", "cases": [
//       {"from": 1, "to": 29, "patches": [{"node": "**/NextButton", "rename": "NextButtond{day}"}, ...]},
//       {"from": 30, "to": 30}]}}
// Then, in any list of template references of that file, an entry {"base": "stages/burger.json", "day": 3,
// "name": "D3BURGER"} stands for a copy of the base with its case's patches applied, "{day}" in their
// strings replaced by 3 ("#id" in them names the base's ids, as in a variant); a case without patches is
// the base as it is. The entry must sit in the field the rule names ("day3", when "field" is given) and its
// number must fall in a case. The copy is named by the entry's "name", or else
// "<base root name>@<field>[<slot>]"; alike entries share one copy. Problems in the patches are reported at
// the rule, naming the entry.
// A named entry is built on its first use, not at load (a child plays one stage of the calendar at a time):
// its root is among the templates from the load on, under its name, so references to it resolve as usual,
// and the base is read and copied the first time anything clones the root or looks inside it
// (Node::deferBuild). What can be checked without the base is still reported at load (the entry itself,
// a base path refused or missing, a name taken); problems of the base and the patches are reported when
// it is built, worded as at load, and a failed build leaves an empty root that instantiate refuses. The
// loader may be gone by then. EntryBuilds::AtLoad, or buildAll(), builds them all now (content-check).
// With FileBuilds::OnFirstUse (the game's start) a template file that a field names waits the same way: its
// root is registered under the name the file gives it, read from the file without building it, and the
// file is built when the root is first cloned or looked into. A file that holds an include, gives no plain
// name, or whose name is taken is built at load as before.
//
// A file is built in two passes, nodes first and references after, so a node may refer to a later one.
// Problems never stop the load: each is reported once (engine log and problems()) as
// "<file>: <JSON path>: <expected, found>" and the rest of the file is still built, so one run shows
// everything that is wrong.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content_problem.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

enum class ContentKind { Missing, Scene, Template, Variant, Other };

// When the templates of rule entries are built: the first time each is needed, or during the load.
enum class EntryBuilds { OnFirstUse, AtLoad };
// When the template files that fields name are built.
enum class FileBuilds { AtLoad, OnFirstUse };

// A string of an asset field as the content wrote it, for the check that the file exists.
struct AssetUse {
    std::string where;  // JSON path of the value
    std::string path;   // content path of the file it names
};

// Where a component of a file's tree came from: the JSON path it was written at in that file, or, for a copy
// of another file's tree (a variant's base), the component it copies, whose own file tells where.
struct ComponentSite {
    std::string where;                  // "$.template.children[2].components[0]"
    const Component* copyOf = nullptr;  // the original, for a copy
};

// What the loader knows of one file it read, or of the template a rule entry made (then `generated`, `path`
// the file of the entry and `rootWhere` the entry's JSON path).
struct LoadedFile {
    std::string path;  // content path, normalised ("stages/burger.json")
    ContentKind kind = ContentKind::Missing;
    bool failed = false;                          // nothing usable came out of it
    bool generated = false;                       // made by a rule entry, not read from a file of its own
    std::string base;                             // the template a variant or an entry copies
    Ref<Node> root;                               // the template's root (templates and variants)
    std::vector<Ref<Node>> roots;                 // a scene file's roots, wherever they went
    std::string rootWhere;                        // "$.template", "$.variant" or the entry's JSON path
    std::vector<AssetUse> assets;                 // every non-empty asset value the file sets
    std::unordered_map<std::string, Handle> ids;  // "#id" (without '#') → node of this file's tree
    std::unordered_map<const Component*, ComponentSite> componentSites;  // for problems found after loading
};

class ContentLoader {
public:
    explicit ContentLoader(Scene& scene, EntryBuilds entries = EntryBuilds::OnFirstUse,
                           FileBuilds files = FileBuilds::AtLoad);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Builds the scene file's roots and adds them to the scene, references resolved before any hook runs.
    // Roots that could be built are added even when some of the file is wrong; returns false when the load
    // reported any error.
    bool loadScene(std::string_view contentPath = "scene.json");
    // The same roots, resolved but not added to any scene (checks build content without running it).
    std::vector<std::unique_ptr<Node>> readScene(std::string_view contentPath = "scene.json");

    // loadScene in two steps, so the caller can finish what the roots' hooks need (the preference store,
    // the sound device) while the content is read.
    struct SceneRead {
        std::vector<std::unique_ptr<Node>> roots;
        bool failed = true;
        int errorsBefore = 0;
    };
    SceneRead readSceneToAdd(std::string_view contentPath = "scene.json");
    // Adds the roots (their hooks run now); true when neither step reported an error.
    bool addScene(SceneRead read);

    // Loads a template or variant file once and returns its root; later calls return the same root.
    // Null when the file cannot be read, is not a template, or is not valid JSON.
    Node* loadTemplate(std::string_view contentPath);

    // Loads a file of any kind (templates and variants as loadTemplate, a scene detached) and says which it
    // was. A JSON file of another kind (a clip) is left alone as ContentKind::Other.
    ContentKind loadFile(std::string_view contentPath);

    // Builds now every rule entry and template file still waiting for its first use, reporting their
    // problems; false when any was reported.
    bool buildAll();

    // Problems of entries built after the loader is gone go to the engine log alone.
    const std::vector<ContentProblem>& problems() const;
    int errorCount() const;
    // Every file read so far, in the order loading began, and the templates rule entries made.
    std::vector<const LoadedFile*> files() const;

    Scene& scene() { return scene_; }

private:
    class Impl;
    template <class F>
    auto guarded(std::string_view contentPath, F&& load) -> decltype(load());

    Scene& scene_;
    std::shared_ptr<Impl> impl_;  // shared with the entries waiting to be built
};

}  // namespace engine
