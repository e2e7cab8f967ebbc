/*
 * Checks the display model built from analysis results: one task's eight formatted labels, the
 * multiplier, RWL, LI, STLI and CLI charts as grid lines and bars, the tone each bar takes, and
 * the composite table's row and rank labels. Fresh prepares an engine with InitFmTable and
 * InitTaskTable, the tests run the analysis, then compare ChartBar and ChartLine values field by
 * field, including bars cut at a scale's edge and tasks given no row or bar.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "report/display_model.h"
#include "report/verdict.h"
#include "tests/worked_examples.h"

using namespace kaz;

namespace {

Engine Fresh()
{
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    return e;
}

// Builds one vertical grid line per x, running from y 0 to bottom, the form every chart grid is
// compared in.
std::vector<ChartLine> Verticals(std::initializer_list<double> xs, double bottom)
{
    std::vector<ChartLine> out;
    for (double x : xs)
        out.push_back({x, 0, x, bottom});
    return out;
}

}  // namespace

TEST(SingleTaskDisplay, DefaultTask)
{
    Engine e = Fresh();
    AnalyseTask(e, 1);
    const TaskResult& r = e.results[1];
    // Labels carry a leading space and two decimals; the seventh, 9.13, is the destination RWL
    // 9.127832 that the RWL chart draws.
    EXPECT_EQ(SingleTaskLabels(r),
              (std::array<std::string, 8>{" 0.63", " 0.93", " 0.91", " 1.00", " 0.75", " 1.00",
                                          " 9.13", " 0.55"}));
    const ChartModel m = MultiplierChart(r);
    EXPECT_EQ(m.scaleWidth, 1);
    EXPECT_EQ(m.scaleHeight, 6);
    // A bar's right is its value and top and bottom bound its row; this chart is 1 wide and 6 rows
    // high, with a grid line at each quarter.
    EXPECT_EQ(m.grid, Verticals({0.25, 0.5, 0.75}, 6));
    ASSERT_EQ(m.bars.size(), 12u);
    EXPECT_EQ(m.bars[0], (ChartBar{1, 0.1, 0.5, BarTone::Other}));  // HM origin
    EXPECT_EQ(m.bars[1],
              (ChartBar{0.625, 0.5, 0.9, BarTone::Governing}));  // HM destination governs
    // Each of the next five rows holds an origin bar in its upper half, top r + 0.1, and a
    // governing destination bar of the same length beneath it.
    for (std::size_t i = 2; i < 12; i += 2) {
        EXPECT_EQ(m.bars[i].tone, BarTone::Other);
        EXPECT_EQ(m.bars[i + 1].tone, BarTone::Governing);
        EXPECT_EQ(m.bars[i].right, m.bars[i + 1].right);
        EXPECT_DOUBLE_EQ(m.bars[i].top, static_cast<double>(i / 2) + 0.1);
    }
    const ChartModel rwl = RwlChart(r);
    EXPECT_EQ(rwl.scaleWidth, 23);
    EXPECT_EQ(rwl.grid, Verticals({5, 10, 15, 20}, 1));
    ASSERT_EQ(rwl.bars.size(), 2u);
    EXPECT_NEAR(rwl.bars[0].right, 14.6045, 5e-5);
    EXPECT_EQ(rwl.bars[0].tone, BarTone::Other);
    EXPECT_FLOAT_EQ(static_cast<float>(rwl.bars[1].right), 9.127832f);
    EXPECT_EQ(rwl.bars[1].tone, BarTone::Governing);
    const ChartModel li = LiChart(r);
    EXPECT_EQ(li.grid, Verticals({1, 2, 3}, 1));
    ASSERT_EQ(li.bars.size(), 1u);
    EXPECT_EQ(li.bars[0], (ChartBar{r.LI[0], 0.15, 0.85, BarTone::Acceptable}));
}

TEST(SingleTaskDisplay, MissingAndZeroValuesDrawNothing)
{
    Engine e = Fresh();
    ClearTaskRecord(e.table, 1);
    AnalyseTask(e, 1);
    for (const std::string& s : SingleTaskLabels(e.results[1]))
        EXPECT_EQ(s, "");
    EXPECT_TRUE(MultiplierChart(e.results[1]).bars.empty());
    EXPECT_TRUE(RwlChart(e.results[1]).bars.empty());
    EXPECT_TRUE(LiChart(e.results[1]).bars.empty());
    EXPECT_EQ(LiChart(e.results[1]).grid.size(), 3u);

    e = Fresh();
    e.table.task(1).H1 = 64;  // HM 0 at the origin: smallest RWL governs, LI not computable
    AnalyseTask(e, 1);
    const auto labels = SingleTaskLabels(e.results[1]);
    EXPECT_EQ(labels[0], " 0.00");
    EXPECT_EQ(labels[6], " 0.00");
    EXPECT_EQ(labels[7], "");
    const ChartModel m = MultiplierChart(e.results[1]);
    EXPECT_EQ(m.bars[0].top, 0.5);  // the HM row has only its destination bar
    EXPECT_EQ(RwlChart(e.results[1]).bars.size(), 1u);
    EXPECT_TRUE(LiChart(e.results[1]).bars.empty());
}

TEST(SingleTaskDisplay, LiOverflow)
{
    TaskResult r;
    r.LI[0] = 5.2f;
    // Cut at the edge of the scale, with the value it stands for.
    EXPECT_EQ(LiChart(r).bars.at(0), (ChartBar{4, 0.15, 0.85, BarTone::Urgent, "5.20"}));
    r.LI[0] = 4;  // ends at the edge: not cut
    EXPECT_EQ(LiChart(r).bars.at(0), (ChartBar{4, 0.15, 0.85, BarTone::Urgent}));
    r.LI[0] = std::numeric_limits<float>::infinity();  // a load near the float limit
    EXPECT_EQ(LiChart(r).bars.at(0), (ChartBar{4, 0.15, 0.85, BarTone::Urgent, "inf"}));
}

// The LI and CLI bars take the tone of the verdict's band: up to 1, up to 3, above 3.
TEST(ChartTones, IndexBarsFollowTheVerdictBands)
{
    const struct {
        float index;
        BarTone tone;
        const char* verdict;
    } cases[] = {
        {0.5f, BarTone::Acceptable, "許容範囲"},       {1.0f, BarTone::Acceptable, "許容範囲"},
        {1.01f, BarTone::Improve, "改善が必要"},       {2.03f, BarTone::Improve, "改善が必要"},
        {3.0f, BarTone::Improve, "改善が必要"},        {3.01f, BarTone::Urgent, "早急な改善が必要"},
        {15.61f, BarTone::Urgent, "早急な改善が必要"},
    };
    // Each index goes to BandTone, both index charts and LiftingVerdict at once, so all four keep
    // the same boundaries: 1.0 and 3.0 stay in the lower band, 1.01 and 3.01 move up.
    for (const auto& c : cases) {
        TaskResult r;
        r.LI[0] = c.index;
        CompositeResult composite;
        composite.CLI = c.index;
        EXPECT_EQ(BandTone(c.index), c.tone) << c.index;
        EXPECT_EQ(LiChart(r).bars.at(0).tone, c.tone) << c.index;
        EXPECT_EQ(CliChart(composite).bars.at(0).tone, c.tone) << c.index;
        EXPECT_STREQ(LiftingVerdict(c.index), c.verdict) << c.index;
    }
}

TEST(CompositeDisplay, StartUpState)
{
    Engine e = Fresh();
    AnalyseComposite(e);
    const CompositeLabels l = CompositeDisplay(e);
    // Rows come in pairs per task, origin then destination, so rows 1 and 2 are task 1, with RWLs
    // in column 6 and LIs in column 7; rows 3 to 10 stay empty.
    EXPECT_EQ(l.rows[1][0], " 1.00");
    EXPECT_EQ(l.rows[2][0], " 0.63");
    EXPECT_EQ(l.rows[1][6], " 14.60");
    EXPECT_EQ(l.rows[2][6], " 9.13");
    EXPECT_EQ(l.rows[1][7], " 0.34");
    EXPECT_EQ(l.rows[2][7], " 0.55");
    for (int r = 3; r <= 10; ++r)
        for (const std::string& s : l.rows[r])
            EXPECT_EQ(s, "") << r;
    // The rank is written only on the governing row, right-aligned in four characters; gcli stays
    // empty while CLI is -1.
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(l.rank[r], r == 2 ? "   1" : "") << r;
    EXPECT_EQ(l.gstli[1], " 0.55");
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(l.gstli[i], "");
    EXPECT_EQ(l.gcli, "");

    // Task 1's LI[1] and LI[2] fill band 0, origin above and destination below as the governing
    // bar.
    const ChartModel stli = StliChart(e);
    EXPECT_EQ(stli.scaleWidth, 4);
    EXPECT_EQ(stli.scaleHeight, 5);
    EXPECT_EQ(stli.grid, Verticals({1, 2, 3}, 10));
    ASSERT_EQ(stli.bars.size(), 2u);
    EXPECT_EQ(stli.bars[0], (ChartBar{e.results[1].LI[1], 0.1, 0.5, BarTone::Other}));
    EXPECT_EQ(stli.bars[1], (ChartBar{e.results[1].LI[2], 0.5, 0.9, BarTone::Governing}));
    const ChartModel cli = CliChart(e.composite);
    EXPECT_EQ(cli.grid, Verticals({1, 2, 3}, 10));
    EXPECT_TRUE(cli.bars.empty());
}

TEST(CompositeDisplay, RanksCapsAndColours)
{
    Engine e = Fresh();
    e.table.task(2) = examples::ShelvingTask();
    // With the shelving task as task 2, its origin row, row 3, governs and ranks first, ahead of
    // task 1's destination row.
    AnalyseComposite(e);
    CompositeLabels l = CompositeDisplay(e);
    EXPECT_EQ(l.rank[3], "   1");  // task 2, origin governs
    EXPECT_EQ(l.rank[2], "   2");
    EXPECT_EQ(l.gcli, " 0.89");
    ASSERT_EQ(CliChart(e.composite).bars.size(), 1u);
    EXPECT_EQ(CliChart(e.composite).bars[0],
              (ChartBar{e.composite.CLI, 0.2, 0.8, BarTone::Acceptable}));

    // An LI of 6 at the origin: bar capped at 4, label shows the value.
    e.table.task(3) = DefaultTask();
    // This Lav gives task 3's origin an LI of 6.00 in row 5; its STLI bar, in the third band at
    // top 2.1, is cut at 4 and stays governing.
    e.table.task(3).Lav = 87.627f;
    e.table.task(3).SC = 2;
    AnalyseComposite(e);
    l = CompositeDisplay(e);
    EXPECT_EQ(l.rows[5][7], " 6.00");
    const ChartModel stli = StliChart(e);
    bool capped = false;
    for (const ChartBar& b : stli.bars)
        if (std::abs(b.top - 2.1) < 1e-9)
            capped = b.right == 4 && b.tone == BarTone::Governing;
    EXPECT_TRUE(capped);

    CompositeResult c;
    c.CLI = 7;
    EXPECT_EQ(CliChart(c).bars.at(0).right, 4);
}

TEST(CompositeDisplay, TasksBeyondTheFifthHaveNoRow)
{
    Engine e = Fresh();
    // Seven tasks are valid, but the display holds five tasks: ten rows and ten STLI bars.
    e.table.taskCount = 7;
    for (int t = 1; t <= 7; ++t) {
        e.table.task(t) = DefaultTask();
        e.table.task(t).Lav = static_cast<float>(t);
    }
    AnalyseComposite(e);
    ASSERT_EQ(e.composite.valid, 7);
    ASSERT_EQ(e.composite.rank[1], 7);
    const CompositeLabels l = CompositeDisplay(e);
    EXPECT_EQ(l.rank[2 * 5], "   3");  // task 5 is third; tasks 7 and 6 have no row
    EXPECT_EQ(StliChart(e).bars.size(), 10u);
}

TEST(CompositeDisplay, BarsPastTheScaleShowTheirValue)
{
    CompositeResult c;
    c.CLI = 6.5f;
    // Only a value above 4 is cut and labelled; 3.99 is drawn at full length, urgent, with no
    // label.
    EXPECT_EQ(CliChart(c).bars.at(0), (ChartBar{4, 0.2, 0.8, BarTone::Urgent, "6.50"}));
    c.CLI = 3.99f;
    EXPECT_EQ(CliChart(c).bars.at(0), (ChartBar{3.99f, 0.2, 0.8, BarTone::Urgent}));

    Engine e = Fresh();
    // Results and composite state are set by hand rather than analysed; governing 1 marks LI[1],
    // the origin, so its 4.25 bar is cut, labelled and governing.
    e.results[1].LI = {4.25f, 4.25f, 0.5f};
    e.results[1].governing = 1;
    e.composite.valid = 1;
    e.composite.rank[1] = 1;
    const ChartModel stli = StliChart(e);
    EXPECT_EQ(stli.bars.at(0), (ChartBar{4, 0.1, 0.5, BarTone::Governing, "4.25"}));
    EXPECT_EQ(stli.bars.at(1), (ChartBar{0.5f, 0.5, 0.9, BarTone::Other}));
}

// A task in use that is left out of the index (here H1 70 cm: HM 0 at the origin, which
// governs with SC あり) has no STLI: no bar, though its destination has an LI, and its row
// says 除外 in the rank column.
TEST(CompositeDisplay, AnExcludedTaskDrawsNoStliBar)
{
    Engine e = Fresh();
    e.table.task(2) = DefaultTask();
    e.table.task(2).H1 = 70;
    AnalyseComposite(e);
    ASSERT_EQ(e.composite.valid, 1);
    // Although task 2's destination LI is positive, only task 1's band holds bars, and task 1's
    // governing row keeps rank 1.
    ASSERT_GT(e.results[2].LI[2], 0);
    for (const ChartBar& bar : StliChart(e).bars)
        EXPECT_LT(bar.top, 1) << bar.top;  // the first band only
    const CompositeLabels labels = CompositeDisplay(e);
    EXPECT_EQ(labels.rank[2], "   1");
    EXPECT_EQ(labels.rank[3], kExcludedRankText);
    EXPECT_EQ(labels.rank[4], "");
}
