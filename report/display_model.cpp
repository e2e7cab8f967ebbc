#include "report/display_model.h"

#include <algorithm>

#include "report/assessment_text.h"
#include "report/verdict.h"
#include "text/number_text.h"

namespace kaz {

namespace {

void AddBar(ChartModel& m, float value, double top, double bottom, BarTone tone)
{
    if (value > 0)
        m.bars.push_back({value, top, bottom, tone});
}

// A bar for a value that may lie past the scale's edge (an LI or CLI above 4, even an
// infinite one): cut at the edge, and the value kept for the chart to show.
void AddCutBar(ChartModel& m, float value, double top, double bottom, BarTone tone)
{
    if (!(value > m.scaleWidth)) {
        AddBar(m, value, top, bottom, tone);
        return;
    }
    m.bars.push_back({m.scaleWidth, top, bottom, tone, TwoDecimalText(value)});
}

BarTone LocationTone(const TaskResult& r, int loc)
{
    return r.governing == loc ? BarTone::Governing : BarTone::Other;
}

void VerticalGrid(ChartModel& m, std::initializer_list<double> xs, double bottom)
{
    for (double x : xs)
        m.grid.push_back({x, 0, x, bottom});
}

}  // namespace

BarTone BandTone(float index)
{
    switch (BandOf(index)) {
    case IndexBand::Acceptable: return BarTone::Acceptable;
    case IndexBand::Improve: return BarTone::Improve;
    case IndexBand::Urgent: return BarTone::Urgent;
    }
    return BarTone::Urgent;
}

ChartModel MultiplierChart(const TaskResult& r)
{
    ChartModel m{1, 6, {}, {}};
    VerticalGrid(m, {0.25, 0.5, 0.75}, 6);
    const std::array<const std::array<float, 3>*, 6> rows{&r.HM, &r.VM, &r.DM, &r.AM, &r.FM, &r.CM};
    for (int i = 1; i <= 6; ++i) {
        const auto& q = *rows[static_cast<std::size_t>(i - 1)];
        AddBar(m, q[1], i - 1 + 0.1, i - 1 + 0.5, LocationTone(r, 1));
        AddBar(m, q[2], i - 1 + 0.5, i - 1 + 0.9, LocationTone(r, 2));
    }
    return m;
}

ChartModel RwlChart(const TaskResult& r)
{
    ChartModel m{23, 1, {}, {}};
    VerticalGrid(m, {5, 10, 15, 20}, 1);
    AddBar(m, r.RWL[1], 0.1, 0.5, LocationTone(r, 1));
    AddBar(m, r.RWL[2], 0.5, 0.9, LocationTone(r, 2));
    return m;
}

ChartModel LiChart(const TaskResult& r)
{
    ChartModel m{4, 1, {}, {}};
    VerticalGrid(m, {1, 2, 3}, 1);
    // Cut at the scale's edge like the multi-task charts: a huge load gives an infinite LI.
    AddCutBar(m, r.LI[0], 0.15, 0.85, BandTone(r.LI[0]));
    return m;
}

int ShownTaskCount(const TaskTable& table)
{
    return std::clamp<int>(table.taskCount, 0, kShownTaskCount);
}

ChartModel StliChart(const Engine& e)
{
    ChartModel m{4, 5, {}, {}};
    VerticalGrid(m, {1, 2, 3}, 10);
    const std::vector<int> excluded = ExcludedTasks(e);
    for (int i = 1; i <= ShownTaskCount(e.table); ++i) {
        // A task left out of the index has no STLI: its row says so instead of a bar.
        if (std::find(excluded.begin(), excluded.end(), i) != excluded.end())
            continue;
        const TaskResult& r = e.results[static_cast<std::size_t>(i)];
        AddCutBar(m, r.LI[1], i - 1 + 0.1, i - 1 + 0.5, LocationTone(r, 1));
        AddCutBar(m, r.LI[2], i - 1 + 0.5, i - 1 + 0.9, LocationTone(r, 2));
    }
    return m;
}

ChartModel CliChart(const CompositeResult& c)
{
    ChartModel m{4, 1, {}, {}};
    VerticalGrid(m, {1, 2, 3}, 10);
    AddCutBar(m, c.CLI, 0.2, 0.8, BandTone(c.CLI));
    return m;
}

std::array<std::string, 8> SingleTaskLabels(const TaskResult& r)
{
    return {LabelText(r.HM[0]), LabelText(r.VM[0]), LabelText(r.DM[0]),  LabelText(r.AM[0]),
            LabelText(r.FM[0]), LabelText(r.CM[0]), LabelText(r.RWL[0]), LabelText(r.LI[0])};
}

CompositeLabels CompositeDisplay(const Engine& e)
{
    CompositeLabels out;
    const int shown = ShownTaskCount(e.table);
    for (int i = 1; i <= shown; ++i) {
        const TaskResult& r = e.results[static_cast<std::size_t>(i)];
        for (int k = 1; k <= 2; ++k) {
            const std::size_t row = static_cast<std::size_t>(k + 2 * (i - 1));
            out.rows[row] = {LabelText(r.HM[k]),  LabelText(r.VM[k]), LabelText(r.DM[k]),
                             LabelText(r.AM[k]),  LabelText(r.FM[k]), LabelText(r.CM[k]),
                             LabelText(r.RWL[k]), LabelText(r.LI[k])};
        }
        out.gstli[static_cast<std::size_t>(i)] = LabelText(r.LI[0]);
    }
    const CompositeResult& c = e.composite;
    for (int rank = 1; rank <= c.valid; ++rank) {
        const int t = c.rank[static_cast<std::size_t>(rank)];
        if (t < 1 || t > kShownTaskCount)
            continue;  // tasks beyond the fifth have no row in the window
        const int g = e.results[static_cast<std::size_t>(t)].governing;
        // Two spaces, then the rank with its sign position: "   1".
        out.rank[static_cast<std::size_t>(2 * t - 2 + g)] = "   " + std::to_string(rank);
    }
    for (int t : ExcludedTasks(e))
        if (t <= shown) {
            const int g = std::max<int>(e.results[static_cast<std::size_t>(t)].governing, 1);
            out.rank[static_cast<std::size_t>(2 * t - 2 + g)] = kExcludedRankText;
        }
    out.gcli = LabelText(c.CLI);
    return out;
}

}  // namespace kaz
