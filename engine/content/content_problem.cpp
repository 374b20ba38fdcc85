/*
 * Turns content problems into log lines and list entries, counts them by level, and builds the
 * node paths that messages quote.
 */
#include "engine/content/content_problem.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

std::string ContentProblem::text() const {
    std::string out;
    for (const std::string* part : {&file, &where}) {
        if (part->empty()) continue;
        out += *part;
        out += ": ";
    }
    out += message;
    return out;
}

void report(std::vector<ContentProblem>& list, ContentProblem problem) {
    switch (problem.level) {
        case ProblemLevel::Error:
            log::error(problem.text());
            break;
        case ProblemLevel::Warning:
            log::warning(problem.text());
            break;
        case ProblemLevel::Notice:
            log::info(problem.text());
            break;
    }
    // The move comes last because the switch above still reads the problem's level and text.
    list.push_back(std::move(problem));
}

int countProblems(const std::vector<ContentProblem>& list, ProblemLevel level) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [level](const ContentProblem& p) { return p.level == level; }));
}

std::string nodePath(const Node& node) {
    std::string path;
    // The loop stops at the node without a parent before adding its name, so a grandchild "b"
    // under "a" gives "a/b" and the root gives "".
    for (const Node* n = &node; n->parent(); n = n->parent())
        path = n->name() + (path.empty() ? "" : "/") + path;
    return path;
}

}  // namespace engine
