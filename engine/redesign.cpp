#include "engine/redesign.h"

#include <cmath>
#include <utility>

namespace kaz {

namespace {

constexpr float kMissingInput = -1.0f;

float InputValue(const TaskRecord& r, TargetInput in)
{
    switch (in) {
    case TargetInput::Lav: return r.Lav;
    case TargetInput::H1: return r.H1;
    case TargetInput::V1: return r.V1;
    case TargetInput::H2: return r.H2;
    case TargetInput::V2: return r.V2;
    case TargetInput::A1: return r.A1;
    case TargetInput::A2: return r.A2;
    case TargetInput::F: return r.F;
    case TargetInput::LD: return r.LD;
    case TargetInput::Coupling: return r.coupling;
    }
    return kMissingInput;
}

// The measures the analysis reads, in listing order (coupling is a code, reported apart).
constexpr std::pair<TargetInput, Measure> kAnalysedMeasures[] = {
    {TargetInput::Lav, Measure::Lav}, {TargetInput::H1, Measure::H1},
    {TargetInput::V1, Measure::V1},   {TargetInput::H2, Measure::H2},
    {TargetInput::V2, Measure::V2},   {TargetInput::A1, Measure::A1},
    {TargetInput::A2, Measure::A2},   {TargetInput::F, Measure::F},
    {TargetInput::LD, Measure::LD},
};

// Runs the single-task analysis on a private copy of the task, so that every LI the search
// judges is exactly the one the analysis would show for that input.
class Probe {
public:
    Probe(const TaskRecord& task, const FmTable& fm) : m_fm(fm)
    {
        m_table.task(1) = task;
        m_table.task(1).name.clear();
    }
    TaskRecord& record() { return m_table.task(1); }
    const TaskResult& analyse()
    {
        AnalyseTask(m_table, m_fm, 1, m_result);
        return m_result;
    }
    float li() { return analyse().LI[0]; }

private:
    TaskTable m_table;
    const FmTable& m_fm;
    TaskResult m_result{};
};

bool Acceptable(float li, float target) { return li >= 0 && li <= target; }

float GridValue(const TargetGrid& g, int k) { return static_cast<float>(k * g.step); }

float LiWith(Probe& probe, TargetInput in, float v)
{
    SetTargetInput(probe.record(), in, v);
    return probe.li();
}

// Walks the grid outwards from the current value, nearest first and the lower value first on
// equal distance, so the first acceptable value met is the answer.
void WalkGrid(Probe& probe, InputTarget& t, const TargetGrid& g, float target)
{
    const double c = t.current;
    int lo = g.first - 1, hi = g.first;  // below the grid, or a missing current value
    if (!std::isnan(c) && c >= GridValue(g, g.first)) {
        if (c >= GridValue(g, g.last)) {
            lo = g.last;
        } else {
            lo = static_cast<int>(std::floor(c / g.step));
            if (lo < g.first)
                lo = g.first;
            if (lo > g.last - 1)
                lo = g.last - 1;
            while (lo > g.first && GridValue(g, lo) > c)
                --lo;
            while (lo < g.last && GridValue(g, lo + 1) <= c)
                ++lo;
        }
        hi = lo + 1;
    }
    while (lo >= g.first || hi <= g.last) {
        int k;
        if (lo < g.first)
            k = hi++;
        else if (hi > g.last)
            k = lo--;
        else if (c - GridValue(g, lo) <= GridValue(g, hi) - c)
            k = lo--;
        else
            k = hi++;
        const float v = GridValue(g, k);
        const float li = LiWith(probe, t.input, v);
        if (Acceptable(li, target)) {
            t.value = v;
            t.li = li;
            return;
        }
    }
}

// Raising Lav, H, A or F can only lower RWL at each place, and LI at location 0 is Lav over
// the smaller computed RWL (or -1 once it reaches 0), so LI never falls as such an input rises:
// the acceptable values are the grid's lowest ones up to a last one. The grid's first value
// decides whether there is a target at all; the last acceptable one is found by halving.
bool RisesWithInput(TargetInput in)
{
    switch (in) {
    case TargetInput::Lav:
    case TargetInput::H1:
    case TargetInput::H2:
    case TargetInput::A1:
    case TargetInput::A2:
    case TargetInput::F: return true;
    default: return false;
    }
}

void HalveGrid(Probe& probe, InputTarget& t, const TargetGrid& g, float target)
{
    auto acceptableAt = [&](int k) {
        return Acceptable(LiWith(probe, t.input, GridValue(g, k)), target);
    };
    if (!acceptableAt(g.first))
        return;
    int last = g.first;  // acceptable
    // A current value below the grid (missing) is nearest to the first value; any other
    // current value is not acceptable here, so it lies above the last acceptable one.
    if (!(t.current < GridValue(g, g.first))) {
        int above = g.last + 1;  // not acceptable, or past the grid
        while (above - last > 1) {
            const int mid = last + (above - last) / 2;
            (acceptableAt(mid) ? last : above) = mid;
        }
    }
    t.value = GridValue(g, last);
    t.li = LiWith(probe, t.input, *t.value);
}

void SearchGrid(Probe& probe, InputTarget& t, float target)
{
    const TargetGrid g = TargetGridOf(t.input);
    if (RisesWithInput(t.input))
        HalveGrid(probe, t, g, target);
    else
        WalkGrid(probe, t, g, target);
    SetTargetInput(probe.record(), t.input, t.current);
}

void CollectZeros(const TaskResult& r, std::int16_t SC, std::vector<ZeroMultiplier>& zeros)
{
    for (int loc = 1; loc <= (SC == 1 ? 2 : 1); ++loc) {
        const std::pair<ZeroFactor, float> factors[] = {{ZeroFactor::HM, r.HM[loc]},
                                                        {ZeroFactor::VM, r.VM[loc]},
                                                        {ZeroFactor::DM, r.DM[loc]},
                                                        {ZeroFactor::AM, r.AM[loc]},
                                                        {ZeroFactor::FM, r.FM[loc]}};
        for (const auto& [factor, value] : factors)
            if (value == 0)
                zeros.push_back({loc, factor});
    }
}

}  // namespace

void SetTargetInput(TaskRecord& r, TargetInput in, float v)
{
    switch (in) {
    case TargetInput::Lav: r.Lav = v; break;
    case TargetInput::H1: r.H1 = v; break;
    case TargetInput::V1: r.V1 = v; break;
    case TargetInput::H2: r.H2 = v; break;
    case TargetInput::V2: r.V2 = v; break;
    case TargetInput::A1: r.A1 = v; break;
    case TargetInput::A2: r.A2 = v; break;
    case TargetInput::F: r.F = v; break;
    case TargetInput::LD: r.LD = v; break;
    case TargetInput::Coupling: r.coupling = static_cast<std::int16_t>(v); break;
    }
}

const char* TargetInputName(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return "Lav";
    case TargetInput::H1: return "H1";
    case TargetInput::V1: return "V1";
    case TargetInput::H2: return "H2";
    case TargetInput::V2: return "V2";
    case TargetInput::A1: return "A1";
    case TargetInput::A2: return "A2";
    case TargetInput::F: return "F";
    case TargetInput::LD: return "LD";
    case TargetInput::Coupling: return "coupling";
    }
    return "";
}

std::vector<ZeroMultiplier> ZeroMultipliers(const TaskResult& result, std::int16_t SC)
{
    std::vector<ZeroMultiplier> zeros;
    CollectZeros(result, SC, zeros);
    return zeros;
}

const char* ZeroFactorName(ZeroFactor factor)
{
    switch (factor) {
    case ZeroFactor::HM: return "HM";
    case ZeroFactor::VM: return "VM";
    case ZeroFactor::DM: return "DM";
    case ZeroFactor::AM: return "AM";
    case ZeroFactor::FM: return "FM";
    }
    return "";
}

TargetGrid TargetGridOf(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return {0.1, 0, 1000};
    case TargetInput::H1:
    case TargetInput::H2: return {1, 0, 200};
    case TargetInput::V1:
    case TargetInput::V2: return {1, 0, 300};
    case TargetInput::A1:
    case TargetInput::A2: return {1, 0, 180};
    case TargetInput::F: return {0.1, 0, 2000};
    case TargetInput::LD: return {0.5, 0, 16};
    case TargetInput::Coupling: return {1, 1, 3};
    }
    return {1, 0, -1};
}

RedesignTargets FindRedesignTargets(const TaskRecord& task, const FmTable& fm, float target)
{
    RedesignTargets out;
    out.target = target;
    Probe probe(task, fm);
    const TaskResult now = probe.analyse();  // a copy: the search reuses the probe
    out.li = now.LI[0];
    CollectZeros(now, task.SC, out.zeros);
    for (const auto& [input, measure] : kAnalysedMeasures)
        if (InputValue(task, input) < 0)
            out.missing.push_back(measure);
    out.couplingMissing = task.coupling < 1 || task.coupling > 3;

    out.acceptable = Acceptable(out.li, target);
    for (std::size_t i = 0; i < kTargetInputs.size(); ++i) {
        InputTarget& t = out.inputs[i];
        t.input = kTargetInputs[i];
        t.current = InputValue(task, t.input);
        // Nothing needs to change, so nothing is proposed: a missing input the analysis does
        // not read (H2 without significant control) stays missing.
        if (out.acceptable) {
            t.value = t.current;
            t.li = out.li;
        } else {
            SearchGrid(probe, t, target);
        }
    }
    return out;
}

std::optional<WeightRules> CheckWeightRules(float lmax)
{
    if (lmax < 0)
        return std::nullopt;
    struct Row {
        const char* who;
        float intermittent, continuous;
    };
    // The weights at or above which handling is prohibited.
    constexpr Row kRows[5] = {{"女性 満18歳以上", 30, 20},
                              {"女性 満16歳以上満18歳未満", 25, 15},
                              {"女性 満16歳未満", 12, 8},
                              {"男性 満16歳以上満18歳未満", 30, 20},
                              {"男性 満16歳未満", 15, 10}};
    WeightRules w;
    w.lmax = lmax;
    w.minBodyWeightMen = static_cast<float>(static_cast<double>(lmax) / 0.40);
    w.minBodyWeightWomen = static_cast<float>(static_cast<double>(lmax) / 0.24);
    for (std::size_t i = 0; i < w.limits.size(); ++i) {
        const Row& r = kRows[i];
        w.limits[i] = {r.who, r.intermittent, r.continuous, lmax < r.intermittent,
                       lmax < r.continuous};
    }
    return w;
}

FmZeroLimit FmZeroFrequency(const FmTable& fm, float LD, float V)
{
    const int dclass = LD <= 1 ? 1 : (LD > 2 ? 3 : 2);
    const int vclass = V < 75 ? 1 : 2;
    int first = 18;  // first row of the run of zeros that ends the table
    while (first > 1 && fm.at(vclass, dclass, first - 1) == 0)
        --first;
    if (first == 18)
        return {15, false};
    constexpr float kRowFrequency[4] = {0, 0, 0.5f, 1};  // rows 1 to 3; row r >= 4 is r - 2
    return {first <= 3 ? kRowFrequency[first] : static_cast<float>(first - 2), true};
}

}  // namespace kaz
