/*
 * Runs the main window, which edits one task of the shared task table at a time. Controls are
 * built and placed at design size, looked up by object name, and wired to handlers. ReadSingleForm
 * stores the fields into the current task record and WriteSingleForm fills them back from it.
 * Edits, task switches, list picks, loads, clears and activations end in RecalcSingle, which
 * analyses the task, fills the result labels and charts, and may update the result window and arm
 * the multi-task window. A single-shot timer carries actions requested by other windows, and
 * resize, minimize and close keep those windows in step.
 */
#include "frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include "chart_view.h"
#include "files/file_session.h"
#include "frm_main_layout.h"
#include "frm_ml.h"
#include "frm_option.h"
#include "frm_rst.h"
#include "kaz_state.h"
#include "print_summary.h"
#include "report/display_model.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"
#include "twips.h"
#include "up_down.h"
#include "window_coordination.h"
#include "worker_drawing.h"

namespace kaz {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// List position of a code: code 1 is the first item; codes beyond the list pick its last.
int ListPosition(int code, int items) { return code <= 0 ? 0 : std::min(code, items) - 1; }

}  // namespace

FrmMain::FrmMain(KazState& state) : QWidget(nullptr), m_state(state), m_tmAutoAction(new QTimer(this))
{
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Controls must exist and be placed before FindControls looks them up by name, and must be
    // found before ConnectControls and SetTabOrder use the pointers.
    CreateMainControls(this);
    ApplyPlaces(this, MainPlaces());
    FitCaptions(this);
    const QSize design(TwipsToPx(kMainClientWidth), TwipsToPx(kMainClientHeight));
    resize(design);
    // Records the design size so that later resizes can scale the controls from it.
    m_kit.Record(this, design);
    FindControls();
    ConnectControls();
    SetTabOrder();
    // Because the timer is single-shot, each ArmAutoAction restarts it, so requests made within 10
    // ms end in one AutoActionTick.
    m_tmAutoAction->setSingleShot(true);
    m_tmAutoAction->setInterval(10);
    connect(m_tmAutoAction, &QTimer::timeout, this, &FrmMain::AutoActionTick);
}

void FrmMain::FindControls()
{
    m_w.lblTaskN = findChild<QLabel*>("lblTaskN");
    m_w.udTaskN = findChild<UpDown*>("udTaskN");
    m_w.txtTaskName = findChild<QLineEdit*>("txtTaskName");
    m_w.chkUse = findChild<QCheckBox*>("chkUse");
    m_w.cmbCouple = findChild<QComboBox*>("cmbCouple");
    m_w.cmbSC = findChild<QComboBox*>("cmbSC");
    for (std::size_t i = 0; i < kMainFields.size(); ++i) {
        m_w.fields[i] = findChild<QLineEdit*>(kMainFields[i].edit);
        m_w.spins[i] = findChild<UpDown*>(kMainFields[i].spin);
    }
    // This order must match the order of the texts from SingleTaskLabels, which ShowTaskResults
    // copies by index.
    const char* results[] = {"lblHM", "lblVM", "lblDM", "lblAM", "lblFM", "lblCM", "lblRWL", "lblLI"};
    for (std::size_t i = 0; i < m_w.results.size(); ++i)
        m_w.results[i] = findChild<QLabel*>(results[i]);
    m_w.picM = findChild<ChartView*>("picM");
    m_w.picRWL = findChild<ChartView*>("picRWL");
    m_w.picLI = findChild<ChartView*>("picLI");
}

void FrmMain::ConnectControls()
{
    connect(m_w.udTaskN, &UpDown::changed, this, &FrmMain::TaskSpinChanged);
    for (std::size_t i = 0; i < m_w.spins.size(); ++i)
        connect(m_w.spins[i], &UpDown::changed, this, [this, i] { FieldSpinChanged(int(i)); });
    connect(m_w.cmbCouple, &QComboBox::currentIndexChanged, this, &FrmMain::ListClicked);
    connect(m_w.cmbSC, &QComboBox::currentIndexChanged, this, &FrmMain::ListClicked);
    const std::pair<const char*, void (FrmMain::*)()> buttons[] = {
        {"cmdCalc", &FrmMain::RecalcSingle}, {"cmdClear", &FrmMain::ClearClicked},
        {"cmdOption", &FrmMain::OptionClicked}, {"cmdPrint", &FrmMain::PrintSummary},
        {"cmdExp", &FrmMain::ExpClicked},    {"cmdExit", &FrmMain::ExitClicked},
        {"cmdSave", &FrmMain::SaveClicked},  {"cmdLoad", &FrmMain::LoadClicked},
    };
    // Each button is found by object name and its clicked signal is bound to the paired member
    // function.
    for (const auto& [name, action] : buttons)
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, action);
}

void FrmMain::SetTabOrder()
{
    // The column order of the multi-task grid, then the buttons.
    const char* order[] = {"txtTaskName", "txtLav",  "txtLmax",  "txtHdist1", "txtVdist1",
                           "txtHdist2",   "txtVdist2", "txtAsym1", "txtAsym2",  "txtFreq",
                           "txtLD",       "cmbCouple", "cmbSC",    "cmdCalc",   "cmdClear",
                           "cmdOption",   "cmdExp",  "cmdExit",  "cmdSave",   "cmdLoad"};
    // Each control follows the one before it; the first one only starts the chain.
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* w = findChild<QWidget*>(name);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void FrmMain::WriteSingleForm()
{
    // The setCurrentIndex calls below fire currentIndexChanged; with list events off, ListClicked
    // does not start RecalcSingle, which would read the half-filled form back into the table.
    m_state.ListEventsEnabled = false;
    const TaskTable& table = m_state.engine.table;
    const TaskRecord& r = table.task(table.currentTask);
    // The task switch offers only tasks of the task set (a loaded file may hold fewer
    // than five), so that no task outside it is edited and then lost on saving.
    m_w.udTaskN->SetRange(1, std::max(1, ShownTaskCount(table)));
    m_w.lblTaskN->setText(Q(PlainNumberText(table.currentTask)));
    m_w.txtTaskName->setText(Q(TrimBlanks(r.name)));
    m_w.chkUse->setChecked(r.use == 1);
    for (std::size_t i = 0; i < kMainFields.size(); ++i)
        m_w.fields[i]->setText(Q(FieldNumberText(MeasureValue(r, kMainFields[i].measure))));
    // Code 1 selects the first item; a code of 0 or less also picks the first item, and a code
    // past the end of the list picks its last.
    m_w.cmbCouple->setCurrentIndex(ListPosition(r.coupling, m_w.cmbCouple->count()));
    m_w.cmbSC->setCurrentIndex(ListPosition(r.SC, m_w.cmbSC->count()));
    m_state.ListEventsEnabled = true;
}

void FrmMain::ReadSingleForm()
{
    TaskTable& table = m_state.engine.table;
    // The label, not a variable, names the slot the fields belong to.
    table.currentTask = static_cast<std::int16_t>(
        std::clamp(m_w.lblTaskN->text().toInt(), 1, kShownTaskCount));
    TaskRecord& r = table.task(table.currentTask);
    r.name = TrimBlanks(m_w.txtTaskName->text().toStdString());
    r.use = m_w.chkUse->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < kMainFields.size(); ++i) {
        const Measure m = kMainFields[i].measure;
        MeasureRef(r, m) =
            MeasureOrMissing(m, ParseWholeField(m_w.fields[i]->text().toStdString()));
    }
    // Adding one to the index inverts ListPosition for codes that lie within the list.
    r.coupling = static_cast<std::int16_t>(m_w.cmbCouple->currentIndex() + 1);
    r.SC = static_cast<std::int16_t>(m_w.cmbSC->currentIndex() + 1);
}

void FrmMain::RecalcSingle()
{
    // The form is stored first, so the analysis sees the current edits.
    ReadSingleForm();
    const int task = m_state.engine.table.currentTask;
    AnalyseTask(m_state.engine, task);
    ShowTaskResults();
    if (m_state.ViewMode == 1)
        m_state.windows.rst->ShowText(BuildSingleTaskText(m_state.engine, task));
    // AutoActionTick clears RecalcReady around its call, so a recalculation the grid asked for
    // does not arm the grid's calculation again.
    if (m_state.RecalcReady)
        m_state.windows.ml->ArmAutoCalc();
}

void FrmMain::ShowTaskResults()
{
    const TaskResult& r = m_state.engine.results.at(std::size_t(m_state.engine.table.currentTask));
    const auto labels = SingleTaskLabels(r);
    for (std::size_t i = 0; i < labels.size(); ++i)
        m_w.results[i]->setText(Q(labels[i]));
    m_w.picM->SetModel(MultiplierChart(r));
    m_w.picRWL->SetModel(RwlChart(r));
    m_w.picLI->SetModel(LiChart(r));
}

void FrmMain::ArmAutoAction() { m_tmAutoAction->start(); }

void FrmMain::FocusTaskName()
{
    activateWindow();
    m_w.txtTaskName->setFocus(Qt::OtherFocusReason);
}

void FrmMain::AutoActionTick()
{
    m_tmAutoAction->stop();
    // PendingAction 1 brings the multi-task window to the front and 2 recalculates this task; in
    // either case the request is then cleared.
    if (m_state.PendingAction == 1) {
        FrmML* ml = m_state.windows.ml;
        ml->raise();
        ml->activateWindow();
    } else if (m_state.PendingAction == 2) {
        // Not armed again from here: an edit in the grid comes back to this window once.
        m_state.RecalcReady = false;
        RecalcSingle();
        m_state.RecalcReady = true;
    }
    m_state.PendingAction = 0;
}

void FrmMain::TaskSpinChanged()
{
    TaskTable& table = m_state.engine.table;
    // The label is read as the next task, then set back to the current task so that ReadSingleForm
    // stores the fields under the old slot before the switch.
    const int next = std::clamp(m_w.lblTaskN->text().toInt(), 1, kShownTaskCount);
    // The label names the old task again while its fields are stored.
    // The task switch offers only tasks of the task set (a loaded file may hold fewer
    // than five), so that no task outside it is edited and then lost on saving.
    m_w.udTaskN->SetRange(1, std::max(1, ShownTaskCount(table)));
    m_w.lblTaskN->setText(Q(PlainNumberText(table.currentTask)));
    ReadSingleForm();
    table.currentTask = static_cast<std::int16_t>(next);
    WriteSingleForm();
    RecalcSingle();
}

void FrmMain::FieldSpinChanged(int field)
{
    // Focus moves to the field the spin belongs to before the recalculation reads it.
    m_w.fields.at(std::size_t(field))->setFocus(Qt::OtherFocusReason);
    RecalcSingle();
}

void FrmMain::ListClicked()
{
    if (m_state.ListEventsEnabled)
        RecalcSingle();
}

void FrmMain::LoadClicked()
{
    m_state.fileStatus = LoadTaskFile(m_state.engine.table, m_state.settings, *m_state.files);
    // On any outcome other than Done, the form is left as it was.
    if (m_state.fileStatus != FileOutcome::Done)
        return;
    m_state.engine.table.currentTask = 1;
    WriteSingleForm();
    RecalcSingle();
}

void FrmMain::SaveClicked()
{
    // The form is stored first so that edits still in the fields are written to the file.
    ReadSingleForm();
    m_state.fileStatus = SaveTaskFile(m_state.engine.table, m_state.settings, *m_state.files);
}

void FrmMain::ClearClicked()
{
    if (!m_state.files->AskYesNo("データをクリアしてよろしいですか"))
        return;
    // Only the current task is cleared; the form is then refilled from the cleared record and
    // recalculated.
    ClearTaskRecord(m_state.engine.table, m_state.engine.table.currentTask);
    WriteSingleForm();
    RecalcSingle();
    m_w.txtTaskName->setFocus(Qt::OtherFocusReason);
}

void FrmMain::OptionClicked()
{
    FrmOption dialog(this, m_state);
    dialog.exec();
}

void FrmMain::ExpClicked() { m_state.windows.rst->ShowExplanation(m_state.appDir); }

void FrmMain::ExitClicked()
{
    m_state.windows.rst->close();
    m_state.windows.ml->close();
    close();
}

void FrmMain::PrintSummary()
{
    // Recalculating first stores the form and brings the results up to date before anything is
    // printed.
    RecalcSingle();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // No selection, page range or collation choices; printing to a file is offered only
    // when there is no printer at all, since that is then the only way to print.
    QAbstractPrintDialog::PrintDialogOptions options;
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();  // let the dialog disappear before printing
    if (!PrintSummarySheet(printer, font()))
        return;
    // After a successful print the form and results are refreshed again; a cancelled dialog or a
    // failed print skips this.
    RecalcSingle();
}

void FrmMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The scaling maps the design client area, given in twips, onto the current size, so the
    // drawing grows with the window.
    painter.scale(double(width()) / kMainClientWidth, double(height()) / kMainClientHeight);
    PaintWorkerDrawing(painter, palette().color(QPalette::Window));
}

void FrmMain::resizeEvent(QResizeEvent*)
{
    // Rescales the controls from the size recorded in the constructor.
    m_kit.Rescale(size());
    Resized();
}

void FrmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        Resized();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
               !ReturnsFromModal(m_state, this)) {
        // An activation that is not a return from a modal dialog switches the result window to
        // single-task text and recalculates.
        m_state.ViewMode = 1;
        RecalcSingle();
    }
}

void FrmMain::Resized()
{
    if (!m_state.windows.rst)
        return;  // not yet part of a started run
    // Minimizing hides the other windows along with this one; restoring shows them again, then
    // keeps the aspect ratio and redraws.
    if (isMinimized()) {
        HideOtherWindows(m_state, this);
        return;
    }
    ShowOtherWindows(m_state, this);
    KeepAspect(this, m_state.MainAspect);
    update();
    RecalcSingle();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // Closing this window closes the others too, whether it happens through the Exit button or the
    // title bar.
    CloseOtherWindows(m_state, this);
    event->accept();
}

}  // namespace kaz
