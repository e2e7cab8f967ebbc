#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis.h"

class QPagedPaintDevice;

namespace kaz {

// What to print: the engine as last analysed (AnalyseComposite for a job; AnalyseTask of
// the task at least for one task), where the set came from, and how much of it.
struct PrintJob {
    Engine engine;
    std::string fileName;   // shown in the heading and the footer; empty: never loaded or saved
    QDate date;             // the print date
    int task = 0;           // 0: the whole job; 1 .. task count: that task's sheet alone
    float liTarget = 1.0f;  // the target LI of the redesign targets (改善目標)
    // A comparison: the set before the change (`engine` is the set after it), and its file.
    std::optional<Engine> before{};
    std::string beforeFileName{};
};

// Where things landed, for callers that check the document.
struct PrintOutline {
    int pageCount = 0;
    int summaryPages = 0;                            // 0 for a single task
    std::vector<std::pair<int, int>> taskFirstPage;  // task number, its first page
};

// The sheets of a job: the job summary, then one sheet per task in use in task order, each
// starting on a new page; or the one task's sheet; or the comparison of the job before and
// after a change; then the terms and the method. A4
// portrait, IPAGothic; the first page under the header lines of the summary sheet, the
// others under a running head (program, job comment, page); every page over a footer
// "n / N" with the file name.
// The device is set to A4 portrait with a 5 mm rim, as the header sheet is.
// Returns false when the device cannot be painted on or the task is not in the table.
bool PrintAssessment(QPagedPaintDevice& device, const PrintJob& job,
                     PrintOutline* outline = nullptr);

// The face every sheet is printed in.
inline constexpr const char* kPrintFontFamily = "IPAGothic";

}  // namespace kaz
