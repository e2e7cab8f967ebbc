#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/multipliers.h"
#include "engine/task_table.h"

namespace kaz {

// The inputs a redesign may change, in the order every listing uses.
enum class TargetInput { Lav, H1, V1, H2, V2, A1, A2, F, LD, Coupling };
inline constexpr std::array<TargetInput, 10> kTargetInputs{
    TargetInput::Lav, TargetInput::H1, TargetInput::V1, TargetInput::H2, TargetInput::V2,
    TargetInput::A1,  TargetInput::A2, TargetInput::F,  TargetInput::LD, TargetInput::Coupling};

// "Lav", "H1", "V1", "H2", "V2", "A1", "A2", "F", "LD", "coupling"
const char* TargetInputName(TargetInput input);

struct InputTarget {
    TargetInput input = TargetInput::Lav;
    float current = kMissing;    // the stored value (coupling as 1, 2, 3)
    std::optional<float> value;  // nearest acceptable grid value; empty: no target
    float li = kMissing;         // LI at location 0 with `value` in place (when value is set)
};

// Multipliers that can be 0, in reporting order.
enum class ZeroFactor { HM, VM, DM, AM, FM };

struct ZeroMultiplier {
    int location = 1;  // 1 origin, 2 destination (only when SC is 1)
    ZeroFactor multiplier = ZeroFactor::HM;
};

struct RedesignTargets {
    float target = 1.0f;                   // T
    float li = kMissing;                   // LI at location 0 of the task as it stands
    bool acceptable = false;               // 0 <= li <= target: nothing needs to change
    std::array<InputTarget, 10> inputs{};  // in kTargetInputs order
    std::vector<ZeroMultiplier> zeros;     // origin first, then HM, VM, DM, AM, FM
    std::vector<Measure> missing;          // measures the analysis needs that are missing (< 0)
    bool couplingMissing = false;          // coupling code outside 1..3
};

// For every input alone, the acceptable value (0 <= LI at location 0 <= target) nearest to the
// stored one. When the task is acceptable as it stands that is the stored value itself, even a
// missing (-1) or out-of-range one, with the task's LI; otherwise a value of the input's grid,
// the lower one on a tie.
RedesignTargets FindRedesignTargets(const TaskRecord& task, const FmTable& fm, float target);

// Japanese weight rules for a task's Lmax.
struct WeightLimit {
    const char* who;  // "女性 満18歳以上", "女性 満16歳以上満18歳未満", "女性 満16歳未満",
                      // "男性 満16歳以上満18歳未満", "男性 満16歳未満"
    float intermittent;   // 断続作業, kg
    float continuous;     // 継続作業, kg
    bool intermittentOk;  // Lmax below the limit
    bool continuousOk;
};

struct WeightRules {
    float lmax = 0;
    float minBodyWeightMen = 0;    // Lmax / 0.40, unrounded
    float minBodyWeightWomen = 0;  // Lmax / 0.24, unrounded
    std::array<WeightLimit, 5> limits{};
};

// Empty when Lmax is missing.
std::optional<WeightRules> CheckWeightRules(float lmax);

// Puts `value` into the field of `input` (a coupling code as 1, 2, 3).
void SetTargetInput(TaskRecord& task, TargetInput input, float value);

// "HM", "VM", "DM", "AM", "FM"
const char* ZeroFactorName(ZeroFactor factor);

// The grid an input's targets are taken from: values float(k * step) for k = first .. last.
struct TargetGrid {
    double step;
    int first;
    int last;
};
TargetGrid TargetGridOf(TargetInput input);

// The multipliers of an analysed task that are 0, in the order of RedesignTargets::zeros (the
// destination only when SC is 1).
std::vector<ZeroMultiplier> ZeroMultipliers(const TaskResult& result, std::int16_t SC);

// Where the frequency table turns 0 for a duration LD and an origin height V:
// FM is 0 exactly when F >= frequency (inclusive) or F > frequency (not inclusive).
struct FmZeroLimit {
    float frequency;
    bool inclusive;
};
FmZeroLimit FmZeroFrequency(const FmTable& fm, float LD, float V);

}  // namespace kaz
