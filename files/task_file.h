#pragma once

#include <array>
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

// The assessment details follow the tasks, after a marker line, as `key=value` lines in
// this order. A reader that stops after the announced tasks never sees them.
inline constexpr std::string_view kDetailsMark = "#kaz-details";
struct DetailField {
    std::string AssessmentDetails::*member;
    const char* key;      // in the file
    const char* caption;  // in the dialog and on the printout
};
inline const std::array<DetailField, 6> kDetailFields{{
    {&AssessmentDetails::site, "site", "事業場"},
    {&AssessmentDetails::place, "place", "作業場所・工程"},
    {&AssessmentDetails::worker, "worker", "作業者"},
    {&AssessmentDetails::assessor, "assessor", "評価者"},
    {&AssessmentDetails::date, "date", "測定日"},
    {&AssessmentDetails::note, "note", "備考"},
}};

// A task as every front end uses it, from its values as a file stores them: a measure outside
// its range (or negative) is missing, a coupling code other than 1 to 3 is missing (-1), an
// SC other than 1 or 2 is 1 (both locations count), a use flag other than 0 or 1 is 0.
TaskRecord RecordAsUsed(const TaskRecord& stored);
// Task `task` as a save writes it: where the table keeps the file's own record of the task
// (TaskTable::asStored), each value still equal to the one used in its place is written as
// the file had it.
TaskRecord RecordToWrite(const TaskTable& table, int task);

// The whole file, CP932 with CR LF line ends: mark, comment, count, then name and data
// line for tasks 1 .. task count; then, only when there are any, the details (a line
// break inside a value is written as a blank).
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

// How the comment and the task names of a file are written. Files are saved in CP932; a
// file edited by hand elsewhere may be UTF-8.
enum class TextEncoding { Cp932, Utf8 };

struct TaskFileReading {
    ReadStatus status = ReadStatus::Ok;
    // What is wrong, for the line under the message: "行 5: Lav が数値ではありません"; empty
    // on Ok.
    std::string reason;
    // The file reads as UTF-8 as well, to other texts, and was read as CP932 all the same.
    bool cp932OfEither = false;
};

// Reads `bytes` into `table`, the comment and names as `encoding` (for UTF-8 a byte-order
// mark is skipped): on Ok the comment, the count, tasks 1 .. count and the details are
// replaced (a file without details has none); on any failure `table` is left exactly as it
// was. Accepts LF as well as CR LF. Lines after the tasks never make a file fail: a details
// line with an unknown key or bytes that are not CP932 is skipped.
TaskFileReading ReadTaskFileAs(std::string_view bytes, TextEncoding encoding, TaskTable& table);

// Which readings of a file to offer.
enum class EncodingChoice {
    Cp932,   // it reads as CP932, and as UTF-8 not at all or to the same texts
    Utf8,    // it starts with a UTF-8 byte-order mark, or reads only as UTF-8
    Either,  // it reads both ways, to different texts: the user has to say which
};
EncodingChoice ChooseEncoding(std::string_view bytes);

// ReadTaskFileAs with the encoding ChooseEncoding gives; Either is read as CP932, as files
// have always been read. `reason`, when given, receives the reason of a failure.
ReadStatus ReadTaskFile(std::string_view bytes, TaskTable& table, std::string* reason = nullptr);

}  // namespace kaz
