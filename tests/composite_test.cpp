/*
 * Checks AnalyseComposite against worked numbers: per-task RWL and LI, the ranked order of tasks,
 * the per-rank FIRWL, FILI, STRWL, STLI, cumFM and dltLI, and CLI. Each test starts from
 * test::FreshEngine, sometimes with the ranking base task copied into rows, and compares results
 * rounded to four places. Table-driven cases tweak two base tasks to show tie handling and the
 * conditions that leave CLI at -1. The last tests cover the start-up table, a cleared table and a
 * ten-row table.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "engine/analysis.h"
#include "task_fixtures.h"

using namespace kaz;

namespace {

// Rounds half away from zero at the fourth decimal so expectations can be written to four places,
// e.g. 16.250934 becomes round(162509.34) / 1e4 = 16.2509; -1 stays exactly -1.
double Round4(double v) { return std::round(v * 1e4) / 1e4; }

Engine Fresh() { return test::FreshEngine(); }

TaskRecord Base() { return test::RankingBaseTask(); }

std::vector<int> Ranks(const Engine& e)
{
    // Collects rank[1..valid], the task number at each position, so a table with no valid task
    // gives an empty list and index 0 is never read.
    std::vector<int> out;
    for (int k = 1; k <= e.composite.valid; ++k)
        out.push_back(e.composite.rank[k]);
    return out;
}

}  // namespace

TEST(AnalyseComposite, ThreeTaskWorkedExample)
{
    Engine e = Fresh();
    // Each task starts from a cleared record so no earlier field leaks in; both H and both A slots
    // get one value, and LD 1 and SC 2 are shared by all three tasks.
    auto set = [&](int n, float Lav, float Lmax, float H, float V1, float V2, float A, float F,
                   std::int16_t coupling) {
        TaskRecord& t = e.table.task(n);
        t = ClearedRecord();
        t.Lav = Lav;
        t.Lmax = Lmax;
        t.H1 = t.H2 = H;
        t.V1 = V1;
        t.V2 = V2;
        t.A1 = t.A2 = A;
        t.F = F;
        t.LD = 1;
        t.coupling = coupling;
        t.SC = 2;
    };
    set(1, 10, 15, 30, 60, 90, 0, 2, 1);
    set(2, 8, 12, 40, 20, 50, 30, 1, 2);
    set(3, 12, 20, 25, 80, 100, 0, 0.5f, 1);
    AnalyseComposite(e);

    EXPECT_DOUBLE_EQ(Round4(e.results[1].RWL[0]), 16.2509);
    EXPECT_DOUBLE_EQ(Round4(e.results[2].RWL[0]), 9.4537);
    EXPECT_DOUBLE_EQ(Round4(e.results[3].RWL[0]), 22.103);
    EXPECT_DOUBLE_EQ(Round4(e.results[2].LI[0]), 0.8462);

    const CompositeResult& c = e.composite;
    ASSERT_EQ(c.valid, 3);
    EXPECT_EQ(Ranks(e), (std::vector<int>{2, 1, 3}));
    // Rows follow rank position, not task number: row 1 is task 2, so its STRWL and STLI repeat
    // task 2's RWL[0] and LI[0], and rows 2 and 3 carry tasks 1 and 3. cumFM falls as each task is
    // added: 0.94, 0.88, 0.86.
    const double want[3][6] = {
        {10.0571, 1.1932, 9.4537, 0.8462, 0.94, 0},
        {17.8582, 0.84, 16.2509, 0.6153, 0.88, 0.0609},
        {22.7866, 0.8777, 22.103, 0.5429, 0.86, 0.0232},
    };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(Round4(c.FIRWL[k]), want[k - 1][0]);
        EXPECT_DOUBLE_EQ(Round4(c.FILI[k]), want[k - 1][1]);
        EXPECT_DOUBLE_EQ(Round4(c.STRWL[k]), want[k - 1][2]);
        EXPECT_DOUBLE_EQ(Round4(c.STLI[k]), want[k - 1][3]);
        EXPECT_DOUBLE_EQ(Round4(c.cumFM[k]), want[k - 1][4]);
        if (k > 1) {
            EXPECT_DOUBLE_EQ(Round4(c.dltLI[k]), want[k - 1][5]);
        }
    }
    // The expected CLI agrees with STLI[1] plus both increments, 0.8462 + 0.0609 + 0.0232 =
    // 0.9303, the last digit differing only by rounding; EXPECT_NEAR below pins it past four
    // places.
    EXPECT_DOUBLE_EQ(Round4(c.CLI), 0.9304);
    EXPECT_NEAR(c.CLI, 0.930351, 5e-7);
}

TEST(AnalyseComposite, RankingAndFailureCases)
{
    struct Case {
        const char* what;
        void (*setup)(TaskTable&);
        std::vector<int> ranks;
        double cli;
    };
    // In the four cases expecting -1 with two tasks, both tasks are still ranked in table order;
    // use 0 or Lmax -1 drops task 2 from the ranking, though the copied task 3 still yields a CLI.
    const Case cases[] = {
        {"equal STLI: higher F first",
         [](TaskTable& t) {
             t.task(1).F = 0.1f;
             t.task(2).F = 0.2f;
         },
         {2, 1},
         0.2205},
        {"exchange sort lets equal keys pass each other",
         [](TaskTable& t) {
             t.task(3) = t.task(1);
             t.task(3).Lav = 10;
         },
         {3, 2, 1},
         0.4912},
        {"F 0 keeps the cumulative FM", [](TaskTable& t) { t.task(2).F = 0; }, {1, 2}, -1},
        {"both at or below 0.2",
         [](TaskTable& t) {
             t.task(1).F = 0.1f;
             t.task(2).F = 0.1f;
         },
         {1, 2},
         -1},
        {"cumulative F above 15",
         [](TaskTable& t) {
             t.task(1).F = 10;
             t.task(2).F = 6;
         },
         {1, 2},
         -1},
        {"later task with shorter duration", [](TaskTable& t) { t.task(1).LD = 8; }, {1, 2}, -1},
        {"use flag 0 leaves one valid task", [](TaskTable& t) { t.task(2).use = 0; }, {1}, -1},
        {"Lmax missing excludes a task",
         [](TaskTable& t) {
             t.task(2).Lmax = -1;
             t.task(3) = t.task(1);
             t.task(3).F = 2;
         },
         {3, 1},
         0.2537},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e = Fresh();
        ClearTaskTable(e.table);
        e.table.task(1) = Base();
        e.table.task(2) = Base();
        c.setup(e.table);
        AnalyseComposite(e);
        EXPECT_EQ(Ranks(e), c.ranks);
        EXPECT_DOUBLE_EQ(Round4(e.composite.CLI), c.cli);
    }
}

TEST(AnalyseComposite, TieCaseDetails)
{
    Engine e = Fresh();
    ClearTaskTable(e.table);
    e.table.task(1) = Base();
    e.table.task(2) = Base();
    e.table.task(1).F = 0.1f;
    e.table.task(2).F = 0.2f;
    AnalyseComposite(e);
    const CompositeResult& c = e.composite;
    // Tasks 1 and 2 differ only in F, so their STLI values are bit-for-bit equal while cumFM drops
    // from 1 to 0.99.
    EXPECT_DOUBLE_EQ(Round4(c.STLI[1]), 0.2161);
    EXPECT_EQ(c.STLI[1], c.STLI[2]);
    EXPECT_DOUBLE_EQ(Round4(c.cumFM[1]), 1);
    EXPECT_DOUBLE_EQ(Round4(c.cumFM[2]), 0.99);
    EXPECT_DOUBLE_EQ(Round4(c.dltLI[2]), 0.0044);

    // Equal cumulative FMs give -1, not 0.
    e.table.task(2).F = 0;
    e.table.task(1).F = 1;
    AnalyseComposite(e);
    EXPECT_EQ(c.dltLI[2], -1);
    EXPECT_FLOAT_EQ(c.cumFM[1], 0.94f);
    EXPECT_FLOAT_EQ(c.cumFM[2], 0.94f);
}

TEST(AnalyseComposite, StartUpAndEmpty)
{
    Engine e = Fresh();
    AnalyseComposite(e);
    const CompositeResult& c = e.composite;
    EXPECT_EQ(c.valid, 1);
    EXPECT_EQ(c.rank[1], 1);
    EXPECT_DOUBLE_EQ(Round4(c.FIRWL[1]), 12.1704);
    EXPECT_DOUBLE_EQ(Round4(c.FILI[1]), 0.8217);
    EXPECT_DOUBLE_EQ(Round4(c.STRWL[1]), 9.1278);
    EXPECT_DOUBLE_EQ(Round4(c.STLI[1]), 0.5478);
    EXPECT_EQ(c.CLI, -1);

    ClearTaskTable(e.table);
    AnalyseComposite(e);
    EXPECT_EQ(c.valid, 0);
    EXPECT_EQ(c.CLI, -1);
}

TEST(AnalyseComposite, RunsOverEveryTaskRowOfALoadedTable)
{
    Engine e = Fresh();
    // taskCount is raised so all ten rows are analysed; with equal F and Lav rising by row, the
    // ranking runs in reverse table order.
    e.table.taskCount = 10;
    for (int t = 1; t <= 10; ++t) {
        e.table.task(t) = Base();
        e.table.task(t).Lav = static_cast<float>(t);
        e.table.task(t).F = 0.1f;
    }
    AnalyseComposite(e);
    ASSERT_EQ(e.composite.valid, 10);
    EXPECT_EQ(e.composite.rank[1], 10);
    EXPECT_EQ(e.composite.rank[10], 1);
}
