// A drawn frame (logic and the software renderer) of each panel of every authored kind of stage and of its
// eating view, as a child meets it: the stage reached from the launch, the walkthrough played up to that
// panel, the panel at rest with its pictures cached. The panels are the tour's: a panel ends at the press
// that moves on.
#include <optional>
#include <string>

#include "bench/game_content.h"
#include "bench/stage_panels.h"
#include "engine/input/find_by_name.h"
#include "tools/autoplay/panels.h"
#include "tools/autoplay/play.h"
#include "tools/autoplay/session.h"
#include "tools/autoplay/steps.h"
#include "tools/autoplay/walkthrough.h"

namespace bench {

struct StagePanelFrames::Kind {
    autoplay::KindValue value;
    std::string walkthrough;  // content-relative, for the lines a stuck walk names
    std::vector<std::vector<app::ScriptStep>> panels;

    // The last entry of `panels` is played in the eating view.
    bool eatingAt(std::size_t stop) const { return stop + 1 == panels.size(); }
};

// One game on a store of its own, at the start of panel `reached` of one stage, or stuck with `problem`.
struct StagePanelFrames::Walk {
    explicit Walk(const Kind& kind) : value(kind.value.value) {
        autoplay::openDayOf(prefs, value);
        session = std::make_unique<autoplay::Session>(CC_BENCH_CONTENT_DIR, prefs, false, true);
        if (session->problem()) {
            problem = *session->problem();
            return;
        }
        steps = std::make_unique<autoplay::Steps>(session->scene(), [this] { return session->frame(); });
        autoplay::enterStage(*steps, value);
        settle();
    }

    // Plays the rest of panel `reached`, up to and with the press that moves on, and lets the next settle.
    void playOn(const Kind& kind) {
        if (!autoplay::playWalkthrough(*steps, kind.panels[reached], kind.walkthrough)) {
            problem = steps->stuckMessage();
            return;
        }
        ++reached;
        settle();
    }

    // The panel's slide and entrance played out; an advert its button brought up closed, as a child closes
    // it, and the panel let settle again.
    void settle() {
        steps->wait(autoplay::kPanelSettle);
        const int closed = steps->advertsClosed();
        steps->run("close an advert that is up", [] { return std::optional<std::string>(); });
        if (steps->advertsClosed() > closed) steps->wait(autoplay::kPanelSettle);
        if (steps->stuck()) problem = steps->stuckMessage();
    }

    engine::PreferenceStore prefs{engine::PreferenceStore::MemoryOnly{}};
    game::GameScene value;
    std::unique_ptr<autoplay::Session> session;
    std::unique_ptr<autoplay::Steps> steps;
    std::size_t reached = 0;
    std::string problem;
};

StagePanelFrames::StagePanelFrames() = default;
StagePanelFrames::~StagePanelFrames() = default;

void StagePanelFrames::registerAll() {
    engine::PreferenceStore prefs{engine::PreferenceStore::MemoryOnly{}};
    autoplay::Session session(CC_BENCH_CONTENT_DIR, prefs, false);
    std::string problem = session.problem().value_or("");
    if (problem.empty()) {
        for (const autoplay::KindValue& value : autoplay::oneValuePerKind(session)) {
            const autoplay::Recipe recipe = autoplay::recipeFor(session, value.value, std::nullopt);
            kinds_.push_back(
                std::make_unique<Kind>(Kind{value, recipe.path, autoplay::panelsOf(recipe.steps)}));
        }
        if (kinds_.empty()) problem = "the content has no stage with a walkthrough";
    }
    if (!problem.empty()) {
        benchmark::RegisterBenchmark("BM_StagePanelFrame", [problem](benchmark::State& state) {
            state.SkipWithError(problem.c_str());
        });
        return;
    }
    for (const std::unique_ptr<Kind>& kind : kinds_) {
        for (std::size_t stop = 0; stop < kind->panels.size(); ++stop) {
            const std::string name =
                std::string("BM_StagePanelFrame/") + game::gameSceneName(kind->value.value) +
                (kind->eatingAt(stop) ? "/eating" : "/panel:" + std::to_string(stop + 1));
            benchmark::RegisterBenchmark(name.c_str(), [this, of = kind.get(),
                                                        stop](benchmark::State& state) {
                frame(state, *of, stop);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

void StagePanelFrames::frame(benchmark::State& state, const Kind& kind, std::size_t stop) {
    if (!walk_ || walk_->value != kind.value.value || walk_->reached > stop) {
        walk_.reset();  // one game at a time
        walk_ = std::make_unique<Walk>(kind);
    }
    while (walk_->problem.empty() && walk_->reached < stop) walk_->playOn(kind);
    if (!walk_->problem.empty()) return state.SkipWithError(walk_->problem.c_str());

    // The walkthrough and the stage must agree on where the eating view is.
    const bool eating = engine::findActiveByName(walk_->session->scene(), "eating", nullptr) != nullptr;
    if (eating != kind.eatingAt(stop)) {
        const std::string after = stop == 0 ? "at the stage's start"
                                            : "after " + kind.walkthrough + " line " +
                                                  std::to_string(kind.panels[stop - 1].back().line) + " (" +
                                                  kind.panels[stop - 1].back().text + ")";
        const std::string why = after + (eating ? ": the eating view is showing, not a panel"
                                                : ": the eating view is not showing");
        return state.SkipWithError(why.c_str());
    }
    for (int i = 0; i < 3; ++i) walk_->session->frame();  // pictures cached
    for (auto _ : state) walk_->session->frame();
    countDrawn(state, walk_->session->renderer());
    state.SetLabel(kind.value.kind);
}

}  // namespace bench
