#pragma once

#include <QString>

#include "windows/task_row.h"

namespace kaz {

// The multi-task window's face: the five-row input grid, the ten-row result grid and what
// stands around them, in twips from the client origin.
inline constexpr int kMultiClientWidth = 10890;
inline constexpr int kMultiClientHeight = 6765;
inline constexpr int kGridRows = 5;     // input rows, one per task 1..5
inline constexpr int kResultRows = 10;  // origin and destination of each task

// One numeric column of the input grid. Its arrows run over the measure's range, except
// where the column says otherwise.
struct MultiColumn {
    Measure measure;
    const char* edit;     // text box array, "txtLav"
    const char* spin;     // arrow pair array, "udLav"
    const char* caption;  // header label object
    const char* text;     // header caption; with the row number, the inputs' accessible name
    TwipRect header;      // the header's place
    int left, width;      // text box
    int spinLeft;
};

// Left to right, which is also the Tab order within a row.
extern const std::array<MultiColumn, 10> kMultiColumns;
// The range a column's arrows step through.
Range SpinRange(const MultiColumn& column);

// One column of the result grid: its label array, left and width, and what it shows.
struct ResultColumn {
    const char* name;
    int left, width;
    ValueWidth widest;
};

// The result label arrays of one row, left to right (the last is the rank column).
inline constexpr std::array<ResultColumn, 9> kResultColumns{{
    {"lblHM", 1320, 495, ValueWidth::Multiplier},
    {"lblVM", 1800, 495, ValueWidth::Multiplier},
    {"lblDM", 2280, 495, ValueWidth::Multiplier},
    {"lblAM", 2760, 495, ValueWidth::Multiplier},
    {"lblFM", 3240, 495, ValueWidth::Multiplier},
    {"lblCM", 3720, 495, ValueWidth::Multiplier},
    {"lblSTRWL", 4320, 615, ValueWidth::Rwl},
    {"lblSTLI", 4920, 615, ValueWidth::Li},
    {"lblTaskN1", 5520, 495, ValueWidth::Rank},
}};

// "txtLav" and 3 give "txtLav(3)": the elements of a control array carry their index.
QString ArrayName(const char* base, int index);

int GridRowTop(int row);    // input row 1..5
int ResultRowTop(int row);  // result row 1..10

// Static lines of the window (one pixel wide), from (x0, y0) to (x1, y1) in twips.
struct TwipLine {
    int x0, y0, x1, y1;
};
std::span<const TwipLine> MultiGridLines();

// The controls the multi-task window works with, as the layout made them; the arrays
// are indexed by row - 1.
struct MultiTaskControls {
    QLineEdit* txtFileComment = nullptr;
    std::array<TaskRowControls, kGridRows> rows;  // fields in the order of kMultiColumns
    std::array<std::array<QLabel*, kResultColumns.size()>, kResultRows> results{};
    std::array<QLabel*, kGridRows> lblGSTLI{};
    QLabel* lblGCLI = nullptr;
    ChartView* picSTLI = nullptr;
    ChartView* picCLI = nullptr;
    QLabel* lblVerdict = nullptr;       // the job's verdict
    WindowButtons buttons;              // no option button
    QPushButton* cmdCompare = nullptr;  // 比較: the job against another task file
    std::vector<QWidget*> tabOrder;
    std::vector<PlacedControl> places;  // every control, in the order it was made
};

// Creates every control of the multi-task window (named, captioned, not yet placed).
MultiTaskControls CreateMultiTaskControls(QWidget* form);

// The header captions wrap inside their narrow boxes, each run of blanks starting a new
// line. A box keeps its place; it grows downwards when its lines need more height in the
// font they are shown in, and by at most a tenth sideways when that saves a line. The lines
// are then kept for every later size of the window.
void FitHeaderCaptions(QWidget* form);

}  // namespace kaz
