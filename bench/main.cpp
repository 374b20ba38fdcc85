// The benchmark program: every *_bench.cpp registers its benchmarks statically, and the stage panels are
// registered here from the content, once the library has read its flags.
#include <benchmark/benchmark.h>

#include "bench/stage_panels.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::StagePanelFrames panels;
    panels.registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
