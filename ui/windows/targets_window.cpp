#include "windows/targets_window.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <optional>
#include <span>

#include "layout/control_place.h"
#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "report/assessment_text.h"
#include "report/redesign_text.h"
#include "session/analysis_presenter.h"
#include "session/kaz_state.h"
#include "session/window_coordination.h"
#include "text/field_parse.h"
#include "text/number_text.h"
#include "widgets/field_look.h"
#include "widgets/li_target_box.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

// Twips from the client origin: left, top, width, height (width 0: sized to the text).
constexpr ControlPlace kPlaces[] = {
    {"capTask", 120, 150, 0, 0},           {"lblTask", 1080, 120, 3000, 255},
    {"capTarget", 4440, 150, 0, 0},        {"spnTarget", 5280, 90, 900, 300},
    {"capLiNow", 120, 510, 0, 0},          {"lblLiNow", 1080, 480, 615, 255},
    {"lblVerdict", 1800, 510, 5280, 210},  {"lblNote", 120, 870, 6960, 210},
    {"tblTargets", 120, 1140, 6960, 3090}, {"capZero", 120, 4350, 0, 0},
    {"lblZero", 240, 4590, 6840, 660},     {"capRules", 120, 5370, 6960, 210},
    {"lblNoRules", 240, 5640, 6840, 210},  {"tblRules", 120, 5640, 6960, 1680},
    {"lblBodyMen", 120, 7380, 6960, 210},  {"lblBodyWomen", 120, 7620, 6960, 210},
};

constexpr const char* kInputErrorTitle = "入力エラー";

// Column widths and row height of the two tables, in twips.
constexpr int kTargetColumns[] = {1860, 1140, 2880, 1020};
constexpr int kRuleColumns[] = {3000, 1950, 1950};
constexpr int kRowHeight = 270;
constexpr int kHeaderHeight = 285;

const char* InputLabel(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return "平均荷物重量 Lav";
    case TargetInput::H1: return "移動元水平位置 H1";
    case TargetInput::V1: return "移動元垂直位置 V1";
    case TargetInput::H2: return "移動先水平位置 H2";
    case TargetInput::V2: return "移動先垂直位置 V2";
    case TargetInput::A1: return "移動元ひねり角 A1";
    case TargetInput::A2: return "移動先ひねり角 A2";
    case TargetInput::F: return "取り扱い頻度 F";
    case TargetInput::LD: return "作業時間 LD";
    case TargetInput::Coupling: return "結合タイプ C";
    }
    return "";
}

// The measure an input edits; none for the coupling.
std::optional<Measure> MeasureOf(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return Measure::Lav;
    case TargetInput::H1: return Measure::H1;
    case TargetInput::V1: return Measure::V1;
    case TargetInput::H2: return Measure::H2;
    case TargetInput::V2: return Measure::V2;
    case TargetInput::A1: return Measure::A1;
    case TargetInput::A2: return Measure::A2;
    case TargetInput::F: return Measure::F;
    case TargetInput::LD: return Measure::LD;
    case TargetInput::Coupling: return std::nullopt;
    }
    return std::nullopt;
}

// The target column: nothing to change while the task meets the target, else the value, or
// why there is none. A field the analysis needs that is missing (other than the input itself,
// which the search fills in) is named, since entering it is the first thing to do.
std::string TargetText(const InputTarget& t, const RedesignTargets& all)
{
    if (all.acceptable)
        return kNoChangeText;
    if (t.value)
        return TargetValueText(t);
    std::string why;
    for (Measure m : all.missing)
        if (MeasureOf(t.input) != m)
            why += (why.empty() ? "" : "、") + MissingMeasureText(m);
    if (all.couplingMissing && t.input != TargetInput::Coupling)
        why += (why.empty() ? "" : "、") + std::string(kCouplingMissingText);
    return why.empty() ? kNoTargetText : why;
}

QTableWidget* Table(QWidget* form, const char* name, const QStringList& headers, int rows)
{
    auto* table = new QTableWidget(rows, int(headers.size()), form);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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

QLabel* TextLabel(QWidget* form, const char* name, bool wrap = false)
{
    QLabel* label = Caption(form, QString::fromUtf8(name), QString(),
                            wrap ? CaptionWrap::Wrap : CaptionWrap::Plain);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TargetsWindow::TargetsWindow(KazState& state, AnalysisPresenter& presenter)
    : QWidget(nullptr), m_state(state), m_presenter(presenter)
{
    setObjectName("frmTarget");
    setWindowTitle(QStringLiteral("改善目標"));
    // Like the result window: a tool window beside the analysis windows, no minimise box
    // (it hides with them), not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());

    Caption(this, QStringLiteral("capTask"), QStringLiteral("タスク"));
    m_lblTask = ValueLabel(this, QStringLiteral("lblTask"));
    m_lblTask->setAccessibleName(QStringLiteral("タスク"));
    Caption(this, QStringLiteral("capTarget"), QStringLiteral("目標 LI"));
    m_spnTarget = new LiTargetBox(this);
    m_spnTarget->setObjectName("spnTarget");
    m_spnTarget->setRange(kLowestLiTarget, kHighestLiTarget);
    m_spnTarget->setSingleStep(0.05);
    m_spnTarget->setDecimals(2);
    // A typed value counts once it is complete (Enter or leaving the box), not per key.
    m_spnTarget->setKeyboardTracking(false);
    m_spnTarget->setValue(m_presenter.LiTarget());
    m_spnTarget->setAccessibleName(QStringLiteral("目標 LI"));
    Caption(this, QStringLiteral("capLiNow"), QStringLiteral("現在の LI"));
    m_lblLiNow = ValueLabel(this, QStringLiteral("lblLiNow"));
    m_lblLiNow->setAccessibleName(QStringLiteral("現在の LI"));
    m_lblVerdict = TextLabel(this, "lblVerdict");
    m_lblNote = TextLabel(this, "lblNote");
    m_tblTargets = Table(this, "tblTargets",
                         {QStringLiteral("項目"), QStringLiteral("現在の値"),
                          QStringLiteral("目標値"), QStringLiteral("そのときのLI")},
                         int(kTargetInputs.size()));
    m_tblTargets->setAccessibleName(QStringLiteral("改善目標"));
    for (std::size_t i = 0; i < kTargetInputs.size(); ++i)
        m_tblTargets->item(int(i), 0)->setText(QString::fromUtf8(InputLabel(kTargetInputs[i])));
    Caption(this, QStringLiteral("capZero"), QStringLiteral("係数が 0 になる理由"));
    m_lblZero = TextLabel(this, "lblZero", true);
    m_capRules = TextLabel(this, "capRules");
    m_lblNoRules = TextLabel(this, "lblNoRules");
    m_tblRules =
        Table(this, "tblRules",
              {QStringLiteral("対象"), QStringLiteral("断続作業"), QStringLiteral("継続作業")}, 5);
    m_tblRules->setAccessibleName(QStringLiteral("重量の基準"));
    m_lblBodyMen = TextLabel(this, "lblBodyMen");
    m_lblBodyWomen = TextLabel(this, "lblBodyWomen");

    PlaceControls(this, kPlaces);
    FitCaptions(this);
    const QSize design(TwipsToPx(kTargetsClientWidth), TwipsToPx(kTargetsClientHeight));
    resize(design);
    m_kit.Record(this, design);
    ScaleTables();
    setTabOrder(m_spnTarget, m_tblTargets);
    setTabOrder(m_tblTargets, m_tblRules);

    connect(m_spnTarget, &QDoubleSpinBox::valueChanged, &m_presenter,
            [this](double t) { m_presenter.SetLiTarget(ValidLiTarget(t)); });
    connect(m_spnTarget, &LiTargetBox::refused, this, [this](const QString& reason) {
        if (m_state.files)
            m_state.files->ShowWarning(kInputErrorTitle, reason.toStdString());
    });
}

void TargetsWindow::Open()
{
    // Beside the analysis windows the first time, where the user left it after; always
    // whole on the screen, scaled down where the screen is too small for it.
    const QPoint wanted = m_placed ? pos() : QPoint(TwipsToPx(1500), TwipsToPx(1500));
    m_placed = true;
    PlaceOnScreen(this, wanted, m_state.windows[0]);
    show();
    raise();
    activateWindow();
}

void TargetsWindow::Refresh()
{
    if (isVisible())
        Show(m_presenter.CurrentTargets());
}

void TargetsWindow::showEvent(QShowEvent*) { Show(m_presenter.CurrentTargets()); }

void TargetsWindow::resizeEvent(QResizeEvent*)
{
    m_kit.Rescale(size());
    ScaleTables();
    FitZeroReasons();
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
    const RedesignTargets& t = d.targets;
    const std::string name = TrimBlanks(d.record.name);
    m_lblTask->setText(Q("No." + std::to_string(d.task) + (name.empty() ? "" : "　" + name)));
    {
        const QSignalBlocker quiet(m_spnTarget);
        m_spnTarget->setValue(t.target);
    }
    m_lblLiNow->setText(Q(t.li >= 0 ? TwoDecimalText(t.li) : std::string()));
    ApplyVerdictLabel(m_lblVerdict, d.verdict);
    m_lblNote->setText(Q("ほかの項目は今のままで、その項目だけを変えて LI を " +
                         TwoDecimalText(t.target) + " 以下にする値です。"));
    for (std::size_t i = 0; i < t.inputs.size(); ++i) {
        const InputTarget& in = t.inputs[i];
        const int row = int(i);
        m_tblTargets->item(row, 1)->setText(Q(TargetCurrentText(in)));
        const QString target = Q(TargetText(in, t));
        m_tblTargets->item(row, 2)->setText(target);
        m_tblTargets->item(row, 2)->setToolTip(target);
        m_tblTargets->item(row, 3)->setText(in.value ? Q(TwoDecimalText(in.li)) : QString());
    }
    QStringList zeros;
    for (const ZeroMultiplier& z : t.zeros)
        zeros << Q(ZeroMultiplierReason(d.record, z));
    m_lblZero->setText(zeros.isEmpty() ? QStringLiteral("0 になる係数はありません。")
                                       : zeros.join('\n'));
    FitZeroReasons();
    ShowRules(d);
}

void TargetsWindow::ShowRules(const TargetsDisplay& d)
{
    const bool shown = d.rules.has_value();
    m_tblRules->setVisible(shown);
    m_lblBodyMen->setVisible(shown);
    m_lblBodyWomen->setVisible(shown);
    m_lblNoRules->setVisible(!shown);
    if (!shown) {
        m_capRules->setText(QStringLiteral("重量の基準"));
        m_lblNoRules->setText(QStringLiteral("Lmax が未入力のため判定できません。"));
        return;
    }
    const WeightRules& r = *d.rules;
    m_capRules->setText(Q("重量の基準（最大荷物重量 Lmax = " + MeasureText(r.lmax, "kg") + "）"));
    for (std::size_t i = 0; i < r.limits.size(); ++i) {
        const WeightLimit& l = r.limits[i];
        const int row = int(i);
        m_tblRules->item(row, 0)->setText(Q(l.who));
        m_tblRules->item(row, 1)->setText(
            Q(PlainNumberText(l.intermittent) + " kg 未満 " + (l.intermittentOk ? "✓" : "✗")));
        m_tblRules->item(row, 2)->setText(
            Q(PlainNumberText(l.continuous) + " kg 未満 " + (l.continuousOk ? "✓" : "✗")));
    }
    m_lblBodyMen->setText(Q("腰痛予防対策指針: 男性は体重 " + OneDecimalText(r.minBodyWeightMen) +
                            " kg 以上なら目安（体重の 40%）の内です。"));
    m_lblBodyWomen->setText(Q("腰痛予防対策指針: 女性は体重 " +
                              OneDecimalText(r.minBodyWeightWomen) +
                              " kg 以上なら目安（体重の 24%）の内です。"));
}

}  // namespace kaz
