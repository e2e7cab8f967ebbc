/*
 * Builds CSV cells and rows: CsvText guards text against being read as a formula, CsvNumber gives
 * numbers or blanks, CsvField quotes where needed, and AppendCsvRow joins the cells with CR LF.
 */
#include "cli/csv_writer.h"

#include <cmath>

#include "text/number_text.h"

namespace kaz {

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvText(std::string_view text)
{
    // For example, "-5" or "=SUM(A1)" written as text gets a leading apostrophe, while an empty
    // text stays empty.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string CsvNumber(float value)
{
    // A negative value marks a missing input and gives an empty cell.
    if (!std::isfinite(value) || value < 0)
        return {};
    return ShortestFloatText(value);
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

}  // namespace kaz
