#pragma once

#include "windows/analysis_window.h"
#include "windows/multi_task_layout.h"

namespace kaz {

// The multi-task window (frmML): all five tasks at once as a grid, with the composite
// results below it. Like the single-task window it holds no task data: the grid is a view
// of the task table, read into the presenter on every commit.
class MultiTaskWindow : public AnalysisWindow {
    Q_OBJECT
public:
    MultiTaskWindow(KazState& state, AnalysisPresenter& presenter);

    // TaskForm: the comment and the rows of the task set.
    void ReadInto(TaskTable& table) const override;

    // Announcements of the presenter.
    void ShowFields();
    void ShowResults(const CompositeView& view);

    // Button actions, also reachable without a click.
    void CalcClicked();
    void LoadClicked();
    void SaveClicked();
    void ClearClicked();

    const MultiTaskControls& Controls() const { return m_w; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void Activated() override;
    void Recalculate() override;

private:
    void ConnectControls();

    MultiTaskControls m_w;
};

}  // namespace kaz
