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

// What the user is told about a rejected task file, in the windows and by kaz-report.
inline constexpr const char* kMsgBadFormat = "対応できない形式のファイルが指定されました";
inline constexpr const char* kMsgReadError = "ファイル名が正しく指定されていません";
// kMsgBadFormat or kMsgReadError; empty for Ok.
const char* ReadFailureMessage(ReadStatus status);

// Reads `bytes` into `table`: on Ok the comment, the count and tasks 1 .. count are
// replaced; on any failure `table` is left exactly as it was. Accepts LF as well as CR LF.
ReadStatus ReadTaskFile(std::string_view bytes, TaskTable& table);

}  // namespace kaz
