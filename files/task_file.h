#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task_table.h"

namespace kaz {

inline constexpr std::string_view kFormatMark = "kaz090";
// A task file of ten tasks is well under 2 KiB; anything far larger is not one of ours.
inline constexpr std::size_t kMaxTaskFileBytes = 1 << 20;

// Splits text into lines at LF, dropping a CR before it (files edited on Linux have no CR);
// a final line end does not start another line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// " 5 ", "-1 ", " .5 ": sign position, digits, trailing blank.
std::string NumberItem(float value);
std::string NumberItem(std::int16_t value);

// The whole file, CP932 with CR LF line ends: mark, comment, count, then name and data
// line for tasks 1 .. task count.
std::string WriteTaskFile(const TaskTable& table);

enum class ReadStatus {
    Ok,
    BadFormat,  // first line is not exactly the format mark
    ReadError,  // cannot be read as its count announces
};

// Reads `bytes` into `table`: on Ok the comment, the count and tasks 1 .. count are
// replaced; on any failure `table` is left exactly as it was. Accepts LF as well as CR LF.
ReadStatus ReadTaskFile(std::string_view bytes, TaskTable& table);

}  // namespace kaz
