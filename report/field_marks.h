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

// A measure read from a file with a value (0 or above) outside the range the windows accept.
// The file keeps it and the analyses use it as stored, but a window that shows it takes it back
// as missing.
struct OutOfRangeValue {
    int task;
    Measure measure;
    float value;
    bool operator==(const OutOfRangeValue&) const = default;
};

// Every such value of the tasks the windows show (1 .. the smaller of the task count and
// five; tasks above are never read back from a window), by task and then in the order of
// the file's fields (Lav, Lmax, H1, V1, H2, V2, A1, A2, F, LD).
std::vector<OutOfRangeValue> OutOfRangeValues(const TaskTable& table);
// "タスク 2 の LD 9 は範囲外です。画面では未入力として扱われます。"
std::string OutOfRangeSentence(const OutOfRangeValue& value);
// One sentence for each value of OutOfRangeValues; empty when there is none.
std::vector<std::string> OutOfRangeNotes(const TaskTable& table);

inline const FieldMarkInfo& MarkOf(const FieldMarks& marks, Measure measure)
{
    return marks[static_cast<std::size_t>(measure)];
}

}  // namespace kaz
