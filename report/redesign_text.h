#pragma once

#include <string>

#include "engine/redesign.h"

namespace kaz {

// The reason in words, e.g. "H1 が 63 cm を超えているため HM = 0".
std::string ZeroMultiplierReason(const TaskRecord& task, const ZeroMultiplier& zero);
// "この項目だけでは達成できません"
inline constexpr const char* kNoTargetText = "この項目だけでは達成できません";
// The target of every input while the task already meets the target LI.
inline constexpr const char* kNoChangeText = "変更不要";

// Why a target cannot be given: "H1 が入力されていません".
std::string MissingMeasureText(Measure measure);
// A coupling code that is none of 良好, 普通, 不良 (only a data file can hold one).
inline constexpr const char* kCouplingMissingText = "結合タイプCが選ばれていません";

}  // namespace kaz
