#include "windows/single_task_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "report/job_verdict.h"
#include "widgets/chart_view.h"
#include "widgets/select_all_edit.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"

namespace kaz {

const std::array<SingleTaskField, 10> kSingleTaskFields{{
    {Measure::LD, "txtLD", "udLD", "capLD", FieldCaption(Measure::LD)},
    {Measure::F, "txtFreq", "udFreq", "capFreq", FieldCaption(Measure::F)},
    {Measure::A1, "txtAsym1", "udAsym1", "capAsym1", FieldCaption(Measure::A1)},
    {Measure::A2, "txtAsym2", "udAsym2", "capAsym2", FieldCaption(Measure::A2)},
    {Measure::Lav, "txtLav", "udLav", "capLav", FieldCaption(Measure::Lav)},
    {Measure::Lmax, "txtLmax", "udLmax", "capLmax", FieldCaption(Measure::Lmax)},
    {Measure::H1, "txtHdist1", "udHdist1", "capHdist1", FieldCaption(Measure::H1)},
    {Measure::H2, "txtHdist2", "udHdist2", "capHdist2", FieldCaption(Measure::H2)},
    {Measure::V1, "txtVdist1", "udVdist1", "capVdist1", FieldCaption(Measure::V1)},
    {Measure::V2, "txtVdist2", "udVdist2", "capVdist2", FieldCaption(Measure::V2)},
}};

namespace {

// Twips from the client origin: left, top, width, height (width 0: sized to the text).
constexpr ControlPlace kPlaces[] = {
    // task number and name
    {"capTaskN", 120, 240, 1200, 180},
    {"lblTaskN", 1440, 195, 345, 225},
    {"udTaskN", 1785, 135, 240, 375},
    {"capTaskName", 2280, 210, 630, 180},
    {"txtTaskName", 3000, 180, 4635, 270},
    {"chkUse", 360, 540, 1515, 405},
    // inputs
    {"capFreq", 90, 1020, 1695, 180},
    {"txtFreq", 690, 1260, 615, 270},
    {"udFreq", 1290, 1260, 240, 375},
    {"capLD", 90, 1740, 1530, 180},
    {"txtLD", 690, 1980, 615, 270},
    {"udLD", 1290, 1980, 240, 375},
    {"capAsym1", 180, 2460, 930, 390},
    {"txtAsym1", 210, 2850, 615, 270},
    {"udAsym1", 795, 2850, 240, 375},
    {"capAsym2", 180, 3480, 930, 390},
    {"txtAsym2", 225, 3885, 615, 270},
    {"udAsym2", 840, 3885, 240, 375},
    {"capHdist1", 240, 4560, 1215, 420},
    {"txtHdist1", 390, 4980, 615, 270},
    {"udHdist1", 990, 4980, 240, 375},
    {"capHdist2", 1560, 5160, 1095, 420},
    {"txtHdist2", 2760, 5160, 615, 270},
    {"udHdist2", 3360, 5160, 240, 375},
    {"capLav", 2040, 690, 1650, 180},
    {"txtLav", 3990, 630, 615, 270},
    {"udLav", 4590, 630, 240, 375},
    {"capLmax", 2040, 1080, 1815, 180},
    {"txtLmax", 3990, 1080, 615, 270},
    {"udLmax", 4590, 1080, 240, 375},
    {"capCouple", 2040, 1530, 930, 180},
    {"cmbCouple", 3120, 1470, 855, 300},
    {"capSC", 2040, 1950, 945, 180},
    {"cmbSC", 3120, 1860, 855, 300},
    {"capVdist2", 3600, 2790, 1215, 420},
    {"txtVdist2", 3720, 3180, 615, 270},
    {"udVdist2", 4350, 3180, 240, 375},
    {"capVdist1", 3600, 3720, 1215, 420},
    {"txtVdist1", 3750, 4140, 615, 270},
    {"udVdist1", 4350, 4140, 240, 375},
    // results
    {"capHM", 5040, 1035, 0, 0},
    {"capVM", 5040, 1410, 0, 0},
    {"capDM", 5040, 1770, 0, 0},
    {"capAM", 5040, 2130, 0, 0},
    {"capFM", 5040, 2490, 0, 0},
    {"capCM", 5040, 2850, 0, 0},
    {"lblHM", 6300, 990, 465, 225},
    {"lblVM", 6300, 1410, 465, 225},
    {"lblDM", 6300, 1770, 465, 225},
    {"lblAM", 6300, 2130, 465, 225},
    {"lblFM", 6300, 2490, 465, 225},
    {"lblCM", 6300, 2850, 465, 225},
    {"picM", 6840, 930, 2535, 2175},
    {"lblMomG0", 6840, 690, 0, 0},
    {"lblMomG50", 8040, 690, 0, 0},
    {"lblMomG100", 9240, 690, 0, 0},
    {"capRWL", 5070, 3600, 1125, 420},
    {"lblRWL", 6270, 3660, 525, 225},
    {"picRWL", 6840, 3570, 2535, 405},
    {"lblRwlG0", 6840, 3330, 0, 0},
    {"lblRwlG5", 7395, 3330, 0, 0},
    {"lblRwlG10", 7845, 3330, 0, 0},
    {"lblRwlG15", 8400, 3330, 0, 0},
    {"lblRwlG20", 8910, 3330, 0, 0},
    {"lblRwlG23", 9240, 3330, 0, 0},
    {"capLI", 4920, 4590, 1185, 180},
    {"lblLI", 6270, 4560, 525, 225},
    {"picLI", 6840, 4530, 2535, 255},
    {"lblVerdict", 4920, 4800, 4455, 225},  // the task's verdict, in the free strip below LI
    {"lblLiG0", 6840, 4290, 0, 0},
    {"lblLiG1", 7455, 4290, 0, 0},
    {"lblLiG2", 8070, 4290, 0, 0},
    {"lblLiG3", 8685, 4290, 0, 0},
    {"lblLiG4", 9300, 4290, 0, 0},
    // buttons
    {"cmdSave", 7920, 180, 615, 330},
    {"cmdLoad", 8760, 180, 585, 345},
    {"cmdCalc", 4800, 5040, 615, 375},
    {"cmdClear", 5520, 5040, 615, 375},
    {"cmdOption", 6360, 5040, 615, 375},
    {"cmdPrint", 7200, 5040, 615, 375},
    {"cmdExp", 7920, 5040, 615, 375},
    {"cmdExit", 8640, 5040, 615, 375},
    // in the free space left of the row, one button step before 計算
    {"cmdTarget", 4080, 5040, 615, 375},
    // labels of the drawing
    {"drwLoad", 2040, 2280, 1680, 195},
    {"drwA", 1560, 3000, 0, 0},
    {"drwH1", 1800, 4590, 0, 0},
    {"drwH2", 2070, 4920, 0, 0},
    {"drwV1", 3240, 3840, 0, 0},
    {"drwV2", 3240, 3000, 0, 0},
};

struct Text {
    const char* name;
    const char* text;
};

constexpr Text kCaptions[] = {
    {"capTaskN", "タスク番号(1-5)"},
    {"capTaskName", "タスク名"},
    {"capCouple", "結合タイプC"},
    {"capSC", "特別制御SC"},
    {"capHM", "水平係数HM"},
    {"capVM", "垂直係数VM"},
    {"capDM", "距離係数DM"},
    {"capAM", "ひねり係数AM"},
    {"capFM", "頻度係数FM"},
    {"capCM", "結合係数CM"},
    {"capRWL", "推奨重量限界    RWL(kg)"},
    {"capLI", "持ち上げ指数LI"},
    {"lblMomG0", "0"},
    {"lblMomG50", "0.5"},
    {"lblMomG100", "1.0"},
    {"lblRwlG0", "0"},
    {"lblRwlG5", "5"},
    {"lblRwlG10", "10"},
    {"lblRwlG15", "15"},
    {"lblRwlG20", "20"},
    {"lblRwlG23", "23"},
    {"lblLiG0", "0"},
    {"lblLiG1", "1"},
    {"lblLiG2", "2"},
    {"lblLiG3", "3"},
    {"lblLiG4", "4"},
};

constexpr Text kDrawingLabels[] = {
    {"drwLoad", "Lav, Lmax, C, SC"},
    {"drwA", "A"},
    {"drwH1", "H1"},
    {"drwH2", "H2"},
    {"drwV1", "V1"},
    {"drwV2", "V2"},
};

constexpr const char* kValueLabels[] = {"lblTaskN", "lblHM", "lblVM",  "lblDM", "lblAM",
                                        "lblFM",    "lblCM", "lblRWL", "lblLI"};

constexpr Text kButtons[] = {
    {"cmdSave", "保存"},   {"cmdLoad", "読込"},  {"cmdCalc", "計算"}, {"cmdClear", "クリア"},
    {"cmdOption", "設定"}, {"cmdPrint", "印刷"}, {"cmdExp", "説明"},  {"cmdExit", "終了"},
};

QLabel* WrappedCaption(QWidget* form, const char* name, const char* text)
{
    return Caption(form, QString::fromUtf8(name), QString::fromUtf8(text), CaptionWrap::Wrap);
}

void CreateInputs(QWidget* form, SingleTaskControls& c)
{
    for (std::size_t i = 0; i < kSingleTaskFields.size(); ++i) {
        const SingleTaskField& f = kSingleTaskFields[i];
        const QString caption = QString::fromUtf8(f.text);
        WrappedCaption(form, f.caption, f.text);
        auto* edit = new SelectAllEdit(form);
        edit->setObjectName(f.edit);
        edit->setAccessibleName(caption);
        const Range r = MeasureRange(f.measure);
        auto* spin = new UpDown(form, int(r.lowest), int(r.highest));
        spin->setObjectName(f.spin);
        spin->SetBuddy(edit);
        spin->SetAccessibleCaption(caption);
        c.task.measures[i] = f.measure;
        c.task.fields[i] = edit;
        c.task.spins[i] = spin;
    }
    c.txtTaskName = new SelectAllEdit(form);
    c.txtTaskName->setObjectName("txtTaskName");
    c.txtTaskName->setAccessibleName(QStringLiteral("タスク名"));

    c.task.coupling = new QComboBox(form);
    c.task.coupling->setObjectName("cmbCouple");
    c.task.coupling->addItems(CouplingItems());
    c.task.coupling->setAccessibleName(QStringLiteral("結合タイプC"));
    c.task.sc = new QComboBox(form);
    c.task.sc->setObjectName("cmbSC");
    c.task.sc->addItems(SpecialControlItems());
    c.task.sc->setAccessibleName(QStringLiteral("特別制御SC"));

    // Carries the use flag of the shown task through the window; edited only in the grid.
    c.task.use = new QCheckBox(QStringLiteral("複数タスク解析での使用"), form);
    c.task.use->setObjectName("chkUse");
    c.task.use->setVisible(false);
    c.task.use->setEnabled(false);
}

void CreateValueLabels(QWidget* form, SingleTaskControls& c)
{
    c.lblTaskN = ValueLabel(form, QStringLiteral("lblTaskN"));
    c.lblTaskN->setAccessibleName(QStringLiteral("タスク番号(1-5)"));
    for (std::size_t i = 0; i < c.results.size(); ++i)
        c.results[i] = ValueLabel(form, QString::fromLatin1(kValueLabels[i + 1]));
    c.udTaskN = new UpDown(form, 1, kShownTaskCount);
    c.udTaskN->setObjectName("udTaskN");
    c.udTaskN->SetBuddy(c.lblTaskN);
    c.udTaskN->SetAccessibleCaption(QStringLiteral("タスク番号(1-5)"));
    c.lblVerdict = new QLabel(form);
    c.lblVerdict->setObjectName(QStringLiteral("lblVerdict"));
    ChartView** pics[] = {&c.picM, &c.picRWL, &c.picLI};
    const char* names[] = {"picM", "picRWL", "picLI"};
    for (std::size_t i = 0; i < 3; ++i) {
        *pics[i] = new ChartView(form);
        (*pics[i])->setObjectName(names[i]);
    }
}

QWidget* FieldOf(const SingleTaskControls& c, Measure m)
{
    for (std::size_t i = 0; i < c.task.measures.size(); ++i)
        if (c.task.measures[i] == m)
            return c.task.fields[i];
    return nullptr;
}

}  // namespace

std::span<const ControlPlace> SingleTaskPlaces() { return kPlaces; }

SingleTaskControls CreateSingleTaskControls(QWidget* form)
{
    SingleTaskControls c;
    for (const Text& t : kCaptions)
        WrappedCaption(form, t.name, t.text);
    QFont bold(QString::fromUtf8(kProportionalFontName));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    for (const Text& t : kDrawingLabels) {
        QLabel* label = WrappedCaption(form, t.name, t.text);
        label->setWordWrap(false);
        label->setFont(bold);
    }
    CreateInputs(form, c);
    CreateValueLabels(form, c);
    WindowButtons& b = c.buttons;
    QPushButton** buttons[] = {&b.save,   &b.load,  &b.calc, &b.clear,
                               &b.option, &b.print, &b.exp,  &b.exit};
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        *buttons[i] = Button(form, kButtons[i].name, kButtons[i].text);
    b.target = Button(form, "cmdTarget", "目標");

    c.tabOrder.push_back(c.udTaskN);
    c.tabOrder.push_back(c.txtTaskName);
    for (Measure m : {Measure::Lav, Measure::Lmax, Measure::H1, Measure::V1, Measure::H2,
                      Measure::V2, Measure::A1, Measure::A2, Measure::F, Measure::LD})
        c.tabOrder.push_back(FieldOf(c, m));
    c.tabOrder.insert(c.tabOrder.end(), {c.task.coupling, c.task.sc, b.calc, b.clear, b.option,
                                         b.print, b.exp, b.exit, b.target, b.save, b.load});
    return c;
}

}  // namespace kaz
