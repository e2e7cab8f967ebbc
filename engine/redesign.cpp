// TEMPORARY stand-in, replaced by the real target search at merge. It keeps the declared
// behaviour in outline (grid search nearest to the current value, weight limits) so that the
// printed document can be built and tested against the same API.
#include "redesign.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace kaz {

namespace {

float LiWith(const TaskRecord& task, const FmTable& fm)
{
    TaskTable table;
    table.task(1) = task;
    TaskResult r;
    AnalyseTask(table, fm, 1, r);
    return r.LI[0];
}

void Set(TaskRecord& t, TargetInput input, float v)
{
    switch (input) {
    case TargetInput::Lav:
        t.Lav = v;
        break;
    case TargetInput::H1:
        t.H1 = v;
        break;
    case TargetInput::V1:
        t.V1 = v;
        break;
    case TargetInput::H2:
        t.H2 = v;
        break;
    case TargetInput::V2:
        t.V2 = v;
        break;
    case TargetInput::A1:
        t.A1 = v;
        break;
    case TargetInput::A2:
        t.A2 = v;
        break;
    case TargetInput::F:
        t.F = v;
        break;
    case TargetInput::LD:
        t.LD = v;
        break;
    case TargetInput::Coupling:
        t.coupling = static_cast<std::int16_t>(v);
        break;
    }
}

float Get(const TaskRecord& t, TargetInput input)
{
    switch (input) {
    case TargetInput::Lav:
        return t.Lav;
    case TargetInput::H1:
        return t.H1;
    case TargetInput::V1:
        return t.V1;
    case TargetInput::H2:
        return t.H2;
    case TargetInput::V2:
        return t.V2;
    case TargetInput::A1:
        return t.A1;
    case TargetInput::A2:
        return t.A2;
    case TargetInput::F:
        return t.F;
    case TargetInput::LD:
        return t.LD;
    case TargetInput::Coupling:
        return t.coupling;
    }
    return kMissing;
}

struct Grid {
    float lowest, highest, step;
};

Grid GridOf(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav:
        return {0, 100, 0.1f};
    case TargetInput::H1:
    case TargetInput::H2:
        return {0, 200, 1};
    case TargetInput::V1:
    case TargetInput::V2:
        return {0, 300, 1};
    case TargetInput::A1:
    case TargetInput::A2:
        return {0, 180, 1};
    case TargetInput::F:
        return {0, 200, 0.1f};
    case TargetInput::LD:
        return {0, 8, 0.5f};
    case TargetInput::Coupling:
        return {1, 3, 1};
    }
    return {0, 0, 1};
}

InputTarget Search(const TaskRecord& task, const FmTable& fm, TargetInput input, float target)
{
    InputTarget out;
    out.input = input;
    out.current = Get(task, input);
    const Grid g = GridOf(input);
    const int steps = static_cast<int>(std::lround((g.highest - g.lowest) / g.step));
    const double from = out.current < 0 ? g.lowest : out.current;
    // Candidates nearest the current value first, the lower one first on equal distance.
    int best = -1;
    double bestDistance = 0;
    TaskRecord trial = task;
    for (int i = 0; i <= steps; ++i) {
        const float v = static_cast<float>(g.lowest + i * static_cast<double>(g.step));
        const double distance = std::fabs(v - from);
        if (best >= 0 && distance >= bestDistance)
            continue;
        Set(trial, input, v);
        const float li = LiWith(trial, fm);
        if (li >= 0 && li <= target) {
            best = i;
            bestDistance = distance;
            out.value = v;
            out.li = li;
        }
    }
    return out;
}

void AddZeros(RedesignTargets& out, const TaskResult& r, int loc)
{
    const std::array<std::pair<ZeroFactor, float>, 5> factors{{{ZeroFactor::HM, r.HM[loc]},
                                                               {ZeroFactor::VM, r.VM[loc]},
                                                               {ZeroFactor::DM, r.DM[loc]},
                                                               {ZeroFactor::AM, r.AM[loc]},
                                                               {ZeroFactor::FM, r.FM[loc]}}};
    for (const auto& [factor, value] : factors)
        if (value == 0)
            out.zeros.push_back({loc, factor});
}

} // namespace

const char* TargetInputName(TargetInput input)
{
    constexpr const char* names[] = {"Lav", "H1", "V1", "H2", "V2",
                                     "A1",  "A2", "F",  "LD", "coupling"};
    return names[static_cast<int>(input)];
}

RedesignTargets FindRedesignTargets(const TaskRecord& task, const FmTable& fm, float target)
{
    RedesignTargets out;
    out.target = target;
    TaskTable table;
    table.task(1) = task;
    TaskResult r;
    AnalyseTask(table, fm, 1, r);
    out.li = r.LI[0];
    for (Measure m : {Measure::Lav, Measure::H1, Measure::V1, Measure::H2, Measure::V2, Measure::A1,
                      Measure::A2, Measure::F, Measure::LD})
        if (MeasureValue(task, m) < 0)
            out.missing.push_back(m);
    out.couplingMissing = task.coupling < 1 || task.coupling > 3;
    AddZeros(out, r, 1);
    if (task.SC == 1)
        AddZeros(out, r, 2);
    for (std::size_t i = 0; i < kTargetInputs.size(); ++i) {
        if (out.missing.empty() && !out.couplingMissing)
            out.inputs[i] = Search(task, fm, kTargetInputs[i], target);
        else
            out.inputs[i] = {kTargetInputs[i], Get(task, kTargetInputs[i]), std::nullopt, kMissing};
    }
    return out;
}

std::optional<WeightRules> CheckWeightRules(float lmax)
{
    if (lmax < 0)
        return std::nullopt;
    WeightRules w;
    w.lmax = lmax;
    w.minBodyWeightMen = lmax / 0.40f;
    w.minBodyWeightWomen = lmax / 0.24f;
    const std::array<std::tuple<const char*, float, float>, 5> limits{{
        {"女性 満18歳以上", 30, 20},
        {"女性 満16歳以上満18歳未満", 25, 15},
        {"女性 満16歳未満", 12, 8},
        {"男性 満16歳以上満18歳未満", 30, 20},
        {"男性 満16歳未満", 15, 10},
    }};
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const auto& [who, intermittent, continuous] = limits[i];
        w.limits[i] = {who, intermittent, continuous, lmax < intermittent, lmax < continuous};
    }
    return w;
}

} // namespace kaz
