#pragma once

#include "windows/analysis_window.h"
#include "windows/single_task_layout.h"

namespace kaz {

// The single-task window (frmMain): edits the current task field by field and shows its
// results. It holds no task data: its fields are a view of the current record of the
// task table, read into the presenter on every commit and refilled from its announcements.
class SingleTaskWindow : public AnalysisWindow {
    Q_OBJECT
public:
    SingleTaskWindow(KazState& state, AnalysisPresenter& presenter);

    // TaskForm: the task number from its label, then name, use, fields and lists.
    void ReadInto(TaskTable& table) const override;

    // Announcements of the presenter.
    void ShowFields();
    void ShowResults(const TaskDisplay& display);
    // Brings this window forward with the focus in the task name.
    void FocusTaskName();

    // The hidden 印刷 button: the header sheet through the printer dialog.
    void PrintSummary();
    // Button actions, also reachable without a click.
    void LoadClicked();
    void SaveClicked();
    void ClearClicked();
    void OptionClicked();

    const SingleTaskControls& Controls() const { return m_w; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void Activated() override;
    void Recalculate() override;

private:
    void ConnectControls();
    void TaskSpinChanged();
    void FieldSpinChanged(std::size_t field);
    void ShowTaskNumber(int task);

    SingleTaskControls m_w;
};

}  // namespace kaz
