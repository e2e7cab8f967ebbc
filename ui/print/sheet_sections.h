#pragma once

// The sections of the printed assessment, added to a document as blocks.

#include "assessment_document.h"
#include "sheet_layout.h"

#include <QString>
#include <string>

namespace kaz::print {

inline constexpr double kHeadingPoints = 11;
inline constexpr double kBodyPoints = 9;
inline constexpr double kTablePoints = 8;

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline QString Q(const char* text) { return QString::fromUtf8(text); }

// A section heading that never stands alone at the foot of a page.
void AddHeading(Document& doc, const QString& text);
// Job comment, print date and file name.
void AddSetLines(Document& doc, const Sheet& sheet, const PrintJob& job);
// Each line of a CR LF text, wrapped to the page.
void AddReportText(Document& doc, const Sheet& sheet, const std::string& text);
// A table: a header row kept with the first body row and repeated on a new page.
class Table {
public:
    Table(Document& doc, std::vector<Column> columns, std::vector<QString> header);
    void Row(std::vector<QString> cells, bool marked = false);

private:
    Document& m_doc;
    std::vector<Column> m_columns;
    const TableRow* m_header;
};

// Returns the index of the sheet's first block.
std::size_t AddTaskSheet(Document& doc, const Sheet& sheet, const PrintJob& job, int task);
void AddJobSummary(Document& doc, const Sheet& sheet, const PrintJob& job);

}  // namespace kaz::print
