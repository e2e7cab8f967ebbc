#pragma once

// The sections of the printed assessment, added to a document as blocks.

#include "print/assessment_document.h"
#include "print/sheet_layout.h"
#include "report/job_verdict.h"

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
// The verdict line (VerdictLine) on a band in the verdict's colour (green, amber, red; grey
// when it cannot be judged), then `index` (IndexText) under it, when there is one.
void AddVerdictBand(Document& doc, const Sheet& sheet, const JobAssessment& assessment,
                    const std::string& index);
// The assessment details in a framed box, with a field for the assessor's signature.
void AddDetailsBox(Document& doc, const AssessmentDetails& details);
// "改善のポイント": the advice lines of a task's report (`heading` names the task when the
// points are the job's), or that nothing needs improving.
void AddAdvice(Document& doc, const Sheet& sheet, const Engine& e, int task,
               const std::string& heading);
// The terms, the verdict bands and the method.
void AddGlossary(Document& doc, const Sheet& sheet);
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

// Returns the index of the sheet's first block.
std::size_t AddTaskSheet(Document& doc, const Sheet& sheet, const PrintJob& job, int task);
void AddJobSummary(Document& doc, const Sheet& sheet, const PrintJob& job);
// The job before (job.before) and after (job.engine) a change.
void AddComparison(Document& doc, const Sheet& sheet, const PrintJob& job);

}  // namespace kaz::print
