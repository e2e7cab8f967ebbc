/*
 * Builds the multi-task window and ties its grid to the presenter. The constructor lays out the
 * controls, connects every spin, use box, list, field and button to presenter calls, and then
 * hands the grid's inputs and result labels to a StaleResults watcher. The presenter fills the
 * grid through ShowFields and the composite results through ShowResults. It reads the grid back
 * through the commit and peek pairs, which differ only in whether the fields' modified marks are
 * cleared. Only rows up to the shown task count are read, so the emptied rows past the task set
 * never write into the table.
 */
#include "windows/multi_task_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "files/file_session.h"
#include "layout/design_scale.h"
#include "layout/twips.h"
#include "report/display_model.h"
#include "session/kaz_state.h"
#include "text/field_parse.h"
#include "widgets/chart_view.h"
#include "widgets/field_look.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"

namespace kaz {

MultiTaskWindow::MultiTaskWindow(KazState& state, AnalysisPresenter& presenter)
    : AnalysisWindow(state, presenter, "frmML", QStringLiteral("複数タスク解析"),
                     double(kMultiClientHeight) / kMultiClientWidth),
      m_w(CreateMultiTaskControls(this)), m_stale(nullptr)
{
    // Places each control made by CreateMultiTaskControls on the 10890 by 6765 twip client, with
    // FitHeaderCaptions as the caption step and the layout's tab order.
    LayOut(m_w.places, FitHeaderCaptions, {kMultiClientWidth, kMultiClientHeight}, m_w.tabOrder);
    AnalysisPresenter* p = &m_presenter;
    for (int i = 1; i <= kGridRows; ++i) {
        const TaskRowControls& row = m_w.rows[std::size_t(i - 1)];
        // The 1-based row number is captured by value, so each row reports its own index to
        // GridEdited.
        const auto edited = [p, i] { p->GridEdited(i); };
        // A spin step is the user's own act, and the focus stays. Lists and use boxes are
        // set quietly by a fill, so their changes here are the user's too.
        for (UpDown* spin : row.spins)
            connect(spin, &UpDown::changed, p, edited);
        // The use box and both lists report the same row edit as the row's spins.
        connect(row.use, &QCheckBox::toggled, p, edited);
        connect(row.coupling, &QComboBox::currentIndexChanged, p, edited);
        connect(row.sc, &QComboBox::currentIndexChanged, p, edited);
    }
    const WindowButtons& b = m_w.buttons;
    // 計算 takes the current task for the row edited, as an activation does; so does Enter
    // in any field of the window.
    const auto calculate = [p] { p->GridCalculated(); };
    connect(b.calc, &QPushButton::clicked, p, calculate);
    connect(m_w.txtFileComment, &QLineEdit::returnPressed, p, calculate);
    // The title's unsaved mark follows each keystroke, before any calculation.
    connect(m_w.txtFileComment, &QLineEdit::textEdited, p, &AnalysisPresenter::FieldsTyped);
    // Collects the fields of all five rows, including rows outside the task set, for the stale
    // watcher; the comment box is not among them.
    std::vector<QLineEdit*> inputs;
    for (const TaskRowControls& row : m_w.rows) {
        for (QLineEdit* field : row.fields) {
            connect(field, &QLineEdit::returnPressed, p, calculate);
            connect(field, &QLineEdit::textEdited, p, &AnalysisPresenter::FieldsTyped);
            inputs.push_back(field);
        }
    }
    // Ten result rows of nine labels, then the five per-task labels and the job label: 96 labels
    // in all.
    std::vector<QLabel*> labels;
    for (const auto& row : m_w.results)
        labels.insert(labels.end(), row.begin(), row.end());
    labels.insert(labels.end(), m_w.lblGSTLI.begin(), m_w.lblGSTLI.end());
    labels.push_back(m_w.lblGCLI);
    // Made only now, once the input and label lists are filled; until this line m_stale is null.
    m_stale = new StaleResults(this, std::move(inputs), std::move(labels),
                               {m_w.picSTLI, m_w.picCLI}, m_w.lblVerdict);
    connect(b.clear, &QPushButton::clicked, this, &MultiTaskWindow::ClearClicked);
    connect(b.print, &QPushButton::clicked, p, [p] { p->Print(View::Multi); });
    connect(b.save, &QPushButton::clicked, p, [p] { p->Save(View::Multi); });
    connect(b.load, &QPushButton::clicked, p, [p] { p->Load(View::Multi); });
    connect(m_w.cmdCompare, &QPushButton::clicked, p, &AnalysisPresenter::CompareFromGrid);
    ConnectCommonButtons(b, View::Multi);
    // The keyboard: Enter on a list calculates as in a field, Up/Down in a field step it.
    for (int i = 1; i <= kGridRows; ++i) {
        const TaskRowControls& row = m_w.rows[std::size_t(i - 1)];
        for (QComboBox* list : {row.coupling, row.sc})
            OnEnterKey(list, calculate);
        for (UpDown* spin : row.spins)
            spin->StepFromBuddyKeys();
    }
}

void MultiTaskWindow::ShowFields(const TaskTable& table)
{
    m_w.txtFileComment->setText(Q(TrimBlanks(table.comment)));
    // A table of three tasks fills rows 1 to 3, and empties and closes rows 4 and 5.
    const int shown = ShownTaskCount(table);
    for (int i = 1; i <= kGridRows; ++i) {
        const TaskRowControls& row = m_w.rows[std::size_t(i - 1)];
        // Rows beyond the task set are not part of it: empty, and closed to edits.
        if (i <= shown)
            ShowTaskRow(row, table.task(i));
        else
            ShowEmptyTaskRow(row);
        EnableTaskRow(row, i <= shown);
    }
}

void MultiTaskWindow::ReadInto(TaskTable& table) const { Read(table, true); }

void MultiTaskWindow::PeekInto(TaskTable& table) const { Read(table, false); }

// Peeking leaves the comment's modified mark set, so a later ReadTyped still takes the comment as
// typed.
void MultiTaskWindow::Read(TaskTable& table, bool commit) const
{
    table.comment = TrimBlanks(m_w.txtFileComment->text().toStdString());
    const int shown = ShownTaskCount(table);
    for (int i = 1; i <= shown; ++i)
        ReadTaskRow(m_w.rows[std::size_t(i - 1)], FieldRule::Grid, table.task(i), commit);
    if (commit)
        m_w.txtFileComment->setModified(false);
}

bool MultiTaskWindow::ReadTypedInto(TaskTable& table) const { return ReadTyped(table, true); }

bool MultiTaskWindow::PeekTypedInto(TaskTable& table) const { return ReadTyped(table, false); }

// Takes only what was typed since the last commit, and returns true if anything was taken.
bool MultiTaskWindow::ReadTyped(TaskTable& table, bool commit) const
{
    bool taken = false;
    if (m_w.txtFileComment->isModified()) {
        table.comment = TrimBlanks(m_w.txtFileComment->text().toStdString());
        if (commit)
            m_w.txtFileComment->setModified(false);
        taken = true;
    }
    const int shown = ShownTaskCount(table);
    for (int i = 1; i <= shown; ++i)
        taken = ReadTypedTaskRow(m_w.rows[std::size_t(i - 1)], FieldRule::Grid, table.task(i),
                                 commit) ||
                taken;
    return taken;
}

bool MultiTaskWindow::ResultsStale() const { return m_stale->Stale(); }

void MultiTaskWindow::ShowResults(const CompositeView& view)
{
    const CompositeLabels& labels = view.labels;
    // labels.rows and labels.rank are indexed 1 to 10, while the control array is indexed from 0,
    // hence k - 1.
    for (std::size_t k = 1; k <= kResultRows; ++k) {
        auto& row = m_w.results[k - 1];
        // Columns 0 to 7 are the six multipliers, RWL and LI; column 8 is the rank column.
        for (std::size_t c = 0; c < 8; ++c)
            row[c]->setText(Q(labels.rows[k][c]));
        row[8]->setText(Q(labels.rank[k]));
    }
    // gstli is indexed by task number, 1 to 5.
    for (std::size_t t = 1; t <= kGridRows; ++t)
        m_w.lblGSTLI[t - 1]->setText(Q(labels.gstli[t]));
    m_w.lblGCLI->setText(Q(labels.gcli));
    m_w.picSTLI->SetModel(view.stli);
    m_w.picCLI->SetModel(view.cli);
    for (std::size_t i = 0; i < m_w.rows.size(); ++i)
        MarkTaskRow(m_w.rows[i], view.rowMarks[i]);
    ApplyVerdictLabel(m_w.lblVerdict, view.verdict);
    // Marks the newly shown results as current for ResultsStale.
    m_stale->ResultsShown();
}

void MultiTaskWindow::ClearClicked()
{
    // Two gates: the user must confirm, and ReplaceAllowed must pass; a no at either one leaves
    // the tasks as they are.
    if (!m_state.files->AskYesNo(kMsgClearAll))
        return;
    // Unsaved work is offered for saving before it goes.
    if (!m_presenter.ReplaceAllowed(View::Multi))
        return;
    m_presenter.ClearAllTasks();
    // The window is activated before the focus is set, so the focus lands in this window.
    activateWindow();
    m_w.txtFileComment->setFocus(Qt::OtherFocusReason);
}

void MultiTaskWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // DesignScale maps the twip design onto the current client rect, so the grid lines stretch
    // with the window.
    painter.setTransform(DesignScale(rect(), kMultiClientWidth, kMultiClientHeight).Transform());
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));  // one pixel at any size
    for (const TwipLine& l : MultiGridLines())
        painter.drawLine(QLineF(l.x0, l.y0, l.x1, l.y1));
}

void MultiTaskWindow::Activated() { m_presenter.MultiWindowActivated(); }

void MultiTaskWindow::Recalculate() { m_presenter.RecalcMulti(); }

}  // namespace kaz
