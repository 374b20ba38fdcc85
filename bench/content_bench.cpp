// How long content takes to load: one large stage template, a day's variant of it, and the whole-folder
// check over a stage with thirty day variants. Files are generated into a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/folder_check.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "tools/content_check/known_types.h"

namespace {

namespace fs = std::filesystem;

// Stands in for a stage script: a list of its pieces and a method the buttons call.
class StageScript : public engine::ComponentOf<StageScript> {
public:
    static constexpr const char* kTypeName = "StageScript";
    static void reflect(engine::TypeBuilder<StageScript>& t) {
        t.field("pieces", &StageScript::pieces).method("OnPiece", &StageScript::OnPiece);
    }
    std::vector<engine::Ref<engine::Node>> pieces;
    void OnPiece() {}
};

// A stage of `parts` panels of `pieces` pieces each: an image (piece i has the same picture in every
// panel), a button bound to the stage root, and a list on the root naming every piece (the shape of the
// game's biggest stages).
std::string stage(int parts, int pieces) {
    std::string children, list;
    for (int p = 0; p < parts; ++p) {
        std::string inner;
        for (int i = 0; i < pieces; ++i) {
            const std::string id = "p" + std::to_string(p) + "_" + std::to_string(i);
            if (!inner.empty()) inner += ",";
            inner += "{\"name\": \"piece (" + std::to_string(i) + ")\", \"id\": \"" + id + "\"," +
                     R"j("rect": {"pos": [10, 20], "size": [96, 96]}, "components": [
                 {"type": "Image", "picture": "art/piece_)j" +
                     std::to_string(i) + R"j(.svg", "color": "#f7c548"},
                 {"type": "Button", "onClick": [{"target": "#root", "method": "StageScript.OnPiece"}]}]})j";
            list += std::string(list.empty() ? "" : ",") + "\"#" + id + "\"";
        }
        if (!children.empty()) children += ",";
        children += "{\"name\": \"part" + std::to_string(p) + "\", \"children\": [" + inner + "]}";
    }
    return R"j({"format": 1, "template": {"name": "big-stage", "id": "root", "components": [{"type": "Canvas"},
        {"type": "StageScript", "pieces": [)j" +
           list + "]}], \"children\": [" + children + "]}}";
}

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "content-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
        registerContentCheckTypes(engine::TypeRegistry::global());
        engine::TypeRegistry::global().add<StageScript>();
        write("stages/big.json", stage(10, 30));
        for (int i = 0; i < 30; ++i) write("art/piece_" + std::to_string(i) + ".svg", "<svg/>");
        write("scene.json",
              R"({"format": 1, "roots": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
        for (int day = 1; day <= 30; ++day) {
            const std::string d = std::to_string(day);
            write("stages/big_d" + d + ".json",
                  R"j({"format": 1, "variant": {"base": "stages/big.json", "name": "big-d)j" + d +
                      R"j(", "patches": [{"node": "part3/piece (4)", "rename": "NextButtond)j" + d +
                      R"j("}, {"node": "part3/piece (5)", "set": {"type": "Button", "field": "interactable",
                      "value": false}}]}})j");
        }
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void loadOne(benchmark::State& state, const char* file) {
    engine::ContentRoot::set(folder().path);
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::Scene scene;
        engine::ContentLoader loader(scene);
        benchmark::DoNotOptimize(loader.loadTemplate(file));
        if (loader.errorCount() > 0) state.SkipWithError("the generated content has errors");
    }
}

void BM_LoadLargeStage(benchmark::State& state) {
    loadOne(state, "stages/big.json");
}  // 311 nodes
BENCHMARK(BM_LoadLargeStage)->Unit(benchmark::kMillisecond);

void BM_LoadStageAndOneDayVariant(benchmark::State& state) {
    loadOne(state, "stages/big_d3.json");
}
BENCHMARK(BM_LoadStageAndOneDayVariant)->Unit(benchmark::kMillisecond);

void BM_CheckFolderOfThirtyVariants(benchmark::State& state) {
    const engine::ValidationRules rules = contentCheckRules();
    for (auto _ : state) {
        const engine::FolderCheck check = engine::checkContentFolder(folder().path, rules);
        if (check.errors() > 0) state.SkipWithError("the generated content has errors");
    }
}
BENCHMARK(BM_CheckFolderOfThirtyVariants)->Unit(benchmark::kMillisecond);

}  // namespace
