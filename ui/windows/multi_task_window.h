#pragma once

#include "windows/analysis_window.h"
#include "windows/multi_task_layout.h"
#include "windows/stale_results.h"

namespace kaz {

// The multi-task window (frmML): all five tasks at once as a grid, with the composite
// results below it. Like the single-task window it holds no task data: the grid is a view
// of the task table, read into the presenter on every commit.
class MultiTaskWindow : public AnalysisWindow {
    Q_OBJECT
public:
    MultiTaskWindow(KazState& state, AnalysisPresenter& presenter);

    // Announcements of the presenter: the grid refilled from the table (rows beyond the
    // task set empty and closed), the composite results below it.
    void ShowFields(const TaskTable& table);
    void ShowResults(const CompositeView& view);

    const MultiTaskControls& Controls() const { return m_w; }
    // The results shown are older than the text typed in the grid.
    bool ResultsStale() const;

private:
    void paintEvent(QPaintEvent* event) override;
    // TaskForm: the comment and the rows of the task set.
    void ReadInto(TaskTable& table) const override;
    void PeekInto(TaskTable& table) const override;
    void Read(TaskTable& table, bool commit) const;
    bool ReadTypedInto(TaskTable& table) const override;
    bool PeekTypedInto(TaskTable& table) const override;
    bool ReadTyped(TaskTable& table, bool commit) const;
    void Recalculate() override;
    void Activated() override;
    void ClearClicked();
    // 評価情報: the details of the set in a dialog, taken over on 決定.

    MultiTaskControls m_w;
    StaleResults* m_stale;
};

}  // namespace kaz
