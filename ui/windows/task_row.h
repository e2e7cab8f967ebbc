#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/task_table.h"
#include "layout/control_place.h"
#include "report/field_marks.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kaz {

class ChartView;
class UpDown;

// One task's inputs as either analysis window shows them: the single-task window has one
// such row, the grid of the multi-task window five.
struct TaskRowControls {
    QCheckBox* use = nullptr;
    std::array<Measure, 10> measures{};  // which measure each field edits
    std::array<QLineEdit*, 10> fields{};
    std::array<UpDown*, 10> spins{};
    QComboBox* coupling = nullptr;
    QComboBox* sc = nullptr;
};

// How a window's field text becomes a value (the two windows differ for empty and
// out-of-range text).
enum class FieldRule { SingleTask, Grid };

// Fills the row from a record. The use box and the lists are set quietly: a fill is not
// an edit and must not recalculate.
void ShowTaskRow(const TaskRowControls& row, const TaskRecord& record);
// An empty row, as for a task outside the task set.
void ShowEmptyTaskRow(const TaskRowControls& row);
void EnableTaskRow(const TaskRowControls& row, bool enabled);
// Reads the row into a record: use, the ten measures by `rule`, coupling and SC. The
// fields count as committed from then on (no longer typed), unless `commit` is false.
void ReadTaskRow(const TaskRowControls& row, FieldRule rule, TaskRecord& record,
                 bool commit = true);
// Reads only the measures typed since the row was last filled or read, by `rule`; true when
// one was taken. Untouched fields are not parsed again, so they cannot change their value.
// The fields taken count as committed, unless `commit` is false.
bool ReadTypedTaskRow(const TaskRowControls& row, FieldRule rule, TaskRecord& record,
                      bool commit = true);
// Tints and explains the fields after a calculation (marks indexed by measure).
void MarkTaskRow(const TaskRowControls& row, const FieldMarks& marks);

// The buttons both analysis windows have; `option` only in the single-task window.
struct WindowButtons {
    QPushButton* calc = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* option = nullptr;
    QPushButton* print = nullptr;
    QPushButton* exp = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* save = nullptr;
    QPushButton* load = nullptr;
    QPushButton* target = nullptr;  // 目標, single-task window only
};

}  // namespace kaz
