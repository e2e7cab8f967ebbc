/*
 * Builds every control of the single-task window from constant tables: the ten measure fields with
 * their captions and arrows, the caption and scale texts, the bold drawing labels, the eight
 * result values, the task number spin, the charts and the buttons. Every control is made through
 * one ControlTable, which records its twip place. CreateSingleTaskControls then takes those places
 * and builds a tab order for the window to lay out. The task row's measures, fields and spins
 * arrays share one index, the order of kSingleTaskFields, and FieldOf relies on that.
 */
#include "windows/single_task_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "report/job_verdict.h"
#include "widgets/chart_view.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"
#include "windows/control_table.h"

namespace kaz {

// Twips from the client origin: left, top, width, height (width 0: sized to the text).
// clang-format off
const std::array<SingleTaskField, 10> kSingleTaskFields{{
    // measure, text box, arrows, caption, caption text;
    //  places of the caption, the text box and the arrows
    {Measure::LD, "txtLD", "udLD", "capLD", FieldCaption(Measure::LD),
     {90, 1740, 1530, 180},    {690, 1980, 615, 270},  {1290, 1980, 240, 375}},
    {Measure::F, "txtFreq", "udFreq", "capFreq", FieldCaption(Measure::F),
     {90, 1020, 1695, 180},    {690, 1260, 615, 270},  {1290, 1260, 240, 375}},
    {Measure::A1, "txtAsym1", "udAsym1", "capAsym1", FieldCaption(Measure::A1),
     {180, 2460, 930, 390},    {210, 2850, 615, 270},  {795, 2850, 240, 375}},
    {Measure::A2, "txtAsym2", "udAsym2", "capAsym2", FieldCaption(Measure::A2),
     {180, 3480, 930, 390},    {225, 3885, 615, 270},  {840, 3885, 240, 375}},
    {Measure::Lav, "txtLav", "udLav", "capLav", FieldCaption(Measure::Lav),
     {2040, 690, 1650, 180},   {3990, 630, 615, 270},  {4590, 630, 240, 375}},
    {Measure::Lmax, "txtLmax", "udLmax", "capLmax", FieldCaption(Measure::Lmax),
     {2040, 1080, 1815, 180},  {3990, 1080, 615, 270}, {4590, 1080, 240, 375}},
    {Measure::H1, "txtHdist1", "udHdist1", "capHdist1", FieldCaption(Measure::H1),
     {240, 4560, 1215, 420},   {390, 4980, 615, 270},  {990, 4980, 240, 375}},
    {Measure::H2, "txtHdist2", "udHdist2", "capHdist2", FieldCaption(Measure::H2),
     {1560, 5160, 1095, 420},  {2760, 5160, 615, 270}, {3360, 5160, 240, 375}},
    {Measure::V1, "txtVdist1", "udVdist1", "capVdist1", FieldCaption(Measure::V1),
     {3600, 3720, 1215, 420},  {3750, 4140, 615, 270}, {4350, 4140, 240, 375}},
    {Measure::V2, "txtVdist2", "udVdist2", "capVdist2", FieldCaption(Measure::V2),
     {3600, 2790, 1215, 420},  {3720, 3180, 615, 270}, {4350, 3180, 240, 375}},
}};
// clang-format on

namespace {

// Captions and the charts' scale texts.
constexpr TextRow kCaptions[] = {
    {"capTaskN", {120, 240, 1200, 180}, "タスク番号(1-5)"},
    {"capTaskName", {2280, 210, 630, 180}, "タスク名"},
    {"capCouple", {2040, 1530, 930, 180}, "結合タイプC"},
    {"capSC", {2040, 1950, 945, 180}, "特別制御SC"},
    {"capHM", {5040, 1035, 0, 0}, "水平係数HM"},
    {"capVM", {5040, 1410, 0, 0}, "垂直係数VM"},
    {"capDM", {5040, 1770, 0, 0}, "距離係数DM"},
    {"capAM", {5040, 2130, 0, 0}, "ひねり係数AM"},
    {"capFM", {5040, 2490, 0, 0}, "頻度係数FM"},
    {"capCM", {5040, 2850, 0, 0}, "結合係数CM"},
    {"capRWL", {5070, 3600, 1125, 420}, "推奨重量限界    RWL(kg)"},
    {"capLI", {4920, 4590, 1185, 180}, "持ち上げ指数LI"},
    {"lblMomG0", {6840, 690, 0, 0}, "0"},
    {"lblMomG50", {8040, 690, 0, 0}, "0.5"},
    {"lblMomG100", {9240, 690, 0, 0}, "1.0"},
    {"lblRwlG0", {6840, 3330, 0, 0}, "0"},
    {"lblRwlG5", {7395, 3330, 0, 0}, "5"},
    {"lblRwlG10", {7845, 3330, 0, 0}, "10"},
    {"lblRwlG15", {8400, 3330, 0, 0}, "15"},
    {"lblRwlG20", {8910, 3330, 0, 0}, "20"},
    {"lblRwlG23", {9240, 3330, 0, 0}, "23"},
    {"lblLiG0", {6840, 4290, 0, 0}, "0"},
    {"lblLiG1", {7455, 4290, 0, 0}, "1"},
    {"lblLiG2", {8070, 4290, 0, 0}, "2"},
    {"lblLiG3", {8685, 4290, 0, 0}, "3"},
    {"lblLiG4", {9300, 4290, 0, 0}, "4"},
};

// The labels of the worker drawing, in its bold font.
constexpr TextRow kDrawingLabels[] = {
    {"drwLoad", {2040, 2280, 1680, 195}, "Lav, Lmax, C, SC"},
    {"drwA", {1560, 3000, 0, 0}, "A"},
    {"drwH1", {1800, 4590, 0, 0}, "H1"},
    {"drwH2", {2070, 4920, 0, 0}, "H2"},
    {"drwV1", {3240, 3840, 0, 0}, "V1"},
    {"drwV2", {3240, 3000, 0, 0}, "V2"},
};

// One result label: its object name, its place, and the widest value it must have room for.
struct ValueRow {
    const char* name;
    TwipRect at;
    ValueWidth widest;
};

// In the order of SingleTaskControls::results.
constexpr std::array<ValueRow, 8> kResults{{
    {"lblHM", {6300, 990, 465, 225}, ValueWidth::Multiplier},
    {"lblVM", {6300, 1410, 465, 225}, ValueWidth::Multiplier},
    {"lblDM", {6300, 1770, 465, 225}, ValueWidth::Multiplier},
    {"lblAM", {6300, 2130, 465, 225}, ValueWidth::Multiplier},
    {"lblFM", {6300, 2490, 465, 225}, ValueWidth::Multiplier},
    {"lblCM", {6300, 2850, 465, 225}, ValueWidth::Multiplier},
    {"lblRWL", {6270, 3660, 525, 225}, ValueWidth::Rwl},
    {"lblLI", {6270, 4560, 525, 225}, ValueWidth::Li},
}};
// Adding a result row without also widening SingleTaskControls::results stops the build here.
static_assert(kResults.size() == std::tuple_size_v<decltype(SingleTaskControls::results)>);

// Each field's caption text serves three times: as the caption, as the text box's accessible name,
// and as the arrows' accessible name.
void CreateInputs(ControlTable& t, SingleTaskControls& c)
{
    for (std::size_t i = 0; i < kSingleTaskFields.size(); ++i) {
        const SingleTaskField& f = kSingleTaskFields[i];
        const QString caption = U(f.text);
        t.Caption(U(f.caption), f.captionAt, caption, CaptionWrap::Wrap);
        QLineEdit* edit = t.Edit(U(f.edit), f.editAt, caption);
        // The arrows step over the measure's own range, with both bounds converted to int.
        const Range r = MeasureRange(f.measure);
        UpDown* spin = t.Spin(U(f.spin), f.spinAt, int(r.lowest), int(r.highest), caption);
        // Ties the arrows to the text box whose value they step.
        spin->SetBuddy(edit);
        // Entry i of measures, fields and spins all name the same measure; FieldOf finds a field
        // through that shared index.
        c.task.measures[i] = f.measure;
        c.task.fields[i] = edit;
        c.task.spins[i] = spin;
    }
    // The task name is not part of the task row; the window reads it on its own.
    c.txtTaskName = t.Edit("txtTaskName", {3000, 180, 4635, 270}, U("タスク名"));
    c.task.coupling =
        t.List("cmbCouple", {3120, 1470, 855, 300}, CouplingItems(), U("結合タイプC"));
    c.task.sc = t.List("cmbSC", {3120, 1860, 855, 300}, SpecialControlItems(), U("特別制御SC"));
    // Carries the use flag of the shown task through the window; edited only in the grid.
    c.task.use = t.Check("chkUse", {360, 540, 1515, 405}, U("複数タスク解析での使用"), {});
    // Hidden and disabled: the box holds the flag but is neither seen nor clicked in this window.
    c.task.use->setVisible(false);
    c.task.use->setEnabled(false);
}

// The task number is a value label, not a text box, so only udTaskN changes it. The spin's range
// of 1 to kShownTaskCount set here is narrowed later by the window to the tasks of the set.
void CreateResults(ControlTable& t, SingleTaskControls& c)
{
    const QString taskN = U("タスク番号(1-5)");
    c.lblTaskN = t.Value("lblTaskN", {1440, 195, 345, 225}, ValueWidth::TaskNumber);
    // The label gets the spin's accessible name, so both are announced as the task number.
    c.lblTaskN->setAccessibleName(taskN);
    for (std::size_t i = 0; i < kResults.size(); ++i)
        c.results[i] = t.Value(U(kResults[i].name), kResults[i].at, kResults[i].widest);
    c.udTaskN = t.Spin("udTaskN", {1785, 135, 240, 375}, 1, kShownTaskCount, taskN);
    c.udTaskN->SetBuddy(c.lblTaskN);
    // The task's verdict, in the free strip below LI.
    c.lblVerdict = t.Text("lblVerdict", {4920, 4800, 4455, 225});
    // The three charts: multipliers above, RWL in a thin strip, LI in a thinner one, all at the
    // same left edge and width.
    c.picM = t.Chart("picM", {6840, 930, 2535, 2175});
    c.picRWL = t.Chart("picRWL", {6840, 3570, 2535, 405});
    c.picLI = t.Chart("picLI", {6840, 4530, 2535, 255});
}

void CreateButtons(ControlTable& t, SingleTaskControls& c)
{
    // The buttons enter places in the order they are made here.
    WindowButtons& b = c.buttons;
    b.save = t.Button("cmdSave", {7920, 180, 615, 330}, "保存");
    b.load = t.Button("cmdLoad", {8760, 180, 585, 345}, "読込");
    b.calc = t.Button("cmdCalc", {4800, 5040, 615, 375}, "計算");
    b.clear = t.Button("cmdClear", {5520, 5040, 615, 375}, "クリア");
    b.option = t.Button("cmdOption", {6360, 5040, 615, 375}, "設定");
    b.print = t.Button("cmdPrint", {7200, 5040, 615, 375}, "印刷");
    b.exp = t.Button("cmdExp", {7920, 5040, 615, 375}, "説明");
    b.exit = t.Button("cmdExit", {8640, 5040, 615, 375}, "終了");
    // Added, where free space leaves room for their captions in the window's font: 目標
    // left of the row, 評価情報 above the multipliers.
    b.target = t.Button("cmdTarget", {3900, 5040, 780, 375}, "目標");
    // 評価情報 is not one of the shared window buttons, so it is kept in its own member.
    c.cmdDetails = t.Button("cmdDetails", {5040, 555, 1200, 375}, "評価情報");
}

// Finds a measure's text box by scanning the measures array; it returns nullptr when no field
// edits that measure. Every measure asked for in the tab order is in kSingleTaskFields, so each
// lookup there finds its field.
QWidget* FieldOf(const SingleTaskControls& c, Measure m)
{
    for (std::size_t i = 0; i < c.task.measures.size(); ++i)
        if (c.task.measures[i] == m)
            return c.task.fields[i];
    return nullptr;
}

}  // namespace

SingleTaskControls CreateSingleTaskControls(QWidget* form)
{
    SingleTaskControls c;
    ControlTable t(form);
    // The captions and scale texts wrap inside their boxes; a width of 0 means the box is sized to
    // the text.
    for (const TextRow& r : kCaptions)
        t.Caption(U(r.name), r.at, U(r.text), CaptionWrap::Wrap);
    // The drawing labels use the proportional font at 9.75 points, in bold.
    QFont bold(FontFamily(kProportionalFontName));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    for (const TextRow& r : kDrawingLabels) {
        QLabel* label = t.Caption(U(r.name), r.at, U(r.text));
        label->setFont(bold);
    }
    CreateInputs(t, c);
    CreateResults(t, c);
    CreateButtons(t, c);
    // Taken only after the last control is made, so places holds every control.
    c.places = t.TakePlaces();

    const WindowButtons& b = c.buttons;
    // Tab order: the task spin, the name, then the ten fields in the grid's column order (Lav
    // first, LD last), which differs from the table's order. After the fields come the two lists
    // and the buttons, with 目標, 保存, 読込 and 評価情報 last.
    c.tabOrder.push_back(c.udTaskN);
    c.tabOrder.push_back(c.txtTaskName);
    for (Measure m : {Measure::Lav, Measure::Lmax, Measure::H1, Measure::V1, Measure::H2,
                      Measure::V2, Measure::A1, Measure::A2, Measure::F, Measure::LD})
        c.tabOrder.push_back(FieldOf(c, m));
    c.tabOrder.insert(c.tabOrder.end(),
                      {c.task.coupling, c.task.sc, b.calc, b.clear, b.option, b.print, b.exp,
                       b.exit, b.target, b.save, b.load, c.cmdDetails});
    return c;
}

}  // namespace kaz
