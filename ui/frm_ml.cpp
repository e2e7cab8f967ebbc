/*
 * Runs the multi-task window: it finds its generated controls by name, wires grid edits and
 * buttons, and moves task data between the grid and the shared task table. A grid edit stores its
 * row in EditedRow and goes through RecalcMulti, which reads the grid into the table, runs the
 * composite analysis and shows it. When the edited row is the current task, RecalcMulti also
 * refills frmMain and hands it PendingAction 2. WriteMultiForm turns ListEventsEnabled off while
 * it fills lists, so those changes trigger nothing. RecalcReady holds back every recalculation
 * until start-up is done.
 */
#include "frm_ml.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "chart_view.h"
#include "files/file_session.h"
#include "frm_main.h"
#include "frm_rst.h"
#include "kaz_state.h"
#include "report/composite_report.h"
#include "report/display_model.h"
#include "text/field_parse.h"
#include "text/number_text.h"
#include "twips.h"
#include "up_down.h"
#include "window_coordination.h"

namespace kaz {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// List position of a code: code 1 is the first item; codes beyond the list pick its last.
int ListPosition(int code, int items) { return code <= 0 ? 0 : std::min(code, items) - 1; }

}  // namespace

// The steps run in order. Controls are created, placed and their header captions fitted before the
// window takes its design size, and the kit records that size as the base of later rescaling.
// FindControls then looks the controls up by name, and ConnectControls and SetTabOrder need the
// pointers it finds. The single-shot 10 ms timer is restarted by each ArmAutoCalc, so requests
// that come close together end in one tick.
FrmML::FrmML(KazState& state) : QWidget(nullptr), m_state(state), m_tmAutoCalc(new QTimer(this))
{
    setObjectName("frmML");
    setWindowTitle(QStringLiteral("複数タスク解析"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    CreateMultiControls(this);
    ApplyPlaces(this, MultiPlaces());
    FitHeaderCaptions(this);
    const QSize design(TwipsToPx(kMultiClientWidth), TwipsToPx(kMultiClientHeight));
    resize(design);
    m_kit.Record(this, design);
    FindControls();
    ConnectControls();
    SetTabOrder();
    m_tmAutoCalc->setSingleShot(true);
    m_tmAutoCalc->setInterval(10);
    connect(m_tmAutoCalc, &QTimer::timeout, this, &FrmML::AutoCalcTick);
}

void FrmML::FindControls()
{
    m_w.txtFileComment = findChild<QLineEdit*>("txtFileComment");
    // Rows are numbered from 1, as in the control names built by ArrayName, and stored at index i
    // - 1.
    for (int i = 1; i <= kGridRows; ++i) {
        GridRow& row = m_w.rows[std::size_t(i - 1)];
        row.chkUse = findChild<QCheckBox*>(ArrayName("chkUse", i));
        for (std::size_t c = 0; c < kMultiColumns.size(); ++c) {
            row.fields[c] = findChild<QLineEdit*>(ArrayName(kMultiColumns[c].edit, i));
            row.spins[c] = findChild<UpDown*>(ArrayName(kMultiColumns[c].spin, i));
        }
        row.cmbCouple = findChild<QComboBox*>(ArrayName("cmbCouple", i));
        row.cmbSC = findChild<QComboBox*>(ArrayName("cmbSC", i));
        m_w.lblGSTLI[std::size_t(i - 1)] = findChild<QLabel*>(ArrayName("lblGSTLI", i));
    }
    for (int k = 1; k <= kResultRows; ++k)
        for (std::size_t c = 0; c < kResultColumns.size(); ++c)
            m_w.results[std::size_t(k - 1)][c] =
                findChild<QLabel*>(ArrayName(kResultColumns[c], k));
    m_w.lblGCLI = findChild<QLabel*>("lblGCLI");
    m_w.picSTLI = findChild<ChartView*>("picSTLI");
    m_w.picCLI = findChild<ChartView*>("picCLI");
}

void FrmML::ConnectControls()
{
    // Each lambda captures its own row number, so one handler serves every row.
    for (int i = 1; i <= kGridRows; ++i) {
        const GridRow& row = m_w.rows[std::size_t(i - 1)];
        // A spin step is the user's own act: no flag stands in its way, and the focus stays.
        for (UpDown* spin : row.spins)
            connect(spin, &UpDown::changed, this, [this, i] { GridEvent(i); });
        // Lists and use boxes also change while the program fills the grid.
        connect(row.chkUse, &QCheckBox::toggled, this, [this, i] { GridListEvent(i); });
        connect(row.cmbCouple, &QComboBox::currentIndexChanged, this,
                [this, i] { GridListEvent(i); });
        connect(row.cmbSC, &QComboBox::currentIndexChanged, this, [this, i] { GridListEvent(i); });
    }
    const std::pair<const char*, void (FrmML::*)()> buttons[] = {
        {"cmdCalc", &FrmML::CalcClicked}, {"cmdClear", &FrmML::ClearClicked},
        {"cmdExp", &FrmML::ExpClicked},   {"cmdExit", &FrmML::ExitClicked},
        {"cmdSave", &FrmML::SaveClicked}, {"cmdLoad", &FrmML::LoadClicked},
    };
    for (const auto& [name, action] : buttons)
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, action);
}

void FrmML::SetTabOrder()
{
    // Tab order is the file comment, each row from left to right, then the buttons. Consecutive
    // pairs are chained with setTabOrder.
    std::vector<QWidget*> order{m_w.txtFileComment};
    for (const GridRow& row : m_w.rows) {
        order.push_back(row.chkUse);
        order.insert(order.end(), row.fields.begin(), row.fields.end());
        order.push_back(row.cmbCouple);
        order.push_back(row.cmbSC);
    }
    for (const char* name : {"cmdCalc", "cmdClear", "cmdExp", "cmdExit", "cmdSave", "cmdLoad"})
        order.push_back(findChild<QWidget*>(name));
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmML::WriteMultiForm()
{
    // Filling calls setChecked and setCurrentIndex, which emit the toggled and index signals. With
    // this flag off, GridListEvent ignores them, so no recalculation runs halfway through a fill.
    m_state.ListEventsEnabled = false;
    const TaskTable& table = m_state.engine.table;
    m_w.txtFileComment->setText(Q(TrimBlanks(table.comment)));
    const int shown = ShownTaskCount(table);
    for (int i = 1; i <= kGridRows; ++i) {
        GridRow& row = m_w.rows[std::size_t(i - 1)];
        // Rows beyond the task set are not part of it: empty, and closed to edits.
        if (i <= shown)
            FillRow(row, table.task(i));
        else
            EmptyRow(row);
    }
    m_state.ListEventsEnabled = true;
}

void FrmML::FillRow(GridRow& row, const TaskRecord& r)
{
    // Only a use value of exactly 1 checks the box; any other value leaves it unchecked.
    row.chkUse->setChecked(r.use == 1);
    for (std::size_t c = 0; c < kMultiColumns.size(); ++c)
        row.fields[c]->setText(Q(FieldNumberText(MeasureValue(r, kMultiColumns[c].measure))));
    // Example: code 0 selects item 0, and code 5 in a three-item list selects item 2.
    row.cmbCouple->setCurrentIndex(ListPosition(r.coupling, row.cmbCouple->count()));
    row.cmbSC->setCurrentIndex(ListPosition(r.SC, row.cmbSC->count()));
    EnableRow(row, true);
}

void FrmML::EmptyRow(GridRow& row)
{
    row.chkUse->setChecked(false);
    for (QLineEdit* field : row.fields)
        field->clear();
    // An index of -1 leaves the list with no item shown.
    row.cmbCouple->setCurrentIndex(-1);
    row.cmbSC->setCurrentIndex(-1);
    EnableRow(row, false);
}

void FrmML::EnableRow(GridRow& row, bool enabled)
{
    row.chkUse->setEnabled(enabled);
    for (std::size_t c = 0; c < kMultiColumns.size(); ++c) {
        row.fields[c]->setEnabled(enabled);
        row.spins[c]->setEnabled(enabled);
    }
    row.cmbCouple->setEnabled(enabled);
    row.cmbSC->setEnabled(enabled);
}

void FrmML::ReadMultiForm()
{
    TaskTable& table = m_state.engine.table;
    table.comment = TrimBlanks(m_w.txtFileComment->text().toStdString());
    // Only rows 1..shown are written back; the table keeps its records beyond them.
    const int shown = ShownTaskCount(table);
    for (int i = 1; i <= shown; ++i) {
        const GridRow& row = m_w.rows[std::size_t(i - 1)];
        TaskRecord& r = table.task(i);
        r.use = row.chkUse->isChecked() ? 1 : 0;
        for (std::size_t c = 0; c < kMultiColumns.size(); ++c) {
            const Measure m = kMultiColumns[c].measure;
            MeasureRef(r, m) =
                MeasureOrMissing(m, ParseLeadingNumberField(row.fields[c]->text().toStdString()));
        }
        // The index maps back to a code as index + 1. So a record with code 0 comes back as 1, a
        // code beyond the list comes back as the item count, and a list with no selection gives 0.
        r.coupling = static_cast<std::int16_t>(row.cmbCouple->currentIndex() + 1);
        r.SC = static_cast<std::int16_t>(row.cmbSC->currentIndex() + 1);
    }
}

void FrmML::RecalcMulti()
{
    // Before start-up ends this does nothing, so the table is not overwritten from a grid that is
    // still empty.
    if (!m_state.RecalcReady)
        return;
    ReadMultiForm();
    AnalyseComposite(m_state.engine);
    ShowCompositeResults();
    // frmMain shows only the current task, so it is refilled only when that task is the edited
    // row. Its timer then carries out the refresh that PendingAction 2 asks for.
    if (m_state.engine.table.currentTask == m_state.EditedRow) {
        m_state.windows.main->WriteSingleForm();
        m_state.PendingAction = 2;
        m_state.windows.main->ArmAutoAction();
    }
}

void FrmML::ShowCompositeResults()
{
    const CompositeLabels labels = CompositeDisplay(m_state.engine);
    // The display model's rows, ranks and per-task values are indexed from 1. The first eight
    // columns take the row's values and the ninth takes its rank.
    for (std::size_t k = 1; k <= kResultRows; ++k) {
        auto& row = m_w.results[k - 1];
        for (std::size_t c = 0; c < 8; ++c)
            row[c]->setText(Q(labels.rows[k][c]));
        row[8]->setText(Q(labels.rank[k]));
    }
    for (std::size_t t = 1; t <= kGridRows; ++t)
        m_w.lblGSTLI[t - 1]->setText(Q(labels.gstli[t]));
    m_w.lblGCLI->setText(Q(labels.gcli));
    m_w.picSTLI->SetModel(StliChart(m_state.engine));
    m_w.picCLI->SetModel(CliChart(m_state.engine.composite));
    // The report goes to frmRst unless frmMain was the window activated last.
    if (m_state.ViewMode != 1)
        m_state.windows.rst->ShowText(BuildCompositeReport(m_state.engine));
}

void FrmML::ArmAutoCalc() { m_tmAutoCalc->start(); }

// This runs in the opposite direction to RecalcMulti: the table fills the grid. Changes made to
// the table elsewhere therefore show here, and edits in the grid are not read back first.
void FrmML::AutoCalcTick()
{
    m_tmAutoCalc->stop();
    if (!m_state.RecalcReady)
        return;
    WriteMultiForm();
    AnalyseComposite(m_state.engine);
    ShowCompositeResults();
}

void FrmML::GridEvent(int row)
{
    // EditedRow is set first because RecalcMulti compares it with the current task.
    m_state.EditedRow = static_cast<std::int16_t>(row);
    RecalcMulti();
}

void FrmML::GridListEvent(int row)
{
    if (m_state.ListEventsEnabled)
        GridEvent(row);
}

void FrmML::CalcClicked()
{
    // The current task counts as the edited row, so a Calc always refreshes frmMain as well.
    m_state.EditedRow = m_state.engine.table.currentTask;
    RecalcMulti();
}

void FrmML::LoadClicked()
{
    Engine& e = m_state.engine;
    m_state.fileStatus = LoadTaskFile(e.table, m_state.settings, *m_state.files);
    // Any outcome other than Done leaves the grid and the results as they were.
    if (m_state.fileStatus != FileOutcome::Done)
        return;
    WriteMultiForm();
    AnalyseComposite(e);
    ShowCompositeResults();
    // frmMain is refilled and analysed directly: a recalculation there would read its
    // fields, and arm this window's refresh, for nothing.
    e.table.currentTask = 1;
    FrmMain* main = m_state.windows.main;
    main->WriteSingleForm();
    main->ReadSingleForm();
    AnalyseTask(e, e.table.currentTask);
    main->ShowTaskResults();
}

void FrmML::SaveClicked()
{
    // RecalcMulti runs first so the grid's edits reach the table before it is saved.
    RecalcMulti();
    m_state.fileStatus = SaveTaskFile(m_state.engine.table, m_state.settings, *m_state.files);
}

void FrmML::ClearClicked()
{
    // Answering no leaves the table and both windows untouched.
    if (!m_state.files->AskYesNo("全タスク番号のデータをクリアしてよろしいですか"))
        return;
    Engine& e = m_state.engine;
    ClearTaskTable(e.table);
    FrmMain* main = m_state.windows.main;
    main->WriteSingleForm();
    main->ReadSingleForm();
    AnalyseTask(e, e.table.currentTask);
    main->ShowTaskResults();
    // FocusTaskName brings frmMain forward, so frmML is activated again last and the focus ends in
    // the file comment.
    main->FocusTaskName();
    WriteMultiForm();
    AnalyseComposite(e);
    ShowCompositeResults();
    activateWindow();
    m_w.txtFileComment->setFocus(Qt::OtherFocusReason);
}

void FrmML::ExpClicked() { m_state.windows.rst->ShowExplanation(m_state.appDir); }

void FrmML::ExitClicked()
{
    m_state.windows.rst->close();
    m_state.windows.main->close();
    close();
}

// The painter's units are design twips, so the grid lines scale with the rescaled controls. At
// half the design width, a line at x twips lands at half of its design pixel position.
void FrmML::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.scale(double(width()) / kMultiClientWidth, double(height()) / kMultiClientHeight);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));  // one pixel at any size
    for (const TwipLine& l : MultiGridLines())
        painter.drawLine(QLineF(l.x0, l.y0, l.x1, l.y1));
}

void FrmML::resizeEvent(QResizeEvent*)
{
    // Controls are rescaled before Resized so the recalculation sees the new geometry.
    m_kit.Rescale(size());
    Resized();
}

void FrmML::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimising and restoring go through Resized.
    if (event->type() == QEvent::WindowStateChange) {
        Resized();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
               !ReturnsFromModal(m_state, this)) {
        // Only an activation by the user, and not a return from a modal box, marks frmML as the
        // last view. The current task is then treated as the edited row, so frmMain is refreshed
        // too.
        m_state.ViewMode = 2;
        m_state.EditedRow = m_state.engine.table.currentTask;
        RecalcMulti();
    }
}

void FrmML::Resized()
{
    if (!m_state.RecalcReady)
        return;
    // A minimised frmML takes the other windows down with it, and restoring it brings them back.
    if (isMinimized()) {
        HideOtherWindows(m_state, this);
        return;
    }
    ShowOtherWindows(m_state, this);
    // The window keeps the design height-to-width ratio, the grid is repainted and the results
    // recalculated.
    KeepAspect(this, m_state.MultiAspect);
    update();
    RecalcMulti();
}

void FrmML::closeEvent(QCloseEvent* event)
{
    // Closing any one window closes the others as well.
    CloseOtherWindows(m_state, this);
    event->accept();
}

}  // namespace kaz
