/*
 * Builds the improvement-target window from controls placed in twips, rescales it with the
 * window's size, and fills it from the presenter's current targets when it is shown, or on Refresh
 * while it is visible. A change in the LI target box goes to the presenter. Each fill sets the box
 * with its signals blocked, so showing a target never sends it back as a change. Show turns the
 * report texts into labels and two fixed-size tables, refits the zero-reason text, and shows the
 * weight rules either as their table or as a single note.
 */
#include "windows/targets_window.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <optional>
#include <span>

#include "layout/control_place.h"
#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "report/targets_text.h"
#include "session/analysis_presenter.h"
#include "session/kaz_state.h"
#include "widgets/field_look.h"
#include "widgets/li_target_box.h"
#include "widgets/view_helpers.h"
#include "windows/control_table.h"

namespace kaz {

namespace {

// Title of the warning shown when the target box refuses a typed value.
constexpr const char* kInputErrorTitle = "入力エラー";

// Column widths and row height of the two tables, in twips.
constexpr int kTargetColumns[] = {1860, 1140, 2880, 1020};
constexpr int kRuleColumns[] = {3000, 1950, 1950};
// ScaleTables multiplies these by the window's scale factors; at a scale of 1 a row is
// TwipsToPx(270) pixels high.
constexpr int kRowHeight = 270;
constexpr int kHeaderHeight = 285;

// Makes a read-only, unselectable table with fixed sections and no scroll bars, so only
// ScaleTables sets its size. It puts an empty item in every cell, so later item(r, c)->setText
// calls always find one. Column 0 is left-aligned and the other columns right-aligned.
QTableWidget* Table(ControlTable& t, const char* name, TwipRect at, const QStringList& headers,
                    int rows)
{
    auto* table = t.Add(new QTableWidget(rows, int(headers.size()), t.Form()), U(name), at);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets ScaleTables shrink rows and columns below the style's default minimum
    // when the window is small.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(headers.size()); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            table->setItem(r, c, item);
        }
    return table;
}

// A label whose text is set from the report's texts.
QLabel* TextLabel(ControlTable& t, const char* name, TwipRect at, bool wrap = false)
{
    QLabel* label =
        t.Caption(U(name), at, QString(), wrap ? CaptionWrap::Wrap : CaptionWrap::Plain);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TargetsWindow::TargetsWindow(KazState& state, AnalysisPresenter& presenter)
    : QWidget(nullptr), m_state(state), m_presenter(presenter)
{
    SetToolWindowFrame(this, "frmTarget", QStringLiteral("改善目標"));
    setFont(WindowFont());

    // Twips from the client origin: left, top, width, height (width 0: sized to the text).
    ControlTable t(this);
    t.Caption(U("capTask"), {120, 150, 0, 0}, U("タスク"));
    m_lblTask = t.Value(U("lblTask"), {1080, 120, 3000, 255}, ValueWidth::Multiplier);
    m_lblTask->setAccessibleName(QStringLiteral("タスク"));
    t.Caption(U("capTarget"), {4440, 150, 0, 0}, U("目標 LI"));
    m_spnTarget = t.Add(new LiTargetBox(this), U("spnTarget"), {5280, 90, 900, 300});
    m_spnTarget->setRange(kLowestLiTarget, kHighestLiTarget);
    m_spnTarget->setSingleStep(0.05);
    m_spnTarget->setDecimals(2);
    // A typed value counts once it is complete (Enter or leaving the box), not per key.
    m_spnTarget->setKeyboardTracking(false);
    // The box is set before the valueChanged connection below is made, so this first value sends
    // nothing to the presenter.
    m_spnTarget->setValue(m_presenter.LiTarget());
    m_spnTarget->setAccessibleName(QStringLiteral("目標 LI"));
    t.Caption(U("capLiNow"), {120, 510, 0, 0}, U("現在の LI"));
    m_lblLiNow = t.Value(U("lblLiNow"), {1080, 480, 615, 255}, ValueWidth::Multiplier);
    m_lblLiNow->setAccessibleName(QStringLiteral("現在の LI"));
    m_lblVerdict = TextLabel(t, "lblVerdict", {1800, 510, 5280, 210});
    m_lblNote = TextLabel(t, "lblNote", {120, 870, 6960, 210});
    // One row per kTargetInputs entry. Column 0 is labelled here once; Show fills columns 1 to 3.
    m_tblTargets = Table(t, "tblTargets", {120, 1140, 6960, 3090},
                         {QStringLiteral("項目"), QStringLiteral("現在の値"),
                          QStringLiteral("目標値"), QStringLiteral("そのときのLI")},
                         int(kTargetInputs.size()));
    m_tblTargets->setAccessibleName(QStringLiteral("改善目標"));
    for (std::size_t i = 0; i < kTargetInputs.size(); ++i)
        m_tblTargets->item(int(i), 0)->setText(
            QString::fromUtf8(TargetInputLabel(kTargetInputs[i])));
    t.Caption(U("capZero"), {120, 4350, 0, 0}, U("係数が 0 になる理由"));
    m_lblZero = TextLabel(t, "lblZero", {240, 4590, 6840, 660}, true);
    m_capRules = TextLabel(t, "capRules", {120, 5370, 6960, 210});
    m_lblNoRules = TextLabel(t, "lblNoRules", {240, 5640, 6840, 210});
    // Five rows, at the same place as lblNoRules; ShowRules makes only one of the two visible.
    m_tblRules =
        Table(t, "tblRules", {120, 5640, 6960, 1680},
              {QStringLiteral("対象"), QStringLiteral("断続作業"), QStringLiteral("継続作業")}, 5);
    m_tblRules->setAccessibleName(QStringLiteral("重量の基準"));
    m_lblBodyMen = TextLabel(t, "lblBodyMen", {120, 7380, 6960, 210});
    m_lblBodyWomen = TextLabel(t, "lblBodyWomen", {120, 7620, 6960, 210});

    // Column widths and row heights are not among the placed controls, so ScaleTables sizes them
    // here, and resizeEvent repeats it.
    PlaceControls(t.TakePlaces());
    LayOutForm(this, {FitCaptions, {kTargetsClientWidth, kTargetsClientHeight}, false}, m_kit,
               {m_spnTarget, m_tblTargets, m_tblRules});
    ScaleTables();

    connect(m_spnTarget, &QDoubleSpinBox::valueChanged, &m_presenter,
            [this](double t) { m_presenter.SetLiTarget(ValidLiTarget(t)); });
    connect(m_spnTarget, &LiTargetBox::refused, this, [this](const QString& reason) {
        // A refusal is reported only when the state has a files object; otherwise nothing is
        // shown.
        if (m_state.files)
            m_state.files->ShowWarning(kInputErrorTitle, reason.toStdString());
    });
}

void TargetsWindow::Open(const QWidget* beside)
{
    // Beside the analysis windows the first time, where the user left it after; always
    // whole on the screen, scaled down where the screen is too small for it.
    const QPoint wanted = m_placed ? pos() : QPoint(TwipsToPx(1500), TwipsToPx(1500));
    m_placed = true;
    // Skipping this window itself means reopening it while it is already in front keeps the
    // earlier source window.
    if (QWidget* from = QApplication::activeWindow(); from != this)
        m_openedFrom = from;
    PlaceOnScreen(this, wanted, beside);
    show();
    raise();
    activateWindow();
}

void TargetsWindow::Refresh()
{
    // While the window is hidden nothing is drawn; showEvent fills it on the next show, so it
    // never appears with an old task.
    if (isVisible())
        Show(m_presenter.CurrentTargets());
}

void TargetsWindow::showEvent(QShowEvent*) { Show(m_presenter.CurrentTargets()); }

void TargetsWindow::keyPressEvent(QKeyEvent* event)
{
    // Any other key, and Esc with a modifier such as Shift+Esc, gets the default handling.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A target only typed is dropped, not taken (nor refused) as the box loses the focus.
    {
        const QSignalBlocker quiet(m_spnTarget);
        // Setting the box's own value with its signals blocked drops its uncommitted text. Without
        // this, the loss of focus on close could commit or refuse that text.
        m_spnTarget->setValue(m_spnTarget->value());
    }
    close();
}

void TargetsWindow::closeEvent(QCloseEvent* event)
{
    // Focus is handed back only when this window was active, and only to a source window that
    // still exists (the QPointer clears itself on deletion), is visible and is not minimized.
    QWidget::closeEvent(event);
    // Closed by the user, the focus goes back to the window it was opened from, not to
    // whichever window the desktop picks.
    if (isActiveWindow() && m_openedFrom && m_openedFrom->isVisible() &&
        !m_openedFrom->isMinimized())
        m_openedFrom->activateWindow();
}

void TargetsWindow::resizeEvent(QResizeEvent*)
{
    // The kit is rescaled first, because the tables and the zero-reason font read its new scale.
    m_kit.Rescale(size());
    ScaleTables();
    FitZeroReasons();
    // Once the presenter has started, the height is held at 7920/7200 = 1.1 times the width.
    if (m_presenter.Started())
        KeepAspect(this, double(kTargetsClientHeight) / kTargetsClientWidth);
}

void TargetsWindow::FitZeroReasons()
{
    // The reasons wrap within their box; where they still need more lines than it has,
    // the font shrinks rather than the text running under the rules below.
    QFont font = m_kit.ScaledFont(m_lblZero, size());
    m_lblZero->setFont(font);
    while (font.pointSizeF() > 5 &&
           m_lblZero->heightForWidth(m_lblZero->width()) > m_lblZero->height()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        m_lblZero->setFont(font);
    }
}

void TargetsWindow::ScaleTables()
{
    // Widths scale by fx and heights by fy. For example, a 1860-twip column at fx 0.5 gets half of
    // TwipsToPx(1860) pixels; std::max keeps every size at 1 px or more.
    const double fx = m_kit.ScaleX(size());
    const double fy = m_kit.ScaleY(size());
    auto scale = [fx, fy](QTableWidget* table, std::span<const int> columns) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            table->setColumnWidth(int(c), std::max(1, qRound(TwipsToPx(columns[c]) * fx)));
        table->verticalHeader()->setDefaultSectionSize(
            std::max(1, qRound(TwipsToPx(kRowHeight) * fy)));
        table->horizontalHeader()->setFixedHeight(
            std::max(1, qRound(TwipsToPx(kHeaderHeight) * fy)));
    };
    scale(m_tblTargets, kTargetColumns);
    scale(m_tblRules, kRuleColumns);
}

void TargetsWindow::Show(const TargetsDisplay& d)
{
    const TargetsText text = BuildTargetsText(d.task, d.record, d.targets, d.rules);
    m_lblTask->setText(Q(text.task));
    {
        const QSignalBlocker quiet(m_spnTarget);
        m_spnTarget->setValue(d.targets.target);
    }
    m_lblLiNow->setText(Q(text.liNow));
    // The verdict comes from the display itself, not from the built texts.
    ApplyVerdictLabel(m_lblVerdict, d.verdict);
    m_lblNote->setText(Q(text.note));
    // Row i of the table takes text.targets[i], the rows having been labelled in kTargetInputs
    // order.
    for (std::size_t i = 0; i < text.targets.size(); ++i) {
        const TargetsText::TargetRow& t = text.targets[i];
        const int row = int(i);
        m_tblTargets->item(row, 1)->setText(Q(t.current));
        m_tblTargets->item(row, 2)->setText(Q(t.target));
        // The tooltip repeats the target text, so it can be read when the column cuts it off.
        m_tblTargets->item(row, 2)->setToolTip(Q(t.target));
        m_tblTargets->item(row, 3)->setText(Q(t.li));
    }
    QStringList zeros;
    for (const std::string& z : text.zeros)
        zeros << Q(z);
    // One reason per line; an empty list leaves the label blank.
    m_lblZero->setText(zeros.join('\n'));
    FitZeroReasons();
    ShowRules(text);
}

void TargetsWindow::ShowRules(const TargetsText& text)
{
    // A non-empty noRules text replaces the table and both body lines with that one note. The
    // caption and the note text are set in either case.
    const bool shown = text.noRules.empty();
    m_tblRules->setVisible(shown);
    m_lblBodyMen->setVisible(shown);
    m_lblBodyWomen->setVisible(shown);
    m_lblNoRules->setVisible(!shown);
    m_capRules->setText(Q(text.rulesCaption));
    m_lblNoRules->setText(Q(text.noRules));
    if (!shown)
        return;
    for (std::size_t i = 0; i < text.rules.size(); ++i) {
        const TargetsText::RuleRow& r = text.rules[i];
        const int row = int(i);
        m_tblRules->item(row, 0)->setText(Q(r.who));
        m_tblRules->item(row, 1)->setText(Q(r.intermittent));
        m_tblRules->item(row, 2)->setText(Q(r.continuous));
    }
    m_lblBodyMen->setText(Q(text.bodyMen));
    m_lblBodyWomen->setText(Q(text.bodyWomen));
}

}  // namespace kaz
