// The composite analysis of a five-task job timed without Google Benchmark, so that the same
// source runs natively and as WebAssembly under Node; bench/web_ratio.sh runs both in one go.
// Prints the time of one AnalyseComposite in nanoseconds in the fastest of 40 short rounds: on a
// shared machine a round that nothing else interrupted is the one that measures the code.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_jobs.h"

int main()
{
    kaz::Engine e = kaz::bench::Tasks(5);
    constexpr int kIterations = 20000;
    constexpr int kRounds = 40;
    volatile float sink = 0;
    std::vector<double> ns;
    for (int round = 0; round <= kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kIterations; ++i) {
            kaz::AnalyseComposite(e);
            sink = e.composite.CLI;
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        if (round > 0)  // the first warms up (and, in WebAssembly, lets the engine optimise)
            ns.push_back(took.count() / kIterations);
    }
    if (e.composite.valid != 5 || sink < 0) {
        std::fprintf(stderr, "the job must give a computable CLI over every task\n");
        return 1;
    }
    std::printf("%.2f\n", *std::min_element(ns.begin(), ns.end()));
    return 0;
}
