#pragma once

#include <string>

#include "engine/redesign.h"

namespace kaz {
// The reason in words, e.g. "H1 が 63 cm を超えているため HM = 0".
std::string ZeroMultiplierReason(const TaskRecord& task, const ZeroMultiplier& zero);
// "この項目だけでは達成できません"
inline constexpr const char* kNoTargetText = "この項目だけでは達成できません";
}  // namespace kaz
