#pragma once
// A problem found in content: which file, where in it (a JSON path such as
// "$.template.children[2].components[0].picture"), and what was expected against what was found.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// A notice is worth reading but does not make content wrong; a warning is content that loads and runs but
// that a child will likely stumble on (a drop target too small to hit); an error makes content wrong.
enum class ProblemLevel { Notice, Warning, Error };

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

// Where a node sits below its tree's root, for messages: "part4/NextButton" ("" for the root).
std::string nodePath(const Node& node);

}  // namespace engine
