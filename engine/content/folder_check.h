#pragma once
// The whole-folder check behind the content-check tool: the scene, every template and variant, then the
// validation rules, as one list of problems.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content_validation.h"

namespace engine {

struct FolderCheck {
    std::vector<ContentProblem> problems;
    int filesRead = 0;
    int errors() const { return countProblems(problems, ProblemLevel::Error); }
    int warnings() const { return countProblems(problems, ProblemLevel::Warning); }
    int notices() const { return countProblems(problems, ProblemLevel::Notice); }
};

// Loads `sceneFile` and every .json file under `folder` (in path order) into a scene that never runs, and
// validates what loaded. Component types must be registered beforehand. Lines other code logs meanwhile
// (a copy that failed, say) come back as problems too, each at its own level; nothing is printed. The content
// root is `folder` during the check and restored afterwards.
FolderCheck checkContentFolder(const std::filesystem::path& folder, const ValidationRules& rules,
                               const std::string& sceneFile = "scene.json");

}  // namespace engine
