#pragma once
// A drawn frame of every panel of every kind of stage and of its eating view, registered from the content:
// one calendar value of each kind, played from the launch by its walkthrough, and timed at the start of each
// panel once the panel has come to rest and its pictures are cached.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace bench {

class StagePanelFrames {
public:
    StagePanelFrames();
    ~StagePanelFrames();
    StagePanelFrames(const StagePanelFrames&) = delete;
    StagePanelFrames& operator=(const StagePanelFrames&) = delete;

    // Loads the content once and registers BM_StagePanelFrame/<VALUE>/panel:<n> for each panel and
    // BM_StagePanelFrame/<VALUE>/eating; content that does not load registers one benchmark that says why.
    void registerAll();

private:
    struct Kind;
    struct Walk;
    void frame(benchmark::State& state, const Kind& kind, std::size_t stop);

    std::vector<std::unique_ptr<Kind>> kinds_;
    // The stage played so far: the benchmarks of one kind run in panel order, each going on from where the
    // one before stopped, so a whole run plays each walkthrough once.
    std::unique_ptr<Walk> walk_;
};

}  // namespace bench
