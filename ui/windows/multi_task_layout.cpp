#include "windows/multi_task_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <string>
#include <vector>

#include "widgets/chart_view.h"
#include "widgets/header_caption.h"
#include "widgets/select_all_edit.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"

namespace kaz {

const std::array<MultiColumn, 10> kMultiColumns{{
    {Measure::Lav, "txtLav", "udLav", "capLav", "平均Lav", 1080, 615, 1680, 0, 200},
    {Measure::Lmax, "txtLmax", "udLmax", "capLmax", "最大Lmax", 1920, 615, 2520, 0, 100},
    {Measure::H1, "txtHdist1", "udHdist1", "capHdist1", "水平 位置H1", 2760, 615, 3360, 0, 200},
    {Measure::V1, "txtVdist1", "udVdist1", "capVdist1", "垂直 位置V1", 3600, 615, 4200, 0, 300},
    {Measure::H2, "txtHdist2", "udHdist2", "capHdist2", "水平 位置H2", 4440, 615, 5040, 0, 200},
    {Measure::V2, "txtVdist2", "udVdist2", "capVdist2", "垂直 位置V2", 5280, 615, 5880, 0, 300},
    {Measure::A1, "txtAsym1", "udAsym1", "capAsym1", "移動元    A1", 6120, 495, 6600, 0, 180},
    {Measure::A2, "txtAsym2", "udAsym2", "capAsym2", "移動先    A2", 6840, 495, 7320, 0, 180},
    {Measure::F, "txtFreq", "udFreq", "capFreq", "持上頻度      F        (回/分)", 7560, 615, 8160,
     0, 200},
    {Measure::LD, "txtLD", "udLD", "capLD", "作業時間     LD       (時間)", 8400, 615, 9000, 0, 8},
}};

namespace {

constexpr int kSpinWidth = 240, kSpinHeight = 375, kEditHeight = 270, kListHeight = 300;
constexpr int kCoupleLeft = 9240, kSCLeft = 9960, kListWidth = 735;
constexpr int kUseLeft = 750, kUseSize = 255;
constexpr int kResultLefts[] = {1320, 1800, 2280, 2760, 3240, 3720, 4320, 4920, 5520};
constexpr int kResultWidths[] = {495, 495, 495, 495, 495, 495, 615, 615, 495};
constexpr int kResultHeight = 255;
constexpr int kRowNumberTops[] = {1545, 2025, 2505, 2985, 3435};

struct Text {
    const char* name;
    const char* text;
};

// Places of the controls that exist once (width 0: sized to the text).
constexpr ControlPlace kPlaces[] = {
    {"capComment", 120, 180, 0, 0},
    {"txtFileComment", 720, 120, 7575, 270},
    {"cmdSave", 8640, 60, 615, 375},
    {"cmdLoad", 9480, 60, 615, 375},
    // grid headers
    {"capTaskNo", 120, 840, 495, 375},
    {"capUse", 750, 840, 255, 375},
    {"grpLoad", 1440, 600, 0, 0},
    {"capLav", 1320, 930, 375, 375},
    {"capLmax", 2130, 930, 495, 375},
    {"grpOrigin", 3240, 600, 0, 0},
    {"capHdist1", 2910, 930, 570, 420},
    {"capVdist1", 3780, 930, 570, 420},
    {"grpDest", 4920, 600, 0, 0},
    {"capHdist2", 4620, 930, 570, 420},
    {"capVdist2", 5400, 930, 570, 420},
    {"grpAsym", 6420, 600, 0, 0},
    {"capAsym1", 6240, 915, 540, 360},
    {"capAsym2", 6960, 915, 540, 375},
    {"capFreq", 7620, 675, 735, 540},
    {"capLD", 8460, 675, 735, 570},
    {"capCouple", 9405, 675, 495, 555},
    {"capSC", 10110, 675, 375, 570},
    // result headers
    {"capResTaskNo", 375, 3960, 0, 0},
    {"capResHM", 1440, 3960, 0, 0},
    {"capResVM", 1920, 3960, 0, 0},
    {"capResDM", 2400, 3960, 0, 0},
    {"capResAM", 2880, 3960, 0, 0},
    {"capResFM", 3360, 3960, 0, 0},
    {"capResCM", 3840, 3960, 0, 0},
    {"capResSTRWL", 4320, 3960, 0, 0},
    {"capResSTLI", 5040, 3960, 0, 0},
    {"capResRank", 5610, 3960, 0, 0},
    // governing LI and CLI
    {"capGTask", 6240, 3960, 0, 0},
    {"capGSTLI", 6810, 3960, 0, 0},
    {"picSTLI", 7320, 4200, 3375, 1335},
    {"capScale0", 7320, 3960, 0, 0},
    {"capScale1", 8160, 3960, 0, 0},
    {"capScale2", 9000, 3960, 0, 0},
    {"capScale3", 9840, 3960, 0, 0},
    {"capScale4", 10560, 3960, 0, 0},
    {"capCLI", 6360, 5790, 0, 0},
    {"lblGCLI", 6720, 5730, 495, 255},
    {"picCLI", 7320, 5640, 3375, 375},
    {"lblVerdict", 6360, 6015, 4335, 225},  // the job's verdict, in the free strip below CLI
    // buttons
    {"cmdCalc", 6480, 6240, 615, 375},
    {"cmdClear", 7320, 6240, 615, 375},
    {"cmdPrint", 8280, 6240, 615, 375},
    {"cmdExp", 9120, 6240, 615, 375},
    {"cmdExit", 9960, 6240, 615, 375},
    // added: the assessment details beside 読込, the comparison left of 計算
    {"cmdDetails", 10125, 60, 735, 375},
    {"cmdCompare", 6030, 6240, 420, 375},
};

constexpr Text kCaptions[] = {
    {"capComment", "コメント"}, {"grpLoad", "取扱重量(kg)"}, {"grpOrigin", "移動元(cm)"},
    {"grpDest", "移動先(cm)"},  {"grpAsym", "ひねり角(度)"}, {"capResTaskNo", "タスク No."},
    {"capResHM", "HM"},         {"capResVM", "VM"},          {"capResDM", "DM"},
    {"capResAM", "AM"},         {"capResFM", "FM"},          {"capResCM", "CM"},
    {"capResSTRWL", "STRWL"},   {"capResSTLI", "STLI"},      {"capResRank", "順位"},
    {"capGTask", "タスク"},     {"capGSTLI", "STLI"},        {"capScale0", "0"},
    {"capScale1", "1"},         {"capScale2", "2"},          {"capScale3", "3"},
    {"capScale4", "4"},         {"capCLI", "CLI"},
};

constexpr Text kHeaders[] = {
    {"capTaskNo", "タスク   No."},
    {"capUse", "使用"},
    {"capCouple", "結合 タイプ    C"},
    {"capSC", "特別制御  SC"},
};

constexpr Text kButtons[] = {
    {"cmdCalc", "計算"}, {"cmdClear", "クリア"},     {"cmdPrint", "印刷"},
    {"cmdExp", "説明"},  {"cmdExit", "終了"},        {"cmdSave", "保存"},
    {"cmdLoad", "読込"}, {"cmdDetails", "評価情報"}, {"cmdCompare", "比較"},
};

constexpr TwipLine kLines[] = {
    // input grid: rows
    {120, 480, 10680, 480},
    {120, 1350, 10680, 1350},
    {120, 1860, 10680, 1860},
    {120, 2325, 10680, 2325},
    {120, 2805, 10680, 2805},
    {120, 3300, 10680, 3300},
    {120, 3780, 10680, 3780},
    {1080, 840, 7560, 840},
    // input grid: columns
    {600, 480, 600, 3780},
    {1080, 480, 1080, 3780},
    {2760, 480, 2760, 3780},
    {4440, 480, 4440, 3780},
    {6120, 480, 6120, 3780},
    {7560, 480, 7560, 3780},
    {8400, 480, 8400, 3780},
    {9240, 480, 9240, 3780},
    {9960, 480, 9960, 3780},
    {1920, 840, 1920, 3780},
    {3600, 840, 3600, 3780},
    {5280, 840, 5280, 3780},
    {6840, 840, 6840, 3780},
    // result table
    {360, 4200, 360, 6600},
    {600, 4200, 600, 6600},
    {360, 4200, 6000, 4200},
    {360, 4680, 6000, 4680},
    {360, 5160, 6000, 5160},
    {360, 5640, 6000, 5640},
    {360, 6120, 6000, 6120},
    {360, 6600, 6000, 6600},
    {600, 4440, 1320, 4440},
    {600, 4920, 1320, 4920},
    {600, 5400, 1320, 5400},
    {600, 5880, 1320, 5880},
    {600, 6360, 1320, 6360},
};

// The names of the array elements live here for the whole run; the place table points
// into them.
struct PlaceTable {
    std::deque<std::string> names;
    std::vector<ControlPlace> places;

    void Add(const QString& name, int left, int top, int width, int height)
    {
        names.push_back(name.toStdString());
        places.push_back({names.back().c_str(), left, top, width, height});
    }
};

PlaceTable BuildPlaces()
{
    PlaceTable t;
    for (const ControlPlace& p : kPlaces)
        t.places.push_back(p);
    for (int i = 1; i <= kGridRows; ++i) {
        const int top = GridRowTop(i);
        t.Add(ArrayName("capRow", i), 300, kRowNumberTops[i - 1], 0, 0);
        t.Add(ArrayName("chkUse", i), kUseLeft, top + 30, kUseSize, kUseSize);
        for (const MultiColumn& c : kMultiColumns) {
            t.Add(ArrayName(c.edit, i), c.left, top, c.width, kEditHeight);
            t.Add(ArrayName(c.spin, i), c.spinLeft, top, kSpinWidth, kSpinHeight);
        }
        t.Add(ArrayName("cmbCouple", i), kCoupleLeft, top, kListWidth, kListHeight);
        t.Add(ArrayName("cmbSC", i), kSCLeft, top, kListWidth, kListHeight);
    }
    for (int k = 1; k <= kResultRows; ++k) {
        const int top = ResultRowTop(k);
        t.Add(ArrayName("capLoc", k), 720, top + 30, 0, 0);
        for (std::size_t c = 0; c < kResultColumns.size(); ++c)
            t.Add(ArrayName(kResultColumns[c], k), kResultLefts[c], top, kResultWidths[c],
                  kResultHeight);
    }
    for (int task = 1; task <= kGridRows; ++task) {
        // The task number stands midway between its origin and destination rows.
        t.Add(ArrayName("capResTask", task), 480, ResultRowTop(2 * task - 1) + 150, 0, 0);
        const int top = 4260 + 240 * (task - 1);
        t.Add(ArrayName("capGRow", task), 6510, top + 30, 0, 0);
        t.Add(ArrayName("lblGSTLI", task), 6720, top, 495, kResultHeight);
    }
    return t;
}

QComboBox* List(QWidget* form, const QString& name, const QStringList& items, const QString& access)
{
    auto* list = new QComboBox(form);  // not editable: a choice, never typed
    list->setObjectName(name);
    list->addItems(items);
    list->setAccessibleName(access);
    return list;
}

TaskRowControls CreateGridRow(QWidget* form, int i)
{
    TaskRowControls row;
    const QString n = QStringLiteral(" ") + QString::number(i);
    Caption(form, ArrayName("capRow", i), QString::number(i));
    row.use = new QCheckBox(form);
    row.use->setObjectName(ArrayName("chkUse", i));
    row.use->setAccessibleName(QStringLiteral("使用") + n);
    for (std::size_t k = 0; k < kMultiColumns.size(); ++k) {
        const MultiColumn& c = kMultiColumns[k];
        const QString caption = QString::fromUtf8(c.text) + n;
        auto* edit = new SelectAllEdit(form);
        edit->setObjectName(ArrayName(c.edit, i));
        edit->setAccessibleName(caption);
        auto* spin = new UpDown(form, c.spinLowest, c.spinHighest);
        spin->setObjectName(ArrayName(c.spin, i));
        spin->SetBuddy(edit);
        spin->SetAccessibleCaption(caption);
        row.measures[k] = c.measure;
        row.fields[k] = edit;
        row.spins[k] = spin;
    }
    row.coupling = List(form, ArrayName("cmbCouple", i), CouplingItems(),
                        QStringLiteral("結合 タイプ    C") + n);
    row.sc = List(form, ArrayName("cmbSC", i), SpecialControlItems(),
                  QStringLiteral("特別制御  SC") + n);
    return row;
}

void CreateResultArea(QWidget* form, MultiTaskControls& m)
{
    for (int k = 1; k <= kResultRows; ++k) {
        Caption(form, ArrayName("capLoc", k),
                k % 2 == 1 ? QStringLiteral("移動元") : QStringLiteral("移動先"));
        for (std::size_t c = 0; c < kResultColumns.size(); ++c)
            m.results[std::size_t(k - 1)][c] = ValueLabel(form, ArrayName(kResultColumns[c], k));
    }
    for (int task = 1; task <= kGridRows; ++task) {
        Caption(form, ArrayName("capResTask", task), QString::number(task));
        Caption(form, ArrayName("capGRow", task), QString::number(task));
        m.lblGSTLI[std::size_t(task - 1)] = ValueLabel(form, ArrayName("lblGSTLI", task));
    }
    m.lblGCLI = ValueLabel(form, QStringLiteral("lblGCLI"));
    m.picSTLI = new ChartView(form);
    m.picSTLI->setObjectName("picSTLI");
    m.picCLI = new ChartView(form);
    m.picCLI->setObjectName("picCLI");
    m.lblVerdict = new QLabel(form);
    m.lblVerdict->setObjectName(QStringLiteral("lblVerdict"));
}

}  // namespace

QString ArrayName(const char* base, int index)
{
    return QString::fromUtf8(base) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

int GridRowTop(int row) { return 1440 + 480 * (row - 1); }

int ResultRowTop(int row) { return 4200 + 240 * (row - 1); }

std::span<const TwipLine> MultiGridLines() { return kLines; }

std::span<const ControlPlace> MultiTaskPlaces()
{
    static const PlaceTable table = BuildPlaces();
    return table.places;
}

MultiTaskControls CreateMultiTaskControls(QWidget* form)
{
    MultiTaskControls m;
    for (const Text& t : kCaptions)
        Caption(form, QString::fromUtf8(t.name), QString::fromUtf8(t.text));
    auto header = [form](const char* name, const char* text) {
        auto* h = new HeaderCaption(QString::fromUtf8(text), form);
        h->setObjectName(name);
    };
    for (const Text& t : kHeaders)
        header(t.name, t.text);
    for (const MultiColumn& c : kMultiColumns)
        header(c.caption, c.text);

    m.txtFileComment = new QLineEdit(form);  // keeps the cursor where the user clicks
    m.txtFileComment->setObjectName("txtFileComment");
    m.txtFileComment->setAccessibleName(QStringLiteral("コメント"));
    for (int i = 1; i <= kGridRows; ++i)
        m.rows[std::size_t(i - 1)] = CreateGridRow(form, i);
    CreateResultArea(form, m);
    WindowButtons& b = m.buttons;
    QPushButton** buttons[] = {&b.calc, &b.clear, &b.print,      &b.exp,       &b.exit,
                               &b.save, &b.load,  &m.cmdDetails, &m.cmdCompare};
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        *buttons[i] = Button(form, kButtons[i].name, kButtons[i].text);

    m.tabOrder.push_back(m.txtFileComment);
    for (const TaskRowControls& row : m.rows) {
        m.tabOrder.push_back(row.use);
        m.tabOrder.insert(m.tabOrder.end(), row.fields.begin(), row.fields.end());
        m.tabOrder.push_back(row.coupling);
        m.tabOrder.push_back(row.sc);
    }
    m.tabOrder.insert(m.tabOrder.end(), {b.calc, b.clear, b.print, b.exp, b.exit, b.save, b.load,
                                         m.cmdDetails, m.cmdCompare});
    return m;
}

void FitHeaderCaptions(QWidget* form)
{
    const auto headers = form->findChildren<HeaderCaption*>(Qt::FindDirectChildrenOnly);
    for (HeaderCaption* h : headers) {
        // The boxes were made for a slightly narrower font: a tenth more width may keep a
        // part such as "位置H1" on one line, as it was meant to be.
        const int lines = h->LinesHeight(h->width());
        int width = h->width();
        for (int w = width + 1; w <= h->width() + h->width() / 10; ++w) {
            if (h->LinesHeight(w) < lines) {
                width = w;
                break;
            }
        }
        h->resize(width, std::max(h->height(), h->LinesHeight(width)));
        h->FreezeLines();
    }
}

}  // namespace kaz
