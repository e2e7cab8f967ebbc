// Speed of the core: the composite analysis, the multi-task report, reading a task file and the
// redesign target search.
#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

#include "bench_jobs.h"
#include "engine/analysis.h"
#include "engine/redesign.h"
#include "files/task_file.h"
#include "report/composite_report.h"

namespace {

void BM_AnalyseComposite(benchmark::State& state)
{
    kaz::Engine e = kaz::bench::Tasks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kaz::AnalyseComposite(e);
        benchmark::DoNotOptimize(e.composite.CLI);
    }
    if (e.composite.valid != state.range(0) || e.composite.CLI < 0)
        state.SkipWithError("the fixture must give a computable CLI over every task");
}
BENCHMARK(BM_AnalyseComposite)->Arg(5)->Arg(10);

void BM_BuildCompositeReport(benchmark::State& state)
{
    kaz::Engine e = kaz::bench::Tasks(5);
    kaz::AnalyseComposite(e);
    for (auto _ : state)
        benchmark::DoNotOptimize(kaz::BuildCompositeReport(e));
}
BENCHMARK(BM_BuildCompositeReport);

// What a multi-task refresh costs the core: analysis and the whole report text.
void BM_WholeMultiTaskReport(benchmark::State& state)
{
    kaz::Engine e = kaz::bench::Tasks(5);
    for (auto _ : state) {
        kaz::AnalyseComposite(e);
        benchmark::DoNotOptimize(kaz::BuildCompositeReport(e));
    }
}
BENCHMARK(BM_WholeMultiTaskReport);

void BM_ReadTaskFile(benchmark::State& state)
{
    std::ifstream in(std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    kaz::TaskTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(kaz::ReadTaskFile(bytes, table));
}
BENCHMARK(BM_ReadTaskFile);

// The whole redesign search for one task; it follows every edit, so it must stay well under 1 ms.
// 0: the default task (acceptable as it stands); 1: LI about 1.8, every input searched;
// 2: H1 and H2 beyond 63 cm under significant control, where no single input helps, the
// slowest kind: both V grids are walked to their ends.
void BM_FindRedesignTargets(benchmark::State& state)
{
    kaz::FmTable fm;
    kaz::InitFmTable(fm);
    kaz::TaskRecord task = kaz::DefaultTask();
    if (state.range(0) == 1)
        task.Lav = 16.5f;
    if (state.range(0) == 2)
        task.H1 = task.H2 = 70;
    int found = 0;
    for (auto _ : state) {
        const kaz::RedesignTargets t = kaz::FindRedesignTargets(task, fm, 1.0f);
        found = 0;
        for (const kaz::InputTarget& in : t.inputs)
            found += in.value.has_value();
        benchmark::DoNotOptimize(found);
    }
    if ((state.range(0) == 2) != (found == 0))
        state.SkipWithError("the fixture does not give the intended kind of search");
}
BENCHMARK(BM_FindRedesignTargets)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
