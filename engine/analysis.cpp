/*
 * Computes lifting indices in two stages. For each task it works out the multipliers at origin and
 * destination, then the RWL and LI at each, and copies the governing location into index 0. Over
 * all usable tasks it then derives frequency-independent and single-task values, ranks them, and
 * builds a composite index by adding increments as the summed frequency grows. AnalyseComposite
 * drives this through the Engine. It re-runs AnalyseTask first so that every later step reads
 * fresh location-0 values. PerTaskValues and RankTasks then fill and reorder the CompositeResult
 * arrays together, keyed by rank position.
 */
#include "engine/analysis.h"

#include <utility>

namespace kaz {

namespace {

// Narrows to float after each step, so every stored intermediate carries float precision like the
// field that holds it.
float RoundF(double v) { return static_cast<float>(v); }

void LocationWeights(TaskResult& r, int loc, float Lav)
{
    // A negative multiplier marks a missing input, and the location then gets RWL and LI of -1
    // instead of a product.
    const bool missing = r.HM[loc] < 0 || r.VM[loc] < 0 || r.DM[loc] < 0 || r.AM[loc] < 0 ||
                         r.FM[loc] < 0 || r.CM[loc] < 0;
    if (missing) {
        r.RWL[loc] = -1;
        r.LI[loc] = -1;
        return;
    }
    double rwl = kLoadConstant;
    for (float m : {r.HM[loc], r.VM[loc], r.DM[loc], r.AM[loc], r.FM[loc], r.CM[loc]})
        rwl *= m;
    r.RWL[loc] = RoundF(rwl);
    // An RWL of 0, which any zero multiplier produces, yields LI -1 rather than a division by
    // zero.
    r.LI[loc] = (Lav >= 0 && r.RWL[loc] > 0) ? RoundF(static_cast<double>(Lav) / r.RWL[loc]) : -1;
}

std::int16_t GoverningLocation(const TaskResult& r, std::int16_t SC)
{
    // Without significant control only the origin counts. Otherwise the computed location with the
    // smaller RWL governs, with the origin winning a tie: RWL 10 at origin and 8 at destination
    // gives 2. If neither location is computed, the origin is returned.
    if (SC != 1)
        return 1;
    const bool o = r.RWL[1] >= 0, d = r.RWL[2] >= 0;
    if (o && d)
        return r.RWL[1] <= r.RWL[2] ? 1 : 2;
    if (!o && d)
        return 2;
    return 1;
}

}  // namespace

void AnalyseTask(const TaskTable& table, const FmTable& fm, int task, TaskResult& r)
{
    const TaskRecord& t = table.task(task);
    r.HM[1] = CalcHM(t.H1);
    r.HM[2] = CalcHM(t.H2);
    r.VM[1] = CalcVM(t.V1);
    r.VM[2] = CalcVM(t.V2);
    // Distance and frequency multipliers describe the task as a whole, so both locations share one
    // value; FM uses the origin height V1 at both.
    r.DM[1] = r.DM[2] = CalcDM(t.V1, t.V2);
    r.AM[1] = CalcAM(t.A1);
    r.AM[2] = CalcAM(t.A2);
    r.FM[1] = r.FM[2] = CalcFM(fm, t.F, t.LD, t.V1);
    r.CM[1] = CalcCM(t.coupling, t.V1);
    r.CM[2] = CalcCM(t.coupling, t.V2);
    LocationWeights(r, 1, t.Lav);
    LocationWeights(r, 2, t.Lav);

    // Must follow both LocationWeights calls, since it compares their RWLs; after it, every
    // array's index 0 mirrors the governing location.
    const std::int16_t g = GoverningLocation(r, t.SC);
    for (auto* q : {&r.HM, &r.VM, &r.DM, &r.AM, &r.FM, &r.CM, &r.RWL, &r.LI})
        (*q)[0] = (*q)[g];
    r.governing = g;
}

// results.at throws for a task number past kSlotCount.
void AnalyseTask(Engine& e, int task) { AnalyseTask(e.table, e.fm, task, e.results.at(task)); }

namespace {

void SwapPositions(CompositeResult& c, int i, int j)
{
    std::swap(c.rank[i], c.rank[j]);
    std::swap(c.FIRWL[i], c.FIRWL[j]);
    std::swap(c.FILI[i], c.FILI[j]);
    std::swap(c.STRWL[i], c.STRWL[j]);
    std::swap(c.STLI[i], c.STLI[j]);
}

bool IsValidTask(const Engine& e, int t)
{
    const TaskRecord& rec = e.table.task(t);
    return e.results[t].LI[0] >= 0 && rec.Lmax >= 0 && rec.use == 1;
}

void PerTaskValues(Engine& e, int k)
{
    CompositeResult& c = e.composite;
    const int t = c.rank[k];
    const TaskResult& r = e.results[t];
    const TaskRecord& rec = e.table.task(t);
    // FIRWL leaves out FM, so FILI judges Lmax without frequency; STRWL then puts the governing FM
    // back, and STLI judges Lav against it.
    double firwl = kLoadConstant;
    for (float m : {r.HM[0], r.VM[0], r.DM[0], r.AM[0], r.CM[0]})
        firwl *= m;
    c.FIRWL[k] = RoundF(firwl);
    c.FILI[k] = RoundF(static_cast<double>(rec.Lmax) / c.FIRWL[k]);
    c.STRWL[k] = RoundF(static_cast<double>(c.FIRWL[k]) * r.FM[0]);
    c.STLI[k] = RoundF(static_cast<double>(rec.Lav) / c.STRWL[k]);
}

// Both passes are plain exchange sorts; the exact loop order decides the order of ties.
void RankTasks(Engine& e)
{
    CompositeResult& c = e.composite;
    const int n = c.valid;
    // Orders positions by STLI, highest first, swapping rank and all four per-position values
    // together so each position stays consistent.
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (c.STLI[i] < c.STLI[j])
                SwapPositions(c, i, j);

    auto freq = [&](int pos) { return e.table.task(c.rank[pos]).F; };
    int s = 1;
    // After the first pass, equal STLI values sit next to each other; each run from s to e_ is
    // reordered by frequency F, highest first.
    while (s <= n) {
        int e_ = s;
        for (int k = s; k <= n; ++k)
            if (c.STLI[k] == c.STLI[s])
                e_ = k;
        if (e_ > s)
            for (int i = s; i <= e_ - 1; ++i)
                for (int j = i + 1; j <= e_; ++j)
                    if (freq(i) < freq(j))
                        SwapPositions(c, i, j);
        s = e_ + 1;
    }
}

}  // namespace

void AnalyseComposite(Engine& e)
{
    CompositeResult& c = e.composite;
    // Tasks past kSlotCount are never read, whatever taskCount claims.
    const int count = e.table.taskCount < kSlotCount ? e.table.taskCount : kSlotCount;
    for (int t = 1; t <= count; ++t)
        AnalyseTask(e, t);

    c.valid = 0;
    for (int t = 1; t <= count; ++t)
        if (IsValidTask(e, t))
            c.rank[++c.valid] = static_cast<std::int16_t>(t);
    for (int k = 1; k <= c.valid; ++k)
        PerTaskValues(e, k);

    // Per-task values are still filled for a single valid task, but a composite needs at least
    // two.
    if (c.valid < 2) {
        c.CLI = -1;
        return;
    }
    RankTasks(e);

    const int n = c.valid;
    float sumF = 0;
    // Frequencies accumulate in rank order, and each cumulative FM uses that position's own LD and
    // V1; F of 1 then 2 gives cumulative frequencies 1 and 3.
    for (int k = 1; k <= n; ++k) {
        const TaskRecord& rec = e.table.task(c.rank[k]);
        sumF = RoundF(static_cast<double>(sumF) + rec.F);
        c.cumFM[k] = CalcFM(e.fm, sumF, rec.LD, rec.V1);
    }
    for (int k = 2; k <= n; ++k) {
        const double now = c.cumFM[k], before = c.cumFM[k - 1];
        // An increment is taken only when the cumulative FM is positive at both steps and falls.
        // For example, FILI 0.5 with FM falling from 0.88 to 0.75 gives 0.5 × (1.3333 − 1.1364) ≈
        // 0.098. Any other case gives -1.
        if (now > 0 && before > 0 && now < before)
            c.dltLI[k] = RoundF(static_cast<double>(c.FILI[k]) * (1.0 / now - 1.0 / before));
        else
            c.dltLI[k] = -1;
    }
    float cli = c.STLI[1];
    // CLI starts at the top-ranked STLI and adds each increment. A single -1 makes CLI -1 for
    // good, since later steps require cli >= 0.
    for (int k = 2; k <= n; ++k) {
        if (c.dltLI[k] >= 0 && cli >= 0)
            cli = RoundF(static_cast<double>(cli) + c.dltLI[k]);
        else
            cli = -1;
    }
    c.CLI = cli;
}

}  // namespace kaz
