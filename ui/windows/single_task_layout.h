#pragma once

#include "windows/task_row.h"

namespace kaz {

// The single-task window's face: what stands where (twips), and which field edits which
// measure.
inline constexpr int kSingleClientWidth = 9630;
inline constexpr int kSingleClientHeight = 5610;

// One measure's caption, text box and arrows; the arrows run over the measure's range.
struct SingleTaskField {
    Measure measure;
    const char* edit;     // text box
    const char* spin;     // its arrows
    const char* caption;  // label object
    const char* text;     // label text, also the field's accessible name
    TwipRect captionAt, editAt, spinAt;
};

// In the order the fields are written and read.
extern const std::array<SingleTaskField, 10> kSingleTaskFields;

// The controls the single-task window works with, as the layout made them.
struct SingleTaskControls {
    QLabel* lblTaskN = nullptr;
    UpDown* udTaskN = nullptr;
    QLineEdit* txtTaskName = nullptr;
    TaskRowControls task;  // fields in the order of kSingleTaskFields; the use box hidden
    std::array<QLabel*, 8> results{};  // HM, VM, DM, AM, FM, CM, RWL, LI
    ChartView* picM = nullptr;
    ChartView* picRWL = nullptr;
    ChartView* picLI = nullptr;
    QLabel* lblVerdict = nullptr;  // the task's verdict
    WindowButtons buttons;
    QPushButton* cmdDetails = nullptr;  // 評価情報: who, where and when of the assessment
    std::vector<QWidget*> tabOrder;     // task spin, name, the column order of the grid, buttons
    std::vector<PlacedControl> places;  // every control, in the order it was made
};

// Creates every control of the single-task window (named, captioned, not yet placed).
SingleTaskControls CreateSingleTaskControls(QWidget* form);

}  // namespace kaz
