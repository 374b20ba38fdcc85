#include "engine/content/content_problem.h"

#include <algorithm>

#include "engine/core/log.h"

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
    if (problem.level == ProblemLevel::Error) {
        log::error(problem.text());
    } else {
        log::info(problem.text());
    }
    list.push_back(std::move(problem));
}

int countProblems(const std::vector<ContentProblem>& list, ProblemLevel level) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [level](const ContentProblem& p) { return p.level == level; }));
}

}  // namespace engine
