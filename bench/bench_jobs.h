#pragma once
// The jobs the benchmarks time, shared by the Google Benchmark of the core and the timing that
// runs natively and as WebAssembly alike.

#include <cstdint>
#include <string>

#include "engine/analysis.h"

namespace kaz::bench {

// Five (or ten) valid tasks with different STLIs, so the ranking and every delta term run.
inline kaz::Engine Tasks(int count)
{
    kaz::Engine e;
    kaz::InitFmTable(e.fm);
    kaz::InitTaskTable(e.table);
    e.table.taskCount = static_cast<std::int16_t>(count);
    for (int t = 1; t <= count; ++t) {
        kaz::TaskRecord& r = e.table.task(t);
        r = kaz::DefaultTask();
        r.name = "作業" + std::to_string(t);
        r.Lav = 3.0f + static_cast<float>(t);
        r.H1 = 20.0f + 3.0f * static_cast<float>(t);
        r.F = 0.3f;
        r.LD = 1;
        r.SC = static_cast<std::int16_t>(1 + t % 2);
    }
    return e;
}

}  // namespace kaz::bench
