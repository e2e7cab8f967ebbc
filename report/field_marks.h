#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/task_table.h"

namespace kaz {

// How an input field is marked after a calculation.
enum class FieldMark {
    None,
    Missing,       // its text was stored as missing: empty, not a number or out of range
    BeyondLimit,   // its value makes a multiplier 0
    Inconsistent,  // Lav and Lmax with Lav above Lmax
};

inline constexpr const char* kLavAboveLmaxText = "Lav が Lmax を超えています";

struct FieldMarkInfo {
    FieldMark mark = FieldMark::None;
    std::string tooltip;  // empty for FieldMark::None
};

// One mark for each of the ten measures, indexed by Measure.
using FieldMarks = std::array<FieldMarkInfo, kAllMeasures.size()>;

// "0〜100 kg の数値を入力してください": the range a field accepts.
std::string AcceptedRangeText(Measure measure);

// The marks of one task's fields from its record and its analysis: a missing measure is
// marked with its accepted range; a measure that makes a multiplier 0 with the reasons of
// every multiplier it makes 0, one a line (V1 may make both VM and DM 0); Lav above Lmax
// marks both. A task whose ten measures are all missing (nothing entered yet) has no marks.
FieldMarks MarkFields(const TaskRecord& task, const TaskResult& result);

inline const FieldMarkInfo& MarkOf(const FieldMarks& marks, Measure measure)
{
    return marks[static_cast<std::size_t>(measure)];
}

}  // namespace kaz
