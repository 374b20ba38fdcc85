#pragma once
// A problem found in content: which file, where in it (a JSON path such as
// "$.template.children[2].components[0].picture"), and what was expected against what was found.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A notice is worth reading but does not make content wrong; an error does.
enum class ProblemLevel { Notice, Error };

struct ContentProblem {
    ProblemLevel level = ProblemLevel::Error;
    std::string file;   // content path, "screens/main_menu.json"
    std::string where;  // JSON path inside the file; empty when the whole file is meant
    std::string message;

    // "<file>: <where>: <message>", the parts that are empty left out.
    std::string text() const;
};

// Adds a problem to `list` and writes it to the engine log as one line.
void report(std::vector<ContentProblem>& list, ContentProblem problem);

int countProblems(const std::vector<ContentProblem>& list, ProblemLevel level);

}  // namespace engine
