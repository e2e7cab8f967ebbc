/*
 * Lays out the multi-task window as data: twip rectangles for captions, headers, grid columns and
 * ruled lines, from which CreateMultiTaskControls builds every control through one ControlTable.
 * It creates the captions and headers, the file comment box, one input row per task (use check, an
 * edit with an up-down for each of the ten measures, coupling and special-control lists), then the
 * result area and buttons, and finally takes the places and builds the Tab order. GridRowTop and
 * ResultRowTop give row positions in the same coordinates as the tables and MultiGridLines.
 * FitHeaderCaptions widens each header caption slightly where that saves a wrapped line.
 */
#include "windows/multi_task_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/header_caption.h"
#include "widgets/up_down.h"
#include "windows/control_table.h"

namespace kaz {

// Twips from the client origin: left, top, width, height (width 0: sized to the text).
// clang-format off
const std::array<MultiColumn, 10> kMultiColumns{{
    // measure, text boxes, arrows, header, header caption;
    //  header place, text box left and width, arrows left
    {Measure::Lav, "txtLav", "udLav", "capLav", "平均Lav",
     {1320, 930, 375, 375},   1080, 615, 1680},
    {Measure::Lmax, "txtLmax", "udLmax", "capLmax", "最大Lmax",
     {2130, 930, 495, 375},   1920, 615, 2520},
    {Measure::H1, "txtHdist1", "udHdist1", "capHdist1", "水平 位置H1",
     {2910, 930, 570, 420},   2760, 615, 3360},
    {Measure::V1, "txtVdist1", "udVdist1", "capVdist1", "垂直 位置V1",
     {3780, 930, 570, 420},   3600, 615, 4200},
    {Measure::H2, "txtHdist2", "udHdist2", "capHdist2", "水平 位置H2",
     {4620, 930, 570, 420},   4440, 615, 5040},
    {Measure::V2, "txtVdist2", "udVdist2", "capVdist2", "垂直 位置V2",
     {5400, 930, 570, 420},   5280, 615, 5880},
    {Measure::A1, "txtAsym1", "udAsym1", "capAsym1", "移動元    A1",
     {6240, 915, 540, 360},   6120, 495, 6600},
    {Measure::A2, "txtAsym2", "udAsym2", "capAsym2", "移動先    A2",
     {6960, 915, 540, 375},   6840, 495, 7320},
    {Measure::F, "txtFreq", "udFreq", "capFreq", "持上頻度      F        (回/分)",
     {7620, 675, 735, 540},   7560, 615, 8160},
    {Measure::LD, "txtLD", "udLD", "capLD", "作業時間     LD       (時間)",
     {8460, 675, 735, 570},   8400, 615, 9000},
}};
// clang-format on

namespace {

// All sizes are in twips; the up-down is taller than its edit (375 against 270).
constexpr int kSpinWidth = 240, kSpinHeight = 375, kEditHeight = 270, kListHeight = 300;
constexpr int kCoupleLeft = 9240, kSCLeft = 9960, kListWidth = 735;
constexpr int kUseLeft = 750, kUseSize = 255;
constexpr int kResultHeight = 255;
// The row-number captions' tops; CreateGridRow reads entry i - 1, so there must be one entry for
// each grid row.
constexpr int kRowNumberTops[] = {1545, 2025, 2505, 2985, 3435};

// Captions, group titles and the chart's scale texts.
constexpr TextRow kCaptions[] = {
    {"capComment", {120, 180, 0, 0}, "コメント"},
    {"grpLoad", {1440, 600, 0, 0}, "取扱重量(kg)"},
    {"grpOrigin", {3240, 600, 0, 0}, "移動元(cm)"},
    {"grpDest", {4920, 600, 0, 0}, "移動先(cm)"},
    {"grpAsym", {6420, 600, 0, 0}, "ひねり角(度)"},
    {"capResTaskNo", {375, 3960, 0, 0}, "タスク No."},
    {"capResHM", {1440, 3960, 0, 0}, "HM"},
    {"capResVM", {1920, 3960, 0, 0}, "VM"},
    {"capResDM", {2400, 3960, 0, 0}, "DM"},
    {"capResAM", {2880, 3960, 0, 0}, "AM"},
    {"capResFM", {3360, 3960, 0, 0}, "FM"},
    {"capResCM", {3840, 3960, 0, 0}, "CM"},
    {"capResSTRWL", {4320, 3960, 0, 0}, "STRWL"},
    {"capResSTLI", {5040, 3960, 0, 0}, "STLI"},
    {"capResRank", {5610, 3960, 0, 0}, "順位"},
    {"capGTask", {6240, 3960, 0, 0}, "タスク"},
    {"capGSTLI", {6810, 3960, 0, 0}, "STLI"},
    {"capScale0", {7320, 3960, 0, 0}, "0"},
    {"capScale1", {8160, 3960, 0, 0}, "1"},
    {"capScale2", {9000, 3960, 0, 0}, "2"},
    {"capScale3", {9840, 3960, 0, 0}, "3"},
    {"capScale4", {10560, 3960, 0, 0}, "4"},
    {"capCLI", {6360, 5790, 0, 0}, "CLI"},
};

// The grid's headers other than the numeric columns'.
constexpr TextRow kHeaders[] = {
    {"capTaskNo", {120, 840, 495, 375}, "タスク   No."},
    {"capUse", {750, 840, 255, 375}, "使用"},
    {"capCouple", {9405, 675, 495, 555}, "結合 タイプ    C"},
    {"capSC", {10110, 675, 375, 570}, "特別制御  SC"},
};

// Each line runs x0, y0 to x1, y1: the input grid spans 120 to 10680 across and 480 to 3780 down,
// the result table 360 to 6000 across and 4200 to 6600 down.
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

// Builds grid row i, counted from 1. Every accessible name gets " i" appended so rows read apart,
// e.g. row 2's first edit reads "平均Lav 2".
TaskRowControls CreateGridRow(ControlTable& t, int i)
{
    TaskRowControls row;
    const QString n = QStringLiteral(" ") + QString::number(i);
    const int top = GridRowTop(i);
    t.Caption(ArrayName("capRow", i), {300, kRowNumberTops[i - 1], 0, 0}, QString::number(i));
    // The check box sits 30 twips below the row top; it has no visible text, only its accessible
    // name.
    row.use = t.Check(ArrayName("chkUse", i), {kUseLeft, top + 30, kUseSize, kUseSize}, {},
                      U("使用") + n);
    for (std::size_t k = 0; k < kMultiColumns.size(); ++k) {
        const MultiColumn& c = kMultiColumns[k];
        const QString caption = U(c.text) + n;
        QLineEdit* edit =
            t.Edit(ArrayName(c.edit, i), {c.left, top, c.width, kEditHeight}, caption);
        // The range is held as double values and truncated to int for the up-down.
        const Range r = SpinRange(c);
        UpDown* spin = t.Spin(ArrayName(c.spin, i), {c.spinLeft, top, kSpinWidth, kSpinHeight},
                              int(r.lowest), int(r.highest), caption);
        spin->SetBuddy(edit);
        // measures, fields and spins share the index k of kMultiColumns, so the tab order and any
        // lookup by column stay aligned.
        row.measures[k] = c.measure;
        row.fields[k] = edit;
        row.spins[k] = spin;
    }
    row.coupling = t.List(ArrayName("cmbCouple", i), {kCoupleLeft, top, kListWidth, kListHeight},
                          CouplingItems(), U("結合 タイプ    C") + n);
    row.sc = t.List(ArrayName("cmbSC", i), {kSCLeft, top, kListWidth, kListHeight},
                    SpecialControlItems(), U("特別制御  SC") + n);
    return row;
}

void CreateResultArea(ControlTable& t, MultiTaskControls& m)
{
    for (int k = 1; k <= kResultRows; ++k) {
        // Rows alternate origin and destination: odd k is 移動元, even k is 移動先; row 3 has top 4200 +
        // 240 × 2 = 4680.
        const int top = ResultRowTop(k);
        t.Caption(ArrayName("capLoc", k), {720, top + 30, 0, 0},
                  k % 2 == 1 ? U("移動元") : U("移動先"));
        for (std::size_t c = 0; c < kResultColumns.size(); ++c) {
            const ResultColumn& col = kResultColumns[c];
            m.results[std::size_t(k - 1)][c] = t.Value(
                ArrayName(col.name, k), {col.left, top, col.width, kResultHeight}, col.widest);
        }
    }
    for (int task = 1; task <= kGridRows; ++task) {
        // The task number stands midway between its origin and destination rows.
        t.Caption(ArrayName("capResTask", task), {480, ResultRowTop(2 * task - 1) + 150, 0, 0},
                  QString::number(task));
        // The chart table's rows are also 240 apart but start at 4260: task 1 at 4260, task 5 at
        // 5220.
        const int top = 4260 + 240 * (task - 1);
        t.Caption(ArrayName("capGRow", task), {6510, top + 30, 0, 0}, QString::number(task));
        m.lblGSTLI[std::size_t(task - 1)] =
            t.Value(ArrayName("lblGSTLI", task), {6720, top, 495, kResultHeight}, ValueWidth::Li);
    }
    m.lblGCLI = t.Value("lblGCLI", {6720, 5730, 495, 255}, ValueWidth::Li);
    m.picSTLI = t.Chart("picSTLI", {7320, 4200, 3375, 1335});
    m.picCLI = t.Chart("picCLI", {7320, 5640, 3375, 375});
    // The job's verdict, in the free strip below CLI.
    m.lblVerdict = t.Text("lblVerdict", {6360, 6015, 4335, 225});
}

void CreateButtons(ControlTable& t, MultiTaskControls& m)
{
    WindowButtons& b = m.buttons;
    b.calc = t.Button("cmdCalc", {6480, 6240, 615, 375}, "計算");
    b.clear = t.Button("cmdClear", {7320, 6240, 615, 375}, "クリア");
    b.print = t.Button("cmdPrint", {8280, 6240, 615, 375}, "印刷");
    b.exp = t.Button("cmdExp", {9120, 6240, 615, 375}, "説明");
    b.exit = t.Button("cmdExit", {9960, 6240, 615, 375}, "終了");
    b.save = t.Button("cmdSave", {8640, 60, 615, 375}, "保存");
    b.load = t.Button("cmdLoad", {9480, 60, 615, 375}, "読込");
    // Added: the comparison with another task file beside 読込, in the one free place of
    // the window wide enough for its caption.
    m.cmdCompare = t.Button("cmdCompare", {10110, 60, 765, 375}, "比較");
}

}  // namespace

// "chkUse" with index 3 gives "chkUse(3)".
QString ArrayName(const char* base, int index)
{
    return QString::fromUtf8(base) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Row 1 starts at 1440, row 3 at 1440 + 480 × 2 = 2400.
int GridRowTop(int row) { return 1440 + 480 * (row - 1); }

int ResultRowTop(int row) { return 4200 + 240 * (row - 1); }

std::span<const TwipLine> MultiGridLines() { return kLines; }

Range SpinRange(const MultiColumn& column) { return GridSpinRange(column.measure); }

MultiTaskControls CreateMultiTaskControls(QWidget* form)
{
    MultiTaskControls m;
    ControlTable t(form);
    // Creation order is also the order the places are applied: captions, headers, column headers,
    // comment box, grid rows, results, then buttons.
    for (const TextRow& r : kCaptions)
        t.Caption(U(r.name), r.at, U(r.text));
    for (const TextRow& r : kHeaders)
        t.Header(U(r.name), r.at, U(r.text));
    for (const MultiColumn& c : kMultiColumns)
        t.Header(U(c.caption), c.header, U(c.text));
    // A plain box: it keeps the cursor where the user clicks.
    m.txtFileComment = t.Add(new QLineEdit(form), "txtFileComment", {720, 120, 7575, 270});
    m.txtFileComment->setAccessibleName(U("コメント"));
    for (int i = 1; i <= kGridRows; ++i)
        m.rows[std::size_t(i - 1)] = CreateGridRow(t, i);
    CreateResultArea(t, m);
    CreateButtons(t, m);
    // TakePlaces moves the list out and leaves the table empty, so it must come after every
    // control is created.
    m.places = t.TakePlaces();

    const WindowButtons& b = m.buttons;
    // The Tab order differs from creation order: the comment box, each row left to right, then the
    // buttons, with 保存, 読込 and 比較 last although they stand at the top.
    m.tabOrder.push_back(m.txtFileComment);
    for (const TaskRowControls& row : m.rows) {
        m.tabOrder.push_back(row.use);
        m.tabOrder.insert(m.tabOrder.end(), row.fields.begin(), row.fields.end());
        m.tabOrder.push_back(row.coupling);
        m.tabOrder.push_back(row.sc);
    }
    m.tabOrder.insert(m.tabOrder.end(),
                      {b.calc, b.clear, b.print, b.exp, b.exit, b.save, b.load, m.cmdCompare});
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
        // The height only grows: it becomes the larger of the current height and the text's height
        // at the chosen width.
        h->resize(width, std::max(h->height(), h->LinesHeight(width)));
        h->FreezeLines();
    }
}

}  // namespace kaz
