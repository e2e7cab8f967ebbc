/*
 * Builds the single-task window, which edits one task of the table at a time. The constructor lays
 * out the controls and creates a StaleResults watcher over the ten fields, eight result labels,
 * three charts and the verdict. It routes spins, lists, Enter and buttons to the presenter; the
 * task spin and PageUp/PageDown change tasks through SwitchTask. The presenter shows a task with
 * ShowFields and its results with ShowResults. It reads the current task back through the commit
 * and peek pairs, which differ only in clearing the modified marks. The settings and assessment
 * details run as modal dialogs whose results go to the presenter.
 */
#include "windows/single_task_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "layout/design_scale.h"
#include "layout/twips.h"
#include "print/print_summary.h"
#include "report/display_model.h"
#include "session/kaz_state.h"
#include "session/modal_return.h"
#include "text/field_parse.h"
#include "text/number_text.h"
#include "widgets/chart_view.h"
#include "widgets/field_look.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"
#include "widgets/worker_drawing.h"
#include "windows/details_dialog.h"
#include "windows/settings_dialog.h"

namespace kaz {

namespace {

// Made once; ShowSavedState builds each title on it.
const QString kCaption = QString::fromUtf8(kProgramCaption);

}  // namespace

SingleTaskWindow::SingleTaskWindow(KazState& state, AnalysisPresenter& presenter)
    : AnalysisWindow(state, presenter, "frmMain", kCaption,
                     double(kSingleClientHeight) / kSingleClientWidth),
      m_w(CreateSingleTaskControls(this)),
      m_stale(new StaleResults(this, {m_w.task.fields.begin(), m_w.task.fields.end()},
                               {m_w.results.begin(), m_w.results.end()},
                               {m_w.picM, m_w.picRWL, m_w.picLI}, m_w.lblVerdict))
{
    LayOut(m_w.places, FitCaptions, {kSingleClientWidth, kSingleClientHeight}, m_w.tabOrder);
    AnalysisPresenter* p = &m_presenter;
    connect(m_w.udTaskN, &UpDown::changed, this, &SingleTaskWindow::TaskSpinChanged);
    for (std::size_t i = 0; i < m_w.task.spins.size(); ++i)
        connect(m_w.task.spins[i], &UpDown::changed, this, [this, i] { FieldSpinChanged(i); });
    // A fill sets the lists quietly, so every change that arrives here is the user's.
    connect(m_w.task.coupling, &QComboBox::currentIndexChanged, p,
            &AnalysisPresenter::SingleTaskEdited);
    connect(m_w.task.sc, &QComboBox::currentIndexChanged, p, &AnalysisPresenter::SingleTaskEdited);
    const WindowButtons& b = m_w.buttons;
    // 計算 makes the same SingleTaskEdited call as a list change or Enter.
    connect(b.calc, &QPushButton::clicked, p, &AnalysisPresenter::SingleTaskEdited);
    // Enter in a field calculates, as 計算 does.
    connect(m_w.txtTaskName, &QLineEdit::returnPressed, p, &AnalysisPresenter::SingleTaskEdited);
    for (QLineEdit* field : m_w.task.fields)
        connect(field, &QLineEdit::returnPressed, p, &AnalysisPresenter::SingleTaskEdited);
    // The title's unsaved mark follows each keystroke, before any calculation.
    connect(m_w.txtTaskName, &QLineEdit::textEdited, p, &AnalysisPresenter::FieldsTyped);
    for (QLineEdit* field : m_w.task.fields)
        connect(field, &QLineEdit::textEdited, p, &AnalysisPresenter::FieldsTyped);
    connect(b.clear, &QPushButton::clicked, this, &SingleTaskWindow::ClearClicked);
    connect(b.option, &QPushButton::clicked, this, &SingleTaskWindow::OptionClicked);
    connect(m_w.cmdDetails, &QPushButton::clicked, this, &SingleTaskWindow::DetailsClicked);
    connect(b.print, &QPushButton::clicked, p, [p] { p->Print(View::Single); });
    connect(b.save, &QPushButton::clicked, p, [p] { p->Save(View::Single); });
    connect(b.load, &QPushButton::clicked, p, [p] { p->Load(View::Single); });
    connect(b.target, &QPushButton::clicked, p, &AnalysisPresenter::TargetsWanted);
    ConnectCommonButtons(b, View::Single);
    // The keyboard: Enter on a list calculates as in a field, Up/Down in a field step it,
    // PageUp/PageDown anywhere in the window switch the task, and the task spin takes the
    // focus by Tab.
    for (QComboBox* list : {m_w.task.coupling, m_w.task.sc})
        OnEnterKey(list, [p] { p->SingleTaskEdited(); });
    for (UpDown* spin : m_w.task.spins)
        spin->StepFromBuddyKeys();
    m_w.udTaskN->TakeKeyboardFocus();
    // PageDown steps to the next task number and PageUp to the previous one, both through the task
    // spin.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, m_w.udTaskN,
            &UpDown::StepUp);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, m_w.udTaskN,
            &UpDown::StepDown);
}

void SingleTaskWindow::ShowFields(int task, const TaskRecord& record, int shownTasks)
{
    // The task switch offers only tasks of the task set (a loaded file may hold fewer
    // than five), so that no task outside it is edited and then lost on saving.
    m_w.udTaskN->SetRange(1, std::max(1, shownTasks));
    m_w.lblTaskN->setText(Q(PlainNumberText(task)));
    m_w.txtTaskName->setText(Q(TrimBlanks(record.name)));
    ShowTaskRow(m_w.task, record);
}

void SingleTaskWindow::ReadInto(TaskTable& table) const { Read(table, true); }

void SingleTaskWindow::PeekInto(TaskTable& table) const { Read(table, false); }

void SingleTaskWindow::Read(TaskTable& table, bool commit) const
{
    // Writes into the record of the table's current task only; the other tasks are untouched.
    TaskRecord& r = table.task(table.currentTask);
    r.name = TrimBlanks(m_w.txtTaskName->text().toStdString());
    if (commit)
        m_w.txtTaskName->setModified(false);
    ReadTaskRow(m_w.task, FieldRule::SingleTask, r, commit);
}

bool SingleTaskWindow::ReadTypedInto(TaskTable& table) const { return ReadTyped(table, true); }

bool SingleTaskWindow::PeekTypedInto(TaskTable& table) const { return ReadTyped(table, false); }

bool SingleTaskWindow::ReadTyped(TaskTable& table, bool commit) const
{
    TaskRecord& r = table.task(table.currentTask);
    bool taken = false;
    if (m_w.txtTaskName->isModified()) {
        r.name = TrimBlanks(m_w.txtTaskName->text().toStdString());
        if (commit)
            m_w.txtTaskName->setModified(false);
        taken = true;
    }
    // The row read comes first in the ||, so it runs even when the name was already taken.
    return ReadTypedTaskRow(m_w.task, FieldRule::SingleTask, r, commit) || taken;
}

bool SingleTaskWindow::ResultsStale() const { return m_stale->Stale(); }

void SingleTaskWindow::ShowResults(const TaskDisplay& display)
{
    // Label i goes to result i, in the order HM, VM, DM, AM, FM, CM, RWL, LI.
    for (std::size_t i = 0; i < display.labels.size(); ++i)
        m_w.results[i]->setText(Q(display.labels[i]));
    m_w.picM->SetModel(display.multipliers);
    m_w.picRWL->SetModel(display.rwl);
    m_w.picLI->SetModel(display.li);
    MarkTaskRow(m_w.task, display.marks);
    ApplyVerdictLabel(m_w.lblVerdict, display.verdict);
    m_stale->ResultsShown();
}

void SingleTaskWindow::FocusTaskName()
{
    // The window is activated first, so the focus lands in this window's name box.
    activateWindow();
    m_w.txtTaskName->setFocus(Qt::OtherFocusReason);
}

// With set file "data/lift.set" and unsaved work the title is the caption followed by " -
// lift.set*". With no file it is the caption followed by " *". The title is set only when it
// changes.
void SingleTaskWindow::ShowSavedState(const std::string& setFile, bool unsaved)
{
    QString title = kCaption;
    if (!setFile.empty())
        title += QStringLiteral(" - ") + QFileInfo(Q(setFile)).fileName();
    if (unsaved)
        title += setFile.empty() ? QStringLiteral(" *") : QStringLiteral("*");
    if (title != windowTitle())
        setWindowTitle(title);
}

void SingleTaskWindow::TaskSpinChanged()
{
    // The spin has stepped the label; the presenter stores the fields under the old task
    // and announces the new one.
    m_presenter.SwitchTask(std::clamp(m_w.lblTaskN->text().toInt(), 1, kShownTaskCount));
}

void SingleTaskWindow::FieldSpinChanged(std::size_t field)
{
    // The focus moves to the field whose arrows were stepped before the task is recalculated.
    m_w.task.fields.at(field)->setFocus(Qt::OtherFocusReason);
    m_presenter.SingleTaskEdited();
}

void SingleTaskWindow::ClearClicked()
{
    // After this confirmation only the current task is cleared; no saving is offered first.
    if (!m_state.files->AskYesNo("データをクリアしてよろしいですか"))
        return;
    m_presenter.ClearCurrentTask();
    m_w.txtTaskName->setFocus(Qt::OtherFocusReason);
}

void SingleTaskWindow::OptionClicked()
{
    const Settings& s = m_state.settings;
    // The presenter receives the choices only through this callback, which the dialog calls on 決定
    // and never on 取消.
    SettingsDialog dialog(this, StartupView(s), s.DataDir, m_state.files,
                          [p = &m_presenter](View startup, const std::string& dataDir) {
                              p->SetPreferences(startup, dataDir);
                          });
    RunModal(dialog);
}

void SingleTaskWindow::DetailsClicked()
{
    DetailsDialog dialog(this, m_presenter.DetailsForEditing());
    // The edited details reach the presenter only when the dialog is accepted.
    if (RunModal(dialog) == QDialog::Accepted)
        m_presenter.SetDetails(dialog.Details());
}

void SingleTaskWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Maps the twip design onto the current client rect, so the worker drawing stretches with the
    // window; the window colour is passed to the drawing.
    painter.setTransform(DesignScale(rect(), kSingleClientWidth, kSingleClientHeight).Transform());
    PaintWorkerDrawing(painter, palette().color(QPalette::Window));
}

void SingleTaskWindow::Activated() { m_presenter.SingleWindowActivated(); }

// Recalculating is the same call as any edit of the task.
void SingleTaskWindow::Recalculate() { m_presenter.SingleTaskEdited(); }

}  // namespace kaz
