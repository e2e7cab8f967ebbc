#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kaz {

// Spreadsheet programs on Japanese systems read a CSV file without it as CP932.
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

// The text as one field: enclosed in double quotes, inner quotes doubled, when it holds a
// comma, a double quote, CR or LF; otherwise unchanged.
std::string CsvField(std::string_view text);

// A text cell (a name, a comment, a file name, a message) as spreadsheet programs must not
// take it for a formula: one that begins with =, +, -, @, a tab or CR gets a leading
// apostrophe; any other text is unchanged. Numbers never pass through here.
std::string CsvText(std::string_view text);

// Shortest text that reads back as the same 32-bit float; empty for the missing value (< 0)
// and for anything that is not a finite number.
std::string CsvNumber(float value);

// Appends the fields, each made safe with CsvField, joined by "," and ended with CR LF.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

}  // namespace kaz
