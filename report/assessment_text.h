#pragma once

// Texts of the printed assessment that are not in the result window: input values with
// their units, redesign target values, and why a lifting index cannot be computed.

#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/redesign.h"

namespace kaz {

// Tasks 1 .. task count whose use flag is 1 and that hold at least one measure (a cleared
// row in the multi-task grid keeps its use flag but describes no task).
std::vector<int> TasksInUse(const TaskTable& table);

// The tasks in use that take no part in the composite index (no LI, or no Lmax), ascending.
std::vector<int> ExcludedTasks(const Engine& engine);

// "5 kg", "20 cm", "0 度", "1 回/分", "8 時間"; "未入力" for a missing value.
std::string MeasureText(float value, const char* unit);
const char* TargetInputUnit(TargetInput input);
// "良好", "普通", "不良"; "－" for any other code.
const char* CouplingText(int coupling);
// "あり" for 1, "なし" otherwise.
const char* ScText(int sc);

// The target value with its unit (a coupling as its word), or kNoTargetText.
std::string TargetValueText(const InputTarget& target);
// The current value as the same kind of text.
std::string TargetCurrentText(const InputTarget& target);

// Why the task's LI at the governing location is not computable: the zero-multiplier
// reasons, else the missing inputs. Empty when LI is computable.
std::vector<std::string> LiMissingReasons(const TaskRecord& task, const RedesignTargets& targets);

// Sum of F over ranks 1 .. k, added in rank order into a 32-bit float (index k, 0 unused).
std::vector<float> CumulativeFrequencies(const Engine& engine);

// The notes under the CLI: what it equals with one valid task, and for each increment that
// cannot be computed, the reason. Empty when the CLI was computed in the usual way.
std::vector<std::string> CliNotes(const Engine& engine);

// One rank of the CLI's derivation, as the printout's table shows it: the increment of rank 1
// is its STLI; `running` is the sum so far, missing once an increment is.
struct DerivationRow {
    int rank, task;
    float F, sumF, cumFM, FILI, increment, running;
};
// Ranks 1 .. valid-task count; none with fewer than two valid tasks.
std::vector<DerivationRow> CliDerivation(const Engine& engine);
// "CLI = 0.85 + 0.04 = 0.89", "CLI = 0.85 + * = 計算できません".
std::string CliSumText(const Engine& engine);

// "2026年12月13日"
std::string DateText(int year, int month, int day);

}  // namespace kaz
