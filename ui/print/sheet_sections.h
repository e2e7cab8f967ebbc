#pragma once

// The sections of the printed assessment, added to a document as blocks.

#include <QString>
#include <string>

#include "print/assessment_document.h"
#include "print/sheet_layout.h"
#include "report/assessment_sheets.h"
#include "report/job_verdict.h"

namespace kaz::print {

inline constexpr double kHeadingPoints = 11;
inline constexpr double kBodyPoints = 9;
inline constexpr double kTablePoints = 8;

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline QString Q(const char* text) { return QString::fromUtf8(text); }

// A section heading that never stands alone at the foot of a page.
void AddHeading(Document& doc, const QString& text);
// A table: a header row repeated on a new page. No row stands alone: the header goes with
// the first two body rows, and the last row with the one before it.
class Table {
public:
    Table(Document& doc, std::vector<Column> columns, std::vector<QString> header);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    void Row(std::vector<QString> cells, bool marked = false);

private:
    Document& m_doc;
    std::vector<Column> m_columns;
    const TableRow* m_header;
    std::vector<TableRow*> m_rows;
};

// The blocks of the summary, a task's sheet or the terms, as the document lays them out.
void AddSheetBlocks(Document& doc, const Sheet& sheet, const std::vector<SheetBlock>& blocks);
// The job before (job.before) and after (job.engine) a change.
void AddComparison(Document& doc, const Sheet& sheet, const PrintJob& job);

}  // namespace kaz::print
