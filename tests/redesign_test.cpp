#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>

#include "engine/redesign.h"

using namespace kaz;

namespace {

TaskRecord Task(float Lav, float H1, float V1, float H2, float V2, float A1, float A2, float F,
                float LD, int coupling, int SC)
{
    TaskRecord r = DefaultTask();
    r.Lav = Lav;
    r.H1 = H1;
    r.V1 = V1;
    r.H2 = H2;
    r.V2 = V2;
    r.A1 = A1;
    r.A2 = A2;
    r.F = F;
    r.LD = LD;
    r.coupling = static_cast<std::int16_t>(coupling);
    r.SC = static_cast<std::int16_t>(SC);
    return r;
}

const FmTable& Fm()
{
    static const FmTable fm = [] {
        FmTable t;
        InitFmTable(t);
        return t;
    }();
    return fm;
}

float LiWith(TaskRecord r, TargetInput in, float v)
{
    SetTargetInput(r, in, v);
    TaskTable table;
    table.task(1) = r;
    TaskResult result;
    AnalyseTask(table, Fm(), 1, result);
    return result.LI[0];
}

struct Expected {
    std::optional<float> value;
    float li = kMissing;
    Expected() = default;
    Expected(float v, float l) : value(v), li(l) {}
};

struct TargetCase {
    const char* name;
    TaskRecord task;
    float target;
    float li;
    Expected inputs[10];
};

}  // namespace

// Values worked out by hand (an independent model of the multipliers, float rounding included,
// and an exhaustive scan of each grid) for tasks that each show one turn of the search.
TEST(RedesignTargets, HandCheckedTargets)
{
    // clang-format off
    const TargetCase cases[] = {
        {"default task", Task(5,20,50,40,100,0,0,1,8,1,1), 1.0f, 0.547775149345398f,
         {{5.0f, 0.547775149345398f}, {20.0f, 0.547775149345398f}, {50.0f, 0.547775149345398f}, {40.0f, 0.547775149345398f}, {100.0f, 0.547775149345398f}, {0.0f, 0.547775149345398f}, {0.0f, 0.547775149345398f}, {1.0f, 0.547775149345398f}, {8.0f, 0.547775149345398f}, {1.0f, 0.547775149345398f}}},
        {"default task, T 0.5", Task(5,20,50,40,100,0,0,1,8,1,1), 0.5f, 0.547775149345398f,
         {{4.5f, 0.4929976463317871f}, {}, {75.0f, 0.49847543239593506f}, {36.0f, 0.4929976761341095f}, {84.0f, 0.49759355187416077f}, {}, {}, {0.4000000059604645f, 0.49898549914360046f}, {2.0f, 0.4668538570404053f}, {}}},
        {"H1 70", Task(5,70,50,40,100,0,0,1,8,1,1), 1.0f, -1.0f,
         {{}, {63.0f, 0.8627458810806274f}, {}, {}, {}, {}, {}, {}, {}, {}}},
        {"H1 and H2 70", Task(5,70,50,70,100,0,0,1,8,1,1), 1.0f, -1.0f,
         {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
        {"V1 up to the coupling step", Task(23,25,60,25,80,0,0,0.2f,1,2,2), 1.0f, 1.0958664417266846f,
         {{20.899999618530273f, 0.9958090782165527f}, {}, {75.0f, 0.9942248463630676f}, {}, {}, {}, {}, {}, {}, {}}},
        {"F down across rows", Task(14,25,75,25,75,0,0,5,8,1,2), 1.0f, 1.7290867567062378f,
         {{8.0f, 0.9880495667457581f}, {}, {}, {}, {}, {}, {}, {2.4000000953674316f, 0.9920989871025085f}, {1.0f, 0.7564754486083984f}, {}}},
        {"LD down to 1 h", Task(21,25,75,25,75,0,0,1,8,1,2), 1.0f, 1.2103606462478638f,
         {{17.299999237060547f, 0.9971065521240234f}, {}, {}, {}, {}, {}, {}, {}, {1.0f, 0.9657133221626282f}, {}}},
        {"LD down to 2 h", Task(20,25,75,25,75,0,0,1,8,1,2), 1.0f, 1.1527243852615356f,
         {{17.299999237060547f, 0.9971065521240234f}, {}, {}, {}, {}, {}, {}, {}, {2.0f, 0.9824355840682983f}, {}}},
        {"V1 tie 65 or 75", Task(21.3f,25,70,25,40,0,0,0.2f,1,2,2), 1.0f, 1.0143896341323853f,
         {{20.899999618530273f, 0.9953400492668152f}, {}, {65.0f, 0.9991737008094788f}, {}, {43.0f, 0.9972546100616455f}, {}, {}, {}, {}, {1.0f, 0.9636701345443726f}}},
        {"V2 missing", Task(5,20,50,40,-1,0,0,1,8,1,1), 1.0f, -1.0f,
         {{}, {}, {}, {}, {0.0f, 0.6537962555885315f}, {}, {}, {}, {}, {}}},
        {"LD 10 outside its range", Task(5,20,50,40,100,0,0,1,10,1,1), 1.0f, 0.547775149345398f,
         {{5.0f, 0.547775149345398f}, {20.0f, 0.547775149345398f}, {50.0f, 0.547775149345398f}, {40.0f, 0.547775149345398f}, {100.0f, 0.547775149345398f}, {0.0f, 0.547775149345398f}, {0.0f, 0.547775149345398f}, {1.0f, 0.547775149345398f}, {10.0f, 0.547775149345398f}, {1.0f, 0.547775149345398f}}},
        // Every multiplier 1 (H1 under 25, V1 75, no travel, F 0.2 for up to 1 h, good
        // coupling): RWL 23.1336 kg, LI 11.5 / 23.1336 = 0.4971, with T that very LI. H2 is not
        // read without significant control and stays missing.
        {"H2 missing without SC, LI at T", Task(11.5f,20.5f,75,-1,75,0,0,0.2f,1,1,2), 0.4971124231815338f, 0.4971124231815338f,
         {{11.5f, 0.4971124231815338f}, {20.5f, 0.4971124231815338f}, {75.0f, 0.4971124231815338f}, {-1.0f, 0.4971124231815338f}, {75.0f, 0.4971124231815338f}, {0.0f, 0.4971124231815338f}, {0.0f, 0.4971124231815338f}, {0.2f, 0.4971124231815338f}, {1.0f, 0.4971124231815338f}, {1.0f, 0.4971124231815338f}}},
        // Lav 11.6: LI 0.5014 over T 0.5, so a real change is sought; for H2 none helps.
        {"H2 missing without SC, LI above T", Task(11.6f,20.5f,75,-1,75,0,0,0.2f,1,1,2), 0.5f, 0.5014351606369019f,
         {{11.5f, 0.4971124231815338f}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
    };
    // clang-format on
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RedesignTargets t = FindRedesignTargets(c.task, Fm(), c.target);
        EXPECT_EQ(t.target, c.target);
        EXPECT_EQ(t.li, c.li);
        EXPECT_EQ(t.acceptable, c.li >= 0 && c.li <= c.target);
        for (std::size_t i = 0; i < kTargetInputs.size(); ++i) {
            const InputTarget& got = t.inputs[i];
            SCOPED_TRACE(TargetInputName(kTargetInputs[i]));
            EXPECT_EQ(got.input, kTargetInputs[i]);
            EXPECT_EQ(got.value, c.inputs[i].value);
            if (c.inputs[i].value) {
                EXPECT_EQ(got.li, c.inputs[i].li);
            }
        }
    }
}

TEST(RedesignTargets, CurrentValuesAsStored)
{
    const TaskRecord task = Task(5.05f, 20.5f, 50, 40, 100, 0, 0, 1, 8, 2, 1);
    const RedesignTargets t = FindRedesignTargets(task, Fm(), 1.0f);
    const float expected[10] = {5.05f, 20.5f, 50, 40, 100, 0, 0, 1, 8, 2};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(t.inputs[i].current, expected[i]) << i;
        // Acceptable as it stands: the target is the stored value, even off the grid.
        EXPECT_EQ(t.inputs[i].value, expected[i]) << i;
        EXPECT_EQ(t.inputs[i].li, t.li) << i;
    }
    EXPECT_TRUE(t.acceptable);
}

// Tasks of every kind: values on and off the grids, missing ones, values beyond the ranges (as a
// file may hold them), both SC codes and coupling codes outside the list.
std::vector<TaskRecord> VariedTasks()
{
    std::vector<TaskRecord> tasks = {
        Task(12.34f, 33.3f, 20.5f, 48, 150, 30, 95.5f, 4.25f, 1.75f, 3, 1),
        Task(18, 45, 140, 30, 10, 60, 10, 0.35f, 0.5f, 2, 2),
        Task(9.95f, 28, 74.5f, 52, 74.5f, 140, 20, 12.05f, 0.75f, 2, 1),
        Task(7, 30, 190, 30, 90, 10, 10, 6.5f, 2.25f, 1, 1),
        Task(-1, 30, 60, 30, 90, 10, 10, 3, 4, 3, 2),
        Task(8, 250, 60, 30, 90, 10, 200, 250, 9, 4, 1),
        Task(150, 40, 60, 40, 60, 10, 10, 1, 8, 1, 1),  // origin and destination alike
    };
    std::mt19937 random(20261213);
    auto pick = [&](float lowest, float highest, float step) {
        const std::uint32_t r = random();
        if (r % 13 == 0)
            return -1.0f;
        const float v = lowest + static_cast<float>(r % 4096) / 4096.0f * (highest - lowest);
        return r % 3 == 0 ? std::round(v / step) * step : v;
    };
    for (int i = 0; i < 40; ++i) {
        // Drawn last field first, one statement each: the order of a call's arguments is the
        // compiler's choice, and every compiler must get the same tasks.
        const int SC = 1 + static_cast<int>(random() % 2);
        const int coupling = static_cast<int>(random() % 6) - 1;
        const float LD = pick(0, 8, 0.5f);
        const float F = pick(0, 16, 0.1f);
        const float A2 = pick(0, 150, 1);
        const float A1 = pick(0, 150, 1);
        const float V2 = pick(0, 200, 1);
        const float H2 = pick(0, 80, 1);
        const float V1 = pick(0, 200, 1);
        const float H1 = pick(0, 80, 1);
        const float Lav = pick(0, 30, 0.1f);
        tasks.push_back(Task(Lav, H1, V1, H2, V2, A1, A2, F, LD, coupling, SC));
    }
    return tasks;
}

// The search against an exhaustive scan of every grid: the nearest acceptable value, the lower
// one on equal distance, and its LI exactly as the analysis gives it.
TEST(RedesignTargets, AgreesWithExhaustiveScan)
{
    int searched = 0, found = 0, kept = 0;
    for (const TaskRecord& task : VariedTasks()) {
        for (float T : {0.5f, 1.0f, 2.35f}) {
            const RedesignTargets t = FindRedesignTargets(task, Fm(), T);
            const bool acceptableNow = t.li >= 0 && t.li <= T;
            for (const InputTarget& in : t.inputs) {
                SCOPED_TRACE(std::string(TargetInputName(in.input)) + " T " + std::to_string(T) +
                             " Lav " + std::to_string(task.Lav) + " H1 " + std::to_string(task.H1));
                const TargetGrid g = TargetGridOf(in.input);
                const float first = static_cast<float>(g.first * g.step);
                const float last = static_cast<float>(g.last * g.step);
                EXPECT_EQ(t.acceptable, acceptableNow);
                if (acceptableNow) {
                    // Nothing to change: the stored value, even one off or below the grid.
                    EXPECT_EQ(in.value, in.current);
                    EXPECT_EQ(in.li, t.li);
                    kept += in.current < first || in.current > last;
                    continue;
                }
                std::optional<float> best;
                float bestLi = kMissing;
                for (int k = g.first; k <= g.last; ++k) {
                    const float v = static_cast<float>(k * g.step);
                    const float li = LiWith(task, in.input, v);
                    if (li < 0 || li > T)
                        continue;
                    const double d = std::fabs(static_cast<double>(v) - in.current);
                    if (!best || d < std::fabs(static_cast<double>(*best) - in.current)) {
                        best = v;
                        bestLi = li;
                    }
                }
                ++searched;
                found += best.has_value();
                EXPECT_EQ(in.value, best);
                if (best) {
                    EXPECT_EQ(in.li, bestLi);
                }
            }
        }
    }
    // The tasks must exercise both outcomes of a search, many times.
    EXPECT_GT(found, 50);
    EXPECT_GT(searched - found, 100);
    EXPECT_GT(kept, 5);  // acceptable tasks holding values outside the grids
}

TEST(RedesignTargets, ZeroMultipliersInReportingOrder)
{
    auto list = [](const TaskRecord& task) {
        std::string s;
        for (const ZeroMultiplier& z : FindRedesignTargets(task, Fm(), 1.0f).zeros)
            s += std::to_string(z.location) + ZeroFactorName(z.multiplier) + " ";
        return s;
    };
    // H1 over 63, A1 over 135, F over 15 at the origin; V2 over 175 at the destination.
    EXPECT_EQ(list(Task(5, 70, 50, 40, 180, 140, 0, 20, 8, 1, 1)), "1HM 1AM 1FM 2VM 2FM ");
    // Without significant control only the origin counts.
    EXPECT_EQ(list(Task(5, 70, 50, 40, 180, 140, 0, 20, 8, 1, 2)), "1HM 1AM 1FM ");
    // A travel over 175 cm zeroes DM at both places; V2 itself is over 175 too.
    EXPECT_EQ(list(Task(5, 20, 0, 70, 176, 0, 136, 1, 8, 1, 1)), "1DM 2HM 2VM 2DM 2AM ");
    // FM 0 from the table (F 9 for over 2 h below 75 cm), not from a limit of the equation.
    EXPECT_EQ(list(Task(5, 20, 50, 40, 100, 0, 0, 9, 8, 1, 2)), "1FM ");
    EXPECT_EQ(list(DefaultTask()), "");
    // Missing values are not zeros.
    EXPECT_EQ(list(ClearedRecord()), "");
}

TEST(RedesignTargets, MissingFieldsAndCoupling)
{
    TaskRecord r = ClearedRecord();
    RedesignTargets t = FindRedesignTargets(r, Fm(), 1.0f);
    const std::vector<Measure> all{Measure::Lav, Measure::H1, Measure::V1, Measure::H2, Measure::V2,
                                   Measure::A1,  Measure::A2, Measure::F,  Measure::LD};
    EXPECT_EQ(t.missing, all);  // Lmax is not read by the analysis
    EXPECT_FALSE(t.couplingMissing);
    EXPECT_EQ(t.li, kMissing);
    for (const InputTarget& in : t.inputs)
        EXPECT_FALSE(in.value) << TargetInputName(in.input);

    r = DefaultTask();
    r.F = -1;
    r.A2 = -1;
    r.Lmax = -1;
    r.coupling = 4;
    t = FindRedesignTargets(r, Fm(), 1.0f);
    EXPECT_EQ(t.missing, (std::vector<Measure>{Measure::A2, Measure::F}));
    EXPECT_TRUE(t.couplingMissing);
    // With F missing nothing but F can help: F 0 is the value nearest to the stored -1.
    for (const InputTarget& in : t.inputs)
        EXPECT_EQ(in.value.has_value(), in.input == TargetInput::F) << TargetInputName(in.input);

    r.coupling = 0;
    EXPECT_TRUE(FindRedesignTargets(r, Fm(), 1.0f).couplingMissing);

    // A1 missing under significant control: the destination governs, as in the analysis, so
    // the task counts as acceptable and the missing A1 is only reported.
    r = DefaultTask();
    r.A1 = -1;
    t = FindRedesignTargets(r, Fm(), 1.0f);
    EXPECT_EQ(t.missing, std::vector<Measure>{Measure::A1});
    EXPECT_EQ(t.li, 0.547775149345398f);
    EXPECT_TRUE(t.acceptable);
    EXPECT_EQ(t.inputs[0].value, 5.0f);
    EXPECT_EQ(t.inputs[5].value, -1.0f);  // A1: nothing to change, so it stays missing
    EXPECT_EQ(t.inputs[5].li, t.li);
    r.coupling = 3;
    EXPECT_FALSE(FindRedesignTargets(r, Fm(), 1.0f).couplingMissing);
}

TEST(RedesignTargets, CouplingCodeOutsideItsListIsOnlyKept)
{
    // Code 0 computes like 不良 (CM 0.90): LI 0.5478 / 0.90 = 0.6086.
    TaskRecord r = DefaultTask();
    r.coupling = 0;
    RedesignTargets t = FindRedesignTargets(r, Fm(), 1.0f);
    EXPECT_NEAR(t.li, 0.6086, 0.0001);
    // Acceptable as it stands: the stored code is kept.
    EXPECT_EQ(t.inputs[9].current, 0);
    EXPECT_EQ(t.inputs[9].value, 0.0f);
    EXPECT_EQ(t.inputs[9].li, t.li);
    // Not acceptable: only 1 to 3 can be chosen, and 良好 (LI 0.5478) meets T 0.55.
    t = FindRedesignTargets(r, Fm(), 0.55f);
    EXPECT_FALSE(t.acceptable);
    EXPECT_EQ(t.inputs[9].value, 1.0f);
    EXPECT_EQ(t.inputs[9].li, LiWith(r, TargetInput::Coupling, 1));
    EXPECT_EQ(t.inputs[9].li, 0.547775149345398f);
}

TEST(WeightRules, LimitsAndBodyWeights)
{
    EXPECT_FALSE(CheckWeightRules(-1));
    EXPECT_FALSE(CheckWeightRules(-0.5f));

    const char* who[5] = {"女性 満18歳以上", "女性 満16歳以上満18歳未満", "女性 満16歳未満",
                          "男性 満16歳以上満18歳未満", "男性 満16歳未満"};
    const float intermittent[5] = {30, 25, 12, 30, 15};
    const float continuous[5] = {20, 15, 8, 20, 10};
    const struct {
        float lmax, men, women;
        const char* ok;  // per row: intermittent then continuous, 1 within the rule
    } cases[] = {
        {0, 0, 0, "1111111111"},
        {10, 25, 41.66666793823242f, "1111101110"},
        {12, 30, 50, "1111001110"},  // exactly at the limit is not within
        {12.5f, 31.25f, 52.08333206176758f, "1111001110"},
        {20, 50, 83.33333587646484f, "1010001000"},
        {29.9f, 74.75f, 124.58332824707031f, "1000001000"},
        {30, 75, 125, "0000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lmax);
        const std::optional<WeightRules> w = CheckWeightRules(c.lmax);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lmax, c.lmax);
        EXPECT_EQ(w->minBodyWeightMen, c.men);
        EXPECT_EQ(w->minBodyWeightWomen, c.women);
        for (int i = 0; i < 5; ++i) {
            const WeightLimit& l = w->limits[static_cast<std::size_t>(i)];
            EXPECT_STREQ(l.who, who[i]);
            EXPECT_EQ(l.intermittent, intermittent[i]);
            EXPECT_EQ(l.continuous, continuous[i]);
            EXPECT_EQ(l.intermittentOk, c.ok[2 * i] == '1') << i;
            EXPECT_EQ(l.continuousOk, c.ok[2 * i + 1] == '1') << i;
        }
    }
}

// Where FM turns 0 in each column of the table, checked against the frequency multiplier itself.
TEST(FmZeroFrequency, MatchesTheFrequencyMultiplier)
{
    const struct {
        float LD, V, frequency;
        bool inclusive;
    } cases[] = {
        {1, 74.9f, 13, true}, {0.5f, 75, 15, false}, {1.5f, 50, 11, true},
        {2, 80, 13, true},    {8, 0, 9, true},       {2.5f, 175, 11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.LD) + " h, " + std::to_string(c.V) + " cm");
        const FmZeroLimit z = FmZeroFrequency(Fm(), c.LD, c.V);
        EXPECT_EQ(z.frequency, c.frequency);
        EXPECT_EQ(z.inclusive, c.inclusive);
        for (int k = 0; k <= 200; ++k) {
            const float F = static_cast<float>(k * 0.1);
            const bool zero = z.inclusive ? F >= z.frequency : F > z.frequency;
            EXPECT_EQ(CalcFM(Fm(), F, c.LD, c.V) == 0, zero) << F;
        }
    }
}
