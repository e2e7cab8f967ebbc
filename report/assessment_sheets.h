#pragma once

// What the printed assessment says, block by block: the job summary, each task's sheet and the
// terms. The desktop's printout lays these blocks out on A4 pages; the web page shows the same
// blocks for the browser to print. Lengths are in twips of the printed sheet.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis.h"
#include "report/display_model.h"
#include "report/job_verdict.h"

namespace kaz {

// The lines over the first page of every printout (the header sheet's).
inline constexpr const char* kPrintTitle = "NIOSH荷物取り扱い式ソフト KAZ ver. 0.9";
inline constexpr const char* kPrintAttribution =
    "計算式: 改訂NIOSH持ち上げ式 (Waters TR ほか, Ergonomics 36(7), 1993)";
inline constexpr const char* kPrintSummaryHeading = "【１】結果の要約";

// The width lines and tables are laid out in (17 cm less a 2 cm rim at each side).
inline constexpr double kSheetContentWidth = 9637.795 - 2 * 1133.8583;

enum class SheetTextSize { Title, Heading, Body, Small };  // 12, 11, 9 and 8 points

struct SheetColumn {
    enum class Align { Left, Right, Center };
    double left = 0, width = 0;
    Align align = Align::Left;
};

struct SheetBlock {
    enum class Kind {
        Line,     // one line of text, never wrapped
        Wrapped,  // text wrapped to the width, `indent` for the first line, `hang` after it
        Heading,  // a section heading, kept with what follows it
        Verdict,  // the verdict line on a band in its colour, the index wrapped under it
        Details,  // the assessment details in a framed box with room to sign
        Table,    // a header row and body `rows`
        Chart,    // a chart model with band captions at its left and an axis under it
        Space,    // empty room of `height`
    };
    Kind kind = Kind::Line;
    std::string text;  // Line, Wrapped, Heading; Verdict: the verdict line
    SheetTextSize size = SheetTextSize::Body;
    double indent = 0, hang = 0;  // Wrapped
    bool newPage = false;         // starts on a page of its own
    // Verdict: its band's colour and the index under the band (may be empty).
    VerdictTone tone = VerdictTone::None;
    std::string index;
    // Table
    std::vector<SheetColumn> columns;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> marked;  // a row to stand out (the governing location)
    // Chart: placed at `left` with `width` and `height`, the captions in `captionWidth` left
    // of it, the axis captions at their model x.
    ChartModel chart;
    double left = 0, width = 0, height = 0, captionWidth = 0;
    std::vector<std::string> bands;
    std::vector<std::pair<double, std::string>> axis;
    // Details: rows of caption and value cells, two pairs or one pair a row; the last row
    // has room to sign.
};

// The verdict line on its band, with `index` (IndexText) under it when there is one.
SheetBlock VerdictBlock(const JobAssessment& assessment, const std::string& index);
// The assessment details in a framed box, with a field for the assessor's signature.
SheetBlock DetailsBlock(const AssessmentDetails& details);

// The lines under a sheet's title: the job's comment, the print date ("2026年12月14日"),
// and the file, when there is one.
std::vector<SheetBlock> SetLines(const Engine& engine, const std::string& date,
                                 const std::string& fileName);

// The job summary: title, set lines, details, verdict and points, tasks in use, the values by
// rank, the CLI derivation, the STLI and CLI charts and the advice for the task to improve
// first.
std::vector<SheetBlock> JobSummarySheet(const Engine& engine, const std::string& date,
                                        const std::string& fileName);

// One task's sheet on a new page: title, set lines (and the details when the task is printed
// alone), verdict and points, inputs, results by location, charts, redesign targets for
// `liTarget`, weight rules and advice.
std::vector<SheetBlock> TaskSheet(const Engine& engine, int task, const std::string& date,
                                  const std::string& fileName, bool alone, float liTarget);

// The terms, the verdict bands and the method, after the sheets.
std::vector<SheetBlock> GlossarySheet();

// The whole assessment of a job: the summary, the sheet of each task in use, the terms.
std::vector<SheetBlock> JobAssessmentSheets(const Engine& engine, const std::string& date,
                                            const std::string& fileName, float liTarget);

}  // namespace kaz
