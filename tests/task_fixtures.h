#pragma once
// Small engine fixtures shared by the analysis and text tests.

#include "engine/analysis.h"

namespace kaz::test {

// An engine as the program starts: frequency table filled, default task table.
inline Engine FreshEngine()
{
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    return e;
}

// The base task of the composite ranking cases: every multiplier 1 but FM.
inline TaskRecord RankingBaseTask()
{
    TaskRecord t = ClearedRecord();
    t.use = 1;
    t.Lav = 5;
    t.Lmax = 10;
    t.H1 = t.H2 = 25;
    t.V1 = t.V2 = 75;
    t.A1 = t.A2 = 0;
    t.F = 1;
    t.LD = 1;
    t.coupling = 1;
    t.SC = 2;
    return t;
}

}  // namespace kaz::test
