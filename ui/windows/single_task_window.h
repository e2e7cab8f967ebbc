#pragma once

#include "windows/analysis_window.h"
#include "windows/single_task_layout.h"
#include "windows/stale_results.h"

namespace kaz {

// The single-task window (frmMain): edits the current task field by field and shows its
// results. It holds no task data: its fields are a view of the current record of the
// task table, read into the presenter on every commit and refilled from its announcements.
class SingleTaskWindow : public AnalysisWindow {
    Q_OBJECT
public:
    SingleTaskWindow(KazState& state, AnalysisPresenter& presenter);

    // Announcements of the presenter: the current task's number, name and fields (and how
    // many tasks the switch offers); its results; the window in front with the focus in the
    // task name.
    void ShowFields(int task, const TaskRecord& record, int shownTasks);
    void ShowResults(const TaskDisplay& display);
    void FocusTaskName();
    // The title names the task set's file and ends in "*" while the set is unsaved.
    void ShowSavedState(const std::string& setFile, bool unsaved);

    const SingleTaskControls& Controls() const { return m_w; }
    // The results shown are older than the text typed in the fields.
    bool ResultsStale() const;

private:
    // TaskForm: name, use, fields and lists of the table's current task.
    void ReadInto(TaskTable& table) const override;
    void PeekInto(TaskTable& table) const override;
    void Read(TaskTable& table, bool commit) const;
    bool ReadTypedInto(TaskTable& table) const override;
    bool PeekTypedInto(TaskTable& table) const override;
    bool ReadTyped(TaskTable& table, bool commit) const;
    void Activated() override;
    void Recalculate() override;
    void paintEvent(QPaintEvent* event) override;
    void TaskSpinChanged();
    void FieldSpinChanged(std::size_t field);
    void ClearClicked();
    void OptionClicked();
    void DetailsClicked();

    SingleTaskControls m_w;
    StaleResults* m_stale;
};

}  // namespace kaz
