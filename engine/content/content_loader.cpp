#include "engine/content/content_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/content/component_sites.h"
#include "engine/content/node_builder.h"
#include "engine/content/template_name.h"
#include "engine/content/template_rules.h"
#include "engine/content/variant_patches.h"
#include "engine/core/content_root.h"
#include "engine/core/json_depth.h"

namespace engine {

using content_detail::describe;
using content_detail::element;
using content_detail::EntrySite;
using content_detail::FileBuild;
using content_detail::Json;
using content_detail::member;
using content_detail::NodeBuilder;
using content_detail::TemplateRule;

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;  // far above any real screen; refuses runaway files
constexpr int kMaxNesting = 32;                      // templates referring to templates, this deep at most

std::string normalised(std::string_view contentPath) {
    return fs::path(contentPath).lexically_normal().generic_string();
}

const char* kindWord(ContentKind kind) {
    switch (kind) {
        case ContentKind::Scene:
            return "a scene";
        case ContentKind::Template:
            return "a template";
        case ContentKind::Variant:
            return "a variant";
        default:
            return "neither a scene, a template nor a variant";
    }
}

// Could a patch at `path` land on the root itself? Only a path of nothing but "**" steps (or none) does.
bool reachesRoot(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view step = std::string_view(path).substr(start, slash - start);
        if (!path.empty() && step != "**") return false;
        start = slash + 1;
    }
    return true;
}

// Whether any of `patches` renames the root: then the template's name is only known once they are applied.
bool renamesRoot(const Json& patches) {
    if (!patches.is_array()) return false;
    for (const Json& patch : patches) {
        if (!patch.is_object() || !patch.contains("rename")) continue;
        const auto node = patch.find("node");
        if (node != patch.end() && node->is_string() && reachesRoot(node->get_ref<const std::string&>()))
            return true;
    }
    return false;
}

std::string entryContext(const std::string& where) {
    return " (for the entry at " + where + ")";
}

// Copies of a tree have the same shape, so walking both side by side pairs each node with its copy.
void pairNodes(const Node& original, Node& copy, std::unordered_map<const Node*, Node*>& pairs) {
    pairs[&original] = &copy;
    for (int i = 0; i < original.childCount() && i < copy.childCount(); ++i) {
        pairNodes(*original.child(i), *copy.child(i), pairs);
    }
}

}  // namespace

// Shared by the loader and the rule entries still to be built, so an entry can be built after the loader
// is gone (the scene's templates keep it alive through them).
class ContentLoader::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(Scene& scene, EntryBuilds entryBuilds, FileBuilds fileBuilds)
        : scene_(scene), entryBuilds_(entryBuilds), fileBuilds_(fileBuilds) {}

    std::vector<ContentProblem> problems;
    // Every file read; templates and variants are also found by their normalised path.
    std::vector<std::unique_ptr<LoadedFile>> files;

    LoadedFile* templateAt(std::string_view path, FileBuild* site, const std::string& where);
    ContentKind loadFile(std::string_view path);
    std::vector<std::unique_ptr<Node>> readScene(std::string_view path, bool& failed);
    void buildAll();

private:
    // What building a rule entry on its first use needs, held by its root until then.
    struct DeferredEntry {
        LoadedFile* file = nullptr;      // the entry's own record (generated)
        LoadedFile* siteFile = nullptr;  // the file the entry is written in
        std::string siteContext;
        std::string base;  // the base's path as the entry gives it
        std::optional<Json> patches;
        std::string patchesWhere;
    };

    void error(const std::string& file, const std::string& where, std::string message) {
        report(problems, {ProblemLevel::Error, file, where, std::move(message)});
    }
    LoadedFile& newFile(std::string path);
    std::optional<Json> readDocument(LoadedFile& f);
    ContentKind kindOf(LoadedFile& f, const Json& doc);
    bool checkFormat(LoadedFile& f, const Json& doc);
    void build(LoadedFile& f, const Json& doc);
    // Into `into`, the root registered at load, when the file was left for its first use.
    void buildTemplate(LoadedFile& f, const Json& doc, Node* into = nullptr);
    // The root of the template file at `path`, registered now and built on first use; nothing when the
    // file is to be built now (see FileBuilds).
    std::optional<Handle> deferFile(std::string_view path);
    bool buildFile(LoadedFile& f, Node& root);
    void buildVariant(LoadedFile& f, const Json& doc);
    std::vector<std::unique_ptr<Node>> buildScene(LoadedFile& f, const Json& doc);
    void copyWithPatches(LoadedFile& f, const LoadedFile& base, FileBuild& b, const std::string& name,
                         const Json* patches, const std::string& patchesWhere);
    void fillCopy(LoadedFile& f, const LoadedFile& base, FileBuild& b, Node& into, const Json* patches,
                  const std::string& patchesWhere);
    void keep(LoadedFile& f, std::unique_ptr<Node> root);
    FileBuild fileBuild(LoadedFile& f);
    const Node* includeAt(std::string_view path, FileBuild& site, const std::string& where);
    std::vector<TemplateRule> useRules(FileBuild& b, const Json& doc);
    std::optional<Handle> ruleEntry(FileBuild& site, const std::vector<TemplateRule>& rules,
                                    const Json& entry, const EntrySite& at, const std::string& where);
    // The base of the rule entry at `where`, read now; null, reported, when it cannot serve.
    LoadedFile* entryBase(FileBuild& site, const std::string& base, const std::string& where);
    LoadedFile& newEntry(const FileBuild& site, const std::string& key, const std::string& where,
                         const std::string& base);
    bool deferrable(const content_detail::RuleEntry& e, const std::optional<Json>& patches);
    Handle deferEntry(FileBuild& site, LoadedFile& f, const content_detail::RuleEntry& e,
                      std::optional<Json> patches);
    bool buildEntry(const DeferredEntry& d, Node& root);

    Scene& scene_;
    const EntryBuilds entryBuilds_;
    const FileBuilds fileBuilds_;
    std::unordered_map<std::string, LoadedFile*> byPath_;
    std::unordered_set<const LoadedFile*> building_;
    std::vector<const LoadedFile*> buildOrder_;  // the files being built, outermost first, for cycle messages
    // Templates made by rule entries, by what they were made from, so a repeated entry shares one.
    std::unordered_map<std::string, LoadedFile*> entries_;
    // The roots of entries left for their first use, for buildAll.
    std::vector<Ref<Node>> deferred_;
    // Base paths an entry may wait with: resolved inside the content folder to a file that is there.
    std::unordered_map<std::string, bool> basesThere_;
    // Templates that could not be registered (their name was taken) still back the references made to them.
    std::vector<std::unique_ptr<Node>> unregistered_;
    // Scene files read by loadFile: built for checking, never run.
    std::vector<std::unique_ptr<Node>> detachedScenes_;
    std::unordered_map<std::string, std::string> assetChecks_;
    int nesting_ = 0;
};

LoadedFile& ContentLoader::Impl::newFile(std::string path) {
    files.push_back(std::make_unique<LoadedFile>());
    files.back()->path = std::move(path);
    return *files.back();
}

FileBuild ContentLoader::Impl::fileBuild(LoadedFile& f) {
    FileBuild b(f, problems, &assetChecks_);
    b.templateRoot = [this, &f](std::string_view path, const std::string& where) -> std::optional<Handle> {
        if (std::optional<Handle> waiting = deferFile(path)) return waiting;
        // The site's own file is named in problems about the reference, not the file it refers to.
        FileBuild site(f, problems, &assetChecks_);
        LoadedFile* target = templateAt(path, &site, where);
        if (!target) return std::nullopt;
        return target->root.handle();
    };
    b.includeRoot = [this, &f](std::string_view path, const std::string& where) -> const Node* {
        FileBuild site(f, problems, &assetChecks_);
        return includeAt(path, site, where);
    };
    return b;
}

const Node* ContentLoader::Impl::includeAt(std::string_view path, FileBuild& site, const std::string& where) {
    std::string why;
    if (!ContentRoot::resolve(path, &why)) {
        site.error(where, "the include \"" + std::string(path) + "\" is refused: " + why);
        return nullptr;
    }
    const std::string key = normalised(path);
    if (auto it = byPath_.find(key); it != byPath_.end() && building_.count(it->second)) {
        // Its tree is not finished, so there is nothing whole to copy.
        if (key == site.file.path) {
            site.error(where, "\"" + key + "\" includes itself");
            return nullptr;
        }
        std::string chain;
        bool inCycle = false;
        for (const LoadedFile* open : buildOrder_) {
            inCycle = inCycle || open == it->second;
            if (inCycle) chain += open->path + " -> ";
        }
        site.error(where, "a cycle of includes: " + chain + key);
        return nullptr;
    }
    LoadedFile* target = templateAt(path, &site, where);
    return target ? target->root.get() : nullptr;
}

std::vector<TemplateRule> ContentLoader::Impl::useRules(FileBuild& b, const Json& doc) {
    std::vector<TemplateRule> rules;
    if (const auto found = doc.find("rules"); found != doc.end()) {
        rules = content_detail::readRules(b, *found, "$.rules");
    }
    return rules;
}

std::optional<Handle> ContentLoader::Impl::ruleEntry(FileBuild& site, const std::vector<TemplateRule>& rules,
                                                     const Json& entry, const EntrySite& at,
                                                     const std::string& where) {
    const std::optional<content_detail::RuleEntry> e =
        content_detail::readEntry(site, rules, entry, at, where);
    if (!e) return std::nullopt;
    const std::string value = std::to_string(e->value);
    std::optional<Json> patches;
    if (e->use->patches) {
        patches = content_detail::substituted(*e->use->patches, "{" + e->rule->key + "}", value);
    }
    const std::string entryKey = '\n' + e->rule->key + '=' + value + '\n';
    if (deferrable(*e, patches)) {
        const std::string key = normalised(e->base) + entryKey + e->name;
        if (auto it = entries_.find(key); it != entries_.end()) return it->second->root.handle();
        LoadedFile& f = newEntry(site, key, where, normalised(e->base));
        return deferEntry(site, f, *e, std::move(patches));
    }
    LoadedFile* baseFile = entryBase(site, e->base, where);
    if (!baseFile) return std::nullopt;
    // Unnamed copies are named by their base and their place, so each is unique and the same every run.
    const std::string name = !e->name.empty()
                                 ? e->name
                                 : baseFile->root->name() + "@" + at.field +
                                       (at.slot >= 0 ? "[" + std::to_string(at.slot) + "]" : std::string());
    const std::string key = baseFile->path + entryKey + name;
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (!it->second->root) return std::nullopt;
        return it->second->root.handle();
    }
    LoadedFile& f = newEntry(site, key, where, baseFile->path);
    FileBuild b = fileBuild(f);
    b.context = entryContext(where);
    copyWithPatches(f, *baseFile, b, name, patches ? &*patches : nullptr, e->use->where);
    return f.root.handle();
}

LoadedFile* ContentLoader::Impl::entryBase(FileBuild& site, const std::string& base,
                                           const std::string& where) {
    const std::string baseWhere = member(where, "base");
    LoadedFile* baseFile = templateAt(base, &site, baseWhere);
    if (baseFile && building_.count(baseFile)) {
        site.error(baseWhere,
                   "the base \"" + base + "\" is still being built: the files depend on each other");
        return nullptr;
    }
    return baseFile;
}

LoadedFile& ContentLoader::Impl::newEntry(const FileBuild& site, const std::string& key,
                                          const std::string& where, const std::string& base) {
    LoadedFile& f = newFile(site.file.path);
    entries_[key] = &f;
    f.kind = ContentKind::Variant;
    f.generated = true;
    f.base = base;
    f.rootWhere = where;
    return f;
}

// An entry waits for its first use when everything it is checked for at load can be told without its
// base: it has a name of its own, still free (an unnamed copy is named by its base's root), its patches
// leave the root's name alone, and its base is a file inside the content folder that has not failed and
// is not being built. Any other entry is built now, so its problems are reported at load as before.
bool ContentLoader::Impl::deferrable(const content_detail::RuleEntry& e, const std::optional<Json>& patches) {
    if (entryBuilds_ != EntryBuilds::OnFirstUse || e.name.empty()) return false;
    if (scene_.templates().find(e.name) || (patches && renamesRoot(*patches))) return false;
    const std::string key = normalised(e.base);
    if (auto it = byPath_.find(key); it != byPath_.end()) {
        return !it->second->failed && it->second->root && !building_.count(it->second);
    }
    auto [there, fresh] = basesThere_.try_emplace(key, false);
    if (fresh) {
        const auto full = ContentRoot::resolve(e.base);
        std::error_code ec;
        there->second = full && fs::is_regular_file(*full, ec);
    }
    return there->second;
}

Handle ContentLoader::Impl::deferEntry(FileBuild& site, LoadedFile& f, const content_detail::RuleEntry& e,
                                       std::optional<Json> patches) {
    auto root = std::make_unique<Node>(e.name);
    Node& node = *root;
    keep(f, std::move(root));  // the name is free: deferrable made sure
    DeferredEntry d{&f, &site.file, site.context, e.base, std::move(patches), e.use->where};
    node.deferBuild(
        [self = shared_from_this(), d = std::move(d)](Node& into) { return self->buildEntry(d, into); });
    deferred_.push_back(&node);
    return node.handle();
}

// The entry's copy made on its first use, its problems reported as they would have been at load.
bool ContentLoader::Impl::buildEntry(const DeferredEntry& d, Node& root) {
    LoadedFile& f = *d.file;
    try {
        FileBuild site(*d.siteFile, problems, &assetChecks_);
        site.context = d.siteContext;
        if (LoadedFile* baseFile = entryBase(site, d.base, f.rootWhere)) {
            FileBuild b = fileBuild(f);
            b.context = entryContext(f.rootWhere);
            fillCopy(f, *baseFile, b, root, d.patches ? &*d.patches : nullptr, d.patchesWhere);
            return true;
        }
    } catch (const std::exception& e) {
        report(problems,
               {ProblemLevel::Error, f.path, f.rootWhere, std::string("building stopped: ") + e.what()});
    }
    f.failed = true;
    return false;
}

std::optional<Handle> ContentLoader::Impl::deferFile(std::string_view path) {
    if (fileBuilds_ != FileBuilds::OnFirstUse) return std::nullopt;
    const auto full = ContentRoot::resolve(path);
    const std::string key = normalised(path);
    if (!full || byPath_.count(key)) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*full, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    // An include's copy is made at build time with its ids and patches: such a file is built now.
    if (text.find("\"include\"") != std::string::npos) return std::nullopt;
    const std::optional<std::string> name = content_detail::templateRootName(text);
    if (!name || name->empty() || scene_.templates().find(*name)) return std::nullopt;
    LoadedFile& f = newFile(key);
    byPath_[key] = &f;
    f.kind = ContentKind::Template;
    f.rootWhere = "$.template";
    auto root = std::make_unique<Node>(*name);
    Node& node = *root;
    keep(f, std::move(root));
    node.deferBuild(
        [self = shared_from_this(), file = &f](Node& into) { return self->buildFile(*file, into); });
    deferred_.push_back(&node);
    return node.handle();
}

// The file left for its first use, built into its root, its problems reported as they would have been at
// load.
bool ContentLoader::Impl::buildFile(LoadedFile& f, Node& root) {
    try {
        if (const std::optional<Json> doc = readDocument(f)) {
            const ContentKind kind = kindOf(f, *doc);
            if (kind == ContentKind::Template) {
                if (checkFormat(f, *doc)) {
                    building_.insert(&f);
                    buildOrder_.push_back(&f);
                    buildTemplate(f, *doc, &root);
                    buildOrder_.pop_back();
                    building_.erase(&f);
                    if (!f.failed) return true;
                }
            } else if (kind != ContentKind::Missing) {
                error(f.path, "$", std::string("expected a template or a variant, found ") + kindWord(kind));
            }
        }
    } catch (const std::exception& e) {
        report(problems, {ProblemLevel::Error, f.path, "", std::string("building stopped: ") + e.what()});
    }
    f.failed = true;
    return false;
}

void ContentLoader::Impl::buildAll() {
    // By index: a build may read files whose own entries wait too.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        if (const Node* root = deferred_[i].get()) root->ensureBuilt();
    }
    deferred_.clear();
}

std::optional<Json> ContentLoader::Impl::readDocument(LoadedFile& f) {
    std::string why;
    const auto full = ContentRoot::resolve(f.path, &why);
    if (!full) {
        error(f.path, "", "refused: " + why);
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*full, ec)) {
        error(f.path, "", fs::exists(*full, ec) ? "is not a file" : "the file does not exist");
        return std::nullopt;
    }
    if (const auto size = fs::file_size(*full, ec); !ec && size > kMaxFileBytes) {
        error(f.path, "", "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error(f.path, "", "the file cannot be read");
        return std::nullopt;
    }
    const std::string bytes = text.str();
    if (const auto deep = jsonTooDeepAt(bytes)) {
        error(f.path, "",
              "refused: nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at byte " +
                  std::to_string(*deep));
        return std::nullopt;
    }
    try {
        return Json::parse(bytes);
    } catch (const Json::parse_error& e) {
        // nlohmann's text says the line and column; drop its "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        if (const auto tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
        error(f.path, "", "malformed JSON at byte " + std::to_string(e.byte) + ": " + what);
    } catch (const Json::exception& e) {
        error(f.path, "", std::string("malformed JSON: ") + e.what());
    }
    return std::nullopt;
}

ContentKind ContentLoader::Impl::kindOf(LoadedFile& f, const Json& doc) {
    if (!doc.is_object()) return ContentKind::Other;
    ContentKind kind = ContentKind::Other;
    int found = 0;
    for (const auto& [key, k] :
         {std::pair{"roots", ContentKind::Scene}, std::pair{"template", ContentKind::Template},
          std::pair{"variant", ContentKind::Variant}}) {
        if (doc.contains(key)) {
            kind = k;
            ++found;
        }
    }
    if (found > 1) {
        error(f.path, "$",
              "a file holds one of \"roots\", \"template\" or \"variant\", found " + std::to_string(found));
        return ContentKind::Missing;
    }
    return kind;
}

bool ContentLoader::Impl::checkFormat(LoadedFile& f, const Json& doc) {
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<std::int64_t>() != 1) {
        error(f.path, "$.format",
              "expected 1, the format this game reads, found " +
                  (format == doc.end() ? std::string("nothing") : describe(*format)));
        return false;
    }
    for (const auto& [key, unused] : doc.items()) {
        if (key == "rules" && f.kind == ContentKind::Variant) {
            error(f.path, "$.rules", "rules are declared in scene and template files, not in variants");
        } else if (key != "format" && key != "roots" && key != "template" && key != "variant" &&
                   key != "rules") {
            error(f.path, member("$", key), "unknown key \"" + key + "\"");
        }
    }
    return true;
}

void ContentLoader::Impl::keep(LoadedFile& f, std::unique_ptr<Node> root) {
    f.root = root.get();
    const std::string& name = root->name();
    if (name.empty()) {
        unregistered_.push_back(std::move(root));  // its missing name is already reported
        return;
    }
    if (const Node* taken = scene_.templates().find(name)) {
        std::string owner = "elsewhere";
        for (const auto& other : files) {
            if (other.get() != &f && other->root.get() == taken) owner = "by " + other->path;
        }
        error(f.path, f.rootWhere + ".name", "a template named '" + name + "' is already loaded " + owner);
        unregistered_.push_back(std::move(root));
        return;
    }
    scene_.templates().add(std::move(root));
}

void ContentLoader::Impl::buildTemplate(LoadedFile& f, const Json& doc, Node* into) {
    FileBuild b = fileBuild(f);
    const std::vector<TemplateRule> rules = useRules(b, doc);
    if (!rules.empty()) {
        b.ruleEntry = [this, &b, &rules](const Json& entry, const EntrySite& at, const std::string& where) {
            return ruleEntry(b, rules, entry, at, where);
        };
    }
    NodeBuilder builder(b);
    f.rootWhere = "$.template";
    if (into) {
        const std::string registered = into->name();
        if (!builder.buildInto(*into, doc["template"], f.rootWhere)) {
            f.failed = true;
            return;
        }
        builder.resolveReferences();
        // The templates know it by the name read at load: a file edited since keeps that name for this run.
        if (into->name() != registered) into->setName(registered);
        return;
    }
    std::unique_ptr<Node> root = builder.build(doc["template"], f.rootWhere);
    if (!root) {
        f.failed = true;
        return;
    }
    // Known before its references resolve, so a file that refers back to this one finds its root.
    f.root = root.get();
    builder.resolveReferences();
    keep(f, std::move(root));
}

void ContentLoader::Impl::buildVariant(LoadedFile& f, const Json& doc) {
    f.rootWhere = "$.variant";
    const Json& v = doc["variant"];
    FileBuild b = fileBuild(f);
    if (!v.is_object()) {
        b.error(f.rootWhere, "expected {\"base\": ..., \"patches\": [...]}, found " + describe(v));
        f.failed = true;
        return;
    }
    for (const auto& [key, unused] : v.items()) {
        if (key != "base" && key != "name" && key != "patches") {
            b.error(member(f.rootWhere, key), "unknown variant key \"" + key + "\" (base, name, patches)");
        }
    }
    const auto base = v.find("base");
    const std::string baseWhere = member(f.rootWhere, "base");
    if (base == v.end() || !base->is_string()) {
        b.error(baseWhere, "expected the base template's path, found " +
                               (base == v.end() ? std::string("nothing") : describe(*base)));
        f.failed = true;
        return;
    }
    LoadedFile* baseFile = templateAt(base->get_ref<const std::string&>(), &b, baseWhere);
    if (baseFile && building_.count(baseFile)) {
        b.error(baseWhere,
                "the base " + describe(*base) + " is still being built: the files depend on each other");
        baseFile = nullptr;
    }
    if (!baseFile) {
        f.failed = true;
        return;
    }
    f.base = baseFile->path;
    std::string name;
    if (const auto given = v.find("name"); given != v.end()) {
        if (given->is_string() && !given->get_ref<const std::string&>().empty()) {
            name = given->get<std::string>();
        } else {
            b.error(member(f.rootWhere, "name"), "expected the variant's name, found " + describe(*given));
        }
    }
    const auto patches = v.find("patches");
    copyWithPatches(f, *baseFile, b, name, patches == v.end() ? nullptr : &*patches,
                    member(f.rootWhere, "patches"));
}

// A copy of `base`'s root, renamed when `name` is given, with the patches applied, kept as `f`'s template.
void ContentLoader::Impl::copyWithPatches(LoadedFile& f, const LoadedFile& base, FileBuild& b,
                                          const std::string& name, const Json* patches,
                                          const std::string& patchesWhere) {
    auto copy = std::make_unique<Node>(name.empty() ? base.root->name() : name);
    f.root = copy.get();
    fillCopy(f, base, b, *copy, patches, patchesWhere);
    keep(f, std::move(copy));
}

// Makes `into` (named already) a copy of `base`'s root with the patches applied, as `f`'s tree.
void ContentLoader::Impl::fillCopy(LoadedFile& f, const LoadedFile& base, FileBuild& b, Node& into,
                                   const Json* patches, const std::string& patchesWhere) {
    cloneTreeInto(*base.root.get(), into);
    // "#id" in the patches names the base's node by its id, which now means that node's copy.
    std::unordered_map<const Node*, Node*> pairs;
    pairNodes(*base.root.get(), into, pairs);
    content_detail::recordCopies(f, *base.root.get(), into);
    for (const auto& [id, handle] : base.ids) {
        const auto* node = dynamic_cast<const Node*>(Object::resolve(handle));
        if (auto it = pairs.find(node); node && it != pairs.end()) f.ids[id] = it->second->handle();
    }
    if (patches) content_detail::applyPatches(b, into, *patches, patchesWhere);
}

std::vector<std::unique_ptr<Node>> ContentLoader::Impl::buildScene(LoadedFile& f, const Json& doc) {
    std::vector<std::unique_ptr<Node>> roots;
    const Json& list = doc["roots"];
    if (!list.is_array()) {
        error(f.path, "$.roots", "expected an array of nodes, found " + describe(list));
        f.failed = true;
        return roots;
    }
    FileBuild b = fileBuild(f);
    const std::vector<TemplateRule> rules = useRules(b, doc);
    if (!rules.empty()) {
        b.ruleEntry = [this, &b, &rules](const Json& entry, const EntrySite& at, const std::string& where) {
            return ruleEntry(b, rules, entry, at, where);
        };
    }
    NodeBuilder builder(b);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto root = builder.build(list[i], element("$.roots", i))) {
            f.roots.push_back(root.get());
            roots.push_back(std::move(root));
        }
    }
    builder.resolveReferences();
    return roots;
}

void ContentLoader::Impl::build(LoadedFile& f, const Json& doc) {
    building_.insert(&f);
    buildOrder_.push_back(&f);
    ++nesting_;
    if (f.kind == ContentKind::Template) buildTemplate(f, doc);
    if (f.kind == ContentKind::Variant) buildVariant(f, doc);
    --nesting_;
    buildOrder_.pop_back();
    building_.erase(&f);
}

LoadedFile* ContentLoader::Impl::templateAt(std::string_view path, FileBuild* site,
                                            const std::string& where) {
    auto refuse = [&](const std::string& message) -> LoadedFile* {
        if (site) {
            site->error(where, message);
        } else {
            error(std::string(path), "", message);
        }
        return nullptr;
    };
    std::string why;
    if (!ContentRoot::resolve(path, &why)) {
        return refuse("the template path \"" + std::string(path) + "\" is refused: " + why);
    }
    const std::string key = normalised(path);
    LoadedFile* f = nullptr;
    if (auto it = byPath_.find(key); it != byPath_.end()) {
        f = it->second;
        if (!f->root && building_.count(f)) return refuse("template \"" + key + "\" is its own base");
    } else if (nesting_ >= kMaxNesting) {
        return refuse("templates refer to each other more than " + std::to_string(kMaxNesting) +
                      " files deep");
    } else {
        f = &newFile(key);
        if (const std::optional<Json> doc = readDocument(*f)) {
            f->kind = kindOf(*f, *doc);
            if (f->kind == ContentKind::Template || f->kind == ContentKind::Variant) {
                byPath_[key] = f;
                if (checkFormat(*f, *doc)) build(*f, *doc);
            } else if (f->kind != ContentKind::Missing) {
                error(f->path, "$",
                      std::string("expected a template or a variant, found ") + kindWord(f->kind));
            }
        }
        byPath_[key] = f;  // a file that failed is not read again for every reference to it
    }
    if (f->failed || !f->root) {
        f->failed = true;
        return site ? refuse("template \"" + key + "\" did not load") : nullptr;
    }
    return f;
}

std::vector<std::unique_ptr<Node>> ContentLoader::Impl::readScene(std::string_view path, bool& failed) {
    LoadedFile& f = newFile(normalised(path));
    std::vector<std::unique_ptr<Node>> roots;
    if (const std::optional<Json> doc = readDocument(f)) {
        f.kind = kindOf(f, *doc);
        if (f.kind == ContentKind::Scene) {
            if (checkFormat(f, *doc)) roots = buildScene(f, *doc);
        } else if (f.kind != ContentKind::Missing) {
            error(f.path, "$", std::string("expected a scene {\"roots\": [...]}, found ") + kindWord(f.kind));
        }
    }
    if (f.kind != ContentKind::Scene) f.failed = true;
    failed = f.failed;
    return roots;
}

ContentKind ContentLoader::Impl::loadFile(std::string_view path) {
    std::string why;
    if (!ContentRoot::resolve(path, &why)) {
        error(std::string(path), "", "refused: " + why);
        return ContentKind::Missing;
    }
    const std::string key = normalised(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second->kind;
    LoadedFile& f = newFile(key);
    const std::optional<Json> doc = readDocument(f);
    if (doc) f.kind = kindOf(f, *doc);
    switch (f.kind) {
        case ContentKind::Template:
        case ContentKind::Variant:
            byPath_[key] = &f;  // later references share this load
            if (checkFormat(f, *doc)) build(f, *doc);
            if (!f.root) f.failed = true;
            break;
        case ContentKind::Scene:
            if (checkFormat(f, *doc)) {
                for (auto& root : buildScene(f, *doc)) detachedScenes_.push_back(std::move(root));
            } else {
                f.failed = true;
            }
            break;
        case ContentKind::Other:  // a clip, a recipe list: the folder check says what becomes of it
            break;
        case ContentKind::Missing:
            f.failed = true;
            break;
    }
    return f.kind;
}

ContentLoader::ContentLoader(Scene& scene, EntryBuilds entries, FileBuilds files)
    : scene_(scene), impl_(std::make_shared<Impl>(scene, entries, files)) {}

ContentLoader::~ContentLoader() = default;

// Content must never stop the game: anything thrown while loading (out of memory, a library surprise) is
// one more problem, and the load gives back what it had.
template <class F>
auto ContentLoader::guarded(std::string_view contentPath, F&& load) -> decltype(load()) {
    try {
        return load();
    } catch (const std::exception& e) {
        report(impl_->problems, {ProblemLevel::Error, std::string(contentPath), "",
                                 std::string("loading stopped: ") + e.what()});
    }
    return {};
}

bool ContentLoader::loadScene(std::string_view contentPath) {
    return addScene(readSceneToAdd(contentPath));
}

ContentLoader::SceneRead ContentLoader::readSceneToAdd(std::string_view contentPath) {
    SceneRead read;
    read.errorsBefore = errorCount();
    read.roots = guarded(contentPath, [&] { return impl_->readScene(contentPath, read.failed); });
    return read;
}

bool ContentLoader::addScene(SceneRead read) {
    // Added only now: every reference is in place before the first hook runs.
    for (auto& root : read.roots) scene_.addRoot(std::move(root));
    return !read.failed && errorCount() == read.errorsBefore;
}

std::vector<std::unique_ptr<Node>> ContentLoader::readScene(std::string_view contentPath) {
    bool failed = false;
    return guarded(contentPath, [&] { return impl_->readScene(contentPath, failed); });
}

Node* ContentLoader::loadTemplate(std::string_view contentPath) {
    return guarded(contentPath, [&]() -> Node* {
        LoadedFile* f = impl_->templateAt(contentPath, nullptr, "");
        return f ? f->root.get() : nullptr;
    });
}

ContentKind ContentLoader::loadFile(std::string_view contentPath) {
    return guarded(contentPath, [&] { return impl_->loadFile(contentPath); });
}

bool ContentLoader::buildAll() {
    const int before = errorCount();
    impl_->buildAll();  // each build reports what it throws
    return errorCount() == before;
}

const std::vector<ContentProblem>& ContentLoader::problems() const {
    return impl_->problems;
}

int ContentLoader::errorCount() const {
    return countProblems(impl_->problems, ProblemLevel::Error);
}

std::vector<const LoadedFile*> ContentLoader::files() const {
    std::vector<const LoadedFile*> out;
    for (const auto& f : impl_->files) out.push_back(f.get());
    return out;
}

}  // namespace engine
