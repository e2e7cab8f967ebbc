// The single-task window: fields, spins, task switch, lists, クリア, results and charts.

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "layout/twips.h"
#include "report/display_model.h"
#include "widgets/chart_view.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"
#include "window_test_support.h"
#include "windows/single_task_layout.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// The eight result labels in the order of a result row: HM, VM, DM, AM, FM, CM, RWL, LI. Index i
// here matches index i of the labels column in resultsAndCharts_data, and clear expects every one
// of them empty.
const char* kResultLabels[] = {"lblHM", "lblVM", "lblDM",  "lblAM",
                               "lblFM", "lblCM", "lblRWL", "lblLI"};

// Types the texts into their fields, then presses 計算.
void TypeAndCalc(TestRun& run, const std::vector<std::pair<const char*, QString>>& fields)
{
    // The texts are set directly, in the order given. Fields not named keep what they show, so an
    // empty list calculates the task as it stands: the "default task" row relies on this.
    for (const auto& [name, text] : fields)
        run.Control<QLineEdit>(name)->setText(text);
    // The tests read the engine state and the labels right after this returns, so they rely on the
    // click's calculation having finished by then.
    run.Control<QPushButton>("cmdCalc")->click();
}

// Tasks are numbered from 1 (1 to 5, as taskSwitchKeepsTypedText shows). The reference points into
// run's engine state, so it is valid only while that TestRun lives.
const TaskRecord& Slot(TestRun& run, int n) { return run.EngineState().table.task(n); }

}  // namespace

// Each test builds and starts its own TestRun, so no window or engine state carries over from one
// test to the next.
class SingleTaskWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any TestRun is built.
    void initTestCase() { PrepareTestApplication(); }

    // Each placed control is checked against its place in twips turned into pixels. Framed value
    // labels and scale texts get the allowances described below, and captions may be wider than
    // their place.
    void controlsStandAtTheirPlaces()
    {
        TestRun run;
        run.Start();
        // The places table is the one the window itself was built from, so this loop alone cannot
        // catch a wrong entry in it. The fixed spots below do that.
        for (const PlacedControl& p : run.Single().Controls().places) {
            const QWidget* w = p.widget;
            const QByteArray name = w->objectName().toUtf8();
            const QRect g = w->geometry();
            const TwipRect& t = p.place;
            const QRect design(TwipsToPx(t.left), TwipsToPx(t.top), TwipsToPx(t.width),
                               TwipsToPx(t.height));
            const auto* label = qobject_cast<const QLabel*>(w);
            // Only containment is checked here, so a framed label may grow on any side.
            if (label && label->frameShape() != QFrame::NoFrame) {
                // A value label may grow around its place to hold its widest text.
                QVERIFY2(g.contains(design), name);
                continue;
            }
            // This applies only to a label with no width of its own that sits left of its place.
            // It must keep its top and may move at most 8 pixels left.
            if (label && t.width == 0 && g.left() < design.left()) {
                // A scale text may step left to stay clear of the window's edge.
                QCOMPARE(g.top(), design.top());
                QVERIFY2(g.left() >= design.left() - 8, name);
                continue;
            }
            // Every other control keeps its top left exactly.
            QCOMPARE(g.topLeft(), design.topLeft());
            // Captions may be widened to fit their text; everything else keeps its size.
            if (t.width > 0 && !name.startsWith("cap"))
                QCOMPARE(g.size(), design.size());
        }
        // Places as the window was drawn, in twips.
        const std::pair<const char*, QRect> spots[] = {
            {"txtLav", {3990, 630, 615, 270}},  {"udHdist2", {3360, 5160, 240, 375}},
            {"cmbSC", {3120, 1860, 855, 300}},  {"picRWL", {6840, 3570, 2535, 405}},
            {"cmdLoad", {8760, 180, 585, 345}}, {"udTaskN", {1785, 135, 240, 375}},
        };
        // These spots are written out independently of the places table. For example, txtLav must
        // stand at TwipsToPx of 3990, 630, 615 and 270.
        for (const auto& [name, t] : spots)
            QVERIFY2(run.Control<QWidget>(name)->geometry() ==
                         QRect(TwipsToPx(t.x()), TwipsToPx(t.y()), TwipsToPx(t.width()),
                               TwipsToPx(t.height())),
                     name);
        // The whole window's size in pixels.
        QCOMPARE(run.Single().size(), QSize(642, 374));
        QVERIFY(run.Control<QPushButton>("cmdPrint")->isVisible());
        // The check box exists in the single-task window but is neither shown nor usable there.
        // The tab walk below skips it for that reason.
        QVERIFY(!run.Control<QCheckBox>("chkUse")->isVisible());
        QVERIFY(!run.Control<QCheckBox>("chkUse")->isEnabled());
        // Every caption shows its whole text.
        for (auto* label : run.Single().findChildren<QLabel*>()) {
            // Word-wrapped captions are skipped, because their text may legitimately be wider than
            // one line.
            if (!label->objectName().startsWith("cap") || label->wordWrap())
                continue;
            QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <=
                         label->width(),
                     qPrintable(label->objectName()));
        }
        // One heading label stands for the bold heading font, at 9.75 pt.
        const QFont bold = run.Control<QLabel>("drwH1")->font();
        QVERIFY(bold.bold());
        QCOMPARE(bold.pointSizeF(), 9.75);
        // The report's columns line up: in the result window's font a full-width character
        // is exactly two half-width ones.
        const QFontMetricsF fixed(run.Result().findChild<QPlainTextEdit*>("txtRst")->font());
        // Both a full-width Latin letter and a kana are compared with two half-width characters. A
        // proportional font would break the report's column alignment here.
        QCOMPARE(fixed.horizontalAdvance(QStringLiteral("Ｈ")),
                 2 * fixed.horizontalAdvance(QStringLiteral("H")));
        QCOMPARE(fixed.horizontalAdvance(QStringLiteral("あ")),
                 2 * fixed.horizontalAdvance(QStringLiteral("1")));
        // The windows name the font they show directly, and it is the one Qt gives for the
        // Windows name.
        for (const char* name : {kProportionalFontName, kFixedFontName})
            QCOMPARE(QFontInfo(QFont(FontFamily(name))).family(),
                     QFontInfo(QFont(QString::fromUtf8(name))).family());
    }

    // Field i of the typed controls must be the edit, spin and measure named at index i of
    // kSingleTaskFields. A mismatch here would make every field-by-index operation read or write
    // the wrong control.
    void typedControlsAreTheNamedOnes()
    {
        TestRun run;
        run.Start();
        const SingleTaskControls& c = run.Single().Controls();
        for (std::size_t i = 0; i < kSingleTaskFields.size(); ++i) {
            QCOMPARE(c.task.fields[i]->objectName(), QString::fromUtf8(kSingleTaskFields[i].edit));
            QCOMPARE(c.task.spins[i]->objectName(), QString::fromUtf8(kSingleTaskFields[i].spin));
            QVERIFY(c.task.measures[i] == kSingleTaskFields[i].measure);
        }
        // This list has the same order as kResultLabels and is checked against the typed result
        // pointers.
        const char* results[] = {"lblHM", "lblVM", "lblDM",  "lblAM",
                                 "lblFM", "lblCM", "lblRWL", "lblLI"};
        for (std::size_t i = 0; i < c.results.size(); ++i)
            QCOMPARE(c.results[i]->objectName(), QString::fromLatin1(results[i]));
        QCOMPARE(c.buttons.calc->objectName(), QStringLiteral("cmdCalc"));
        QCOMPARE(c.buttons.option->objectName(), QStringLiteral("cmdOption"));
        QCOMPARE(c.buttons.load->objectName(), QStringLiteral("cmdLoad"));
        QCOMPARE(c.picRWL->objectName(), QStringLiteral("picRWL"));
        const MultiTaskControls& m = run.Multi().Controls();
        // Grid rows are 1-based in object names (ArrayName) but 0-based in the arrays, hence row -
        // 1.
        for (int row = 1; row <= kGridRows; ++row) {
            const TaskRowControls& r = m.rows[std::size_t(row - 1)];
            for (std::size_t i = 0; i < kMultiColumns.size(); ++i)
                QCOMPARE(r.fields[i]->objectName(), ArrayName(kMultiColumns[i].edit, row));
            QCOMPARE(r.sc->objectName(), ArrayName("cmbSC", row));
            QCOMPARE(m.lblGSTLI[std::size_t(row - 1)]->objectName(), ArrayName("lblGSTLI", row));
        }
        // Results are indexed [row - 1][column]. Here the last row's ninth label must carry the
        // array name lblTaskN1 with index 10.
        QCOMPARE(m.results[9][8]->objectName(), ArrayName("lblTaskN1", 10));
        QCOMPARE(m.buttons.save->objectName(), QStringLiteral("cmdSave"));
        // The multi-task window has no option button, so its pointer stays null.
        QVERIFY(m.buttons.option == nullptr);
    }

    // Each row gives the field name without its prefix ("txt" and "ud" are added), the text
    // before, the arrow pressed and the text after. The end rows show clamping: Lav stays within 0
    // to 100, LD at 8 and Vdist1 at 300. Empty or non-numeric text counts as 0, so "abc" up gives
    // "1". A fraction steps to the next whole number in that direction: 2.5 up gives 3, and .5
    // down gives 0. A value above the range stepping down lands on the maximum, so 120 gives 100.
    void spinSteps_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("after");
        QTest::newRow("Lav up") << QByteArray("Lav") << "5" << 1 << "6";
        QTest::newRow("Lav down") << QByteArray("Lav") << "5" << -1 << "4";
        QTest::newRow("Lav at its maximum") << QByteArray("Lav") << "100" << 1 << "100";
        QTest::newRow("Lav at its minimum") << QByteArray("Lav") << "0" << -1 << "0";
        QTest::newRow("LD at its maximum") << QByteArray("LD") << "8" << 1 << "8";
        QTest::newRow("V1 at its maximum") << QByteArray("Vdist1") << "300" << 1 << "300";
        QTest::newRow("A2 below its maximum") << QByteArray("Asym2") << "179" << 1 << "180";
        QTest::newRow("empty up") << QByteArray("Freq") << "" << 1 << "1";
        QTest::newRow("empty down") << QByteArray("Freq") << "" << -1 << "0";
        QTest::newRow("fraction up") << QByteArray("Freq") << "2.5" << 1 << "3";
        QTest::newRow("fraction down") << QByteArray("Freq") << ".5" << -1 << "0";
        QTest::newRow("above the range, down") << QByteArray("Lav") << "120" << -1 << "100";
        QTest::newRow("not a number") << QByteArray("Hdist1") << "abc" << 1 << "1";
    }
    void spinSteps()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, before);
        QFETCH(int, direction);
        QFETCH(QString, after);
        TestRun run;
        run.Start();
        // The focus and selection checks below only hold in the active window.
        QTRY_VERIFY(run.Single().isActiveWindow());
        auto* edit = run.Control<QLineEdit>("txt" + field);
        auto* spin = run.Control<UpDown>("ud" + field);
        edit->setText(before);
        // The marker shows whether a recalculation ran. Any new report replaces it.
        run.Result().ShowText("marker");
        // Action: a click on the arrow.
        QTest::mouseClick(direction > 0 ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        // Expected
        QCOMPARE(edit->text(), after);
        // Only the clamping rows end with the text unchanged. "above the range, down" and "not a
        // number" change the text, so they take the full path below.
        if (after == before) {
            // The end of the range: nothing written, nothing recalculated.
            QCOMPARE(run.Result().Text(), QStringLiteral("marker"));
            return;
        }
        // After a step, the edit has the focus with its whole new text selected.
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), after);
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1】")));
        // Looks up the table entry whose edit name is this field's, to learn which measure it
        // stores.
        const auto field_ =
            std::find_if(kSingleTaskFields.begin(), kSingleTaskFields.end(),
                         [&](const SingleTaskField& f) { return "txt" + field == f.edit; });
        // The stored value equals the new text read as a number. For example, "179" up stores 180.
        QCOMPARE(MeasureValue(Slot(run, 1), field_->measure), after.toFloat());
    }

    void taskSwitchKeepsTypedText()
    {
        TestRun run;
        run.Start();
        auto* name = run.Control<QLineEdit>("txtTaskName");
        auto* lav = run.Control<QLineEdit>("txtLav");
        auto* task = run.Control<QLabel>("lblTaskN");
        auto* spin = run.Control<UpDown>("udTaskN");
        // State: typed, never recalculated.
        name->setText(QStringLiteral(" 箱 "));
        lav->setText(QStringLiteral("0.5"));
        // Action: to task 2.
        spin->StepUp();
        // Expected: task 1 stored, task 2 (cleared) shown.
        QCOMPARE(task->text(), QStringLiteral("2"));
        QCOMPARE(run.EngineState().table.currentTask, 2);
        QCOMPARE(Slot(run, 1).name, std::string("箱"));
        QCOMPARE(Slot(run, 1).Lav, 0.5f);
        QCOMPARE(lav->text(), QString());
        QCOMPARE(name->text(), QString());
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.2】")));
        // Action: back to task 1.
        spin->StepDown();
        QCOMPARE(task->text(), QStringLiteral("1"));
        // The stored 0.5 comes back without a leading zero, as ".5".
        QCOMPARE(lav->text(), QStringLiteral(".5"));
        QCOMPARE(name->text(), QStringLiteral("箱"));
        // Once the task has a name, the report heading carries it in brackets after the number.
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1[箱]】")));
        // The task spin stops at 1 and at 5.
        spin->StepDown();
        QCOMPARE(task->text(), QStringLiteral("1"));
        for (int i = 0; i < 6; ++i)
            spin->StepUp();
        QCOMPARE(task->text(), QStringLiteral("5"));
        QCOMPARE(run.EngineState().table.currentTask, 5);
    }

    // 120 is above Lav's range and "12kg" is not a number, so both are stored as kMissing. " 4 "
    // is read as 4.
    void valuesOutsideTheirRangeAreStoredAsMissing()
    {
        TestRun run;
        run.Start();
        TypeAndCalc(run, {{"txtLav", "120"}, {"txtFreq", "12kg"}, {"txtLD", " 4 "}});
        QCOMPARE(Slot(run, 1).Lav, kMissing);
        QCOMPARE(Slot(run, 1).F, kMissing);
        QCOMPARE(Slot(run, 1).LD, 4.0f);
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(),
                 QStringLiteral("120"));  // until refilled
        // Switching away and back refills the fields from the stored task. Missing values then
        // show empty, and LD shows "4" without its spaces.
        run.Control<UpDown>("udTaskN")->StepUp();
        run.Control<UpDown>("udTaskN")->StepDown();
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QString());
        QCOMPARE(run.Control<QLineEdit>("txtLD")->text(), QStringLiteral("4"));
        // The report says why the LI is missing and that the task cannot be judged.
        QCOMPARE(
            ShownText(run.Result()),
            QStringLiteral("【単一タスク解析：No.1】\r\n\r\n"
                           "持ち上げ指数LIは計算できませんでした。\r\n"
                           "\r\n【注意】\r\n"
                           "・入力されていない項目があります: 平均荷物重量Lav、取り扱い頻度F\r\n"
                           "・判定: 判定できません（未入力の項目あり）\r\n"));
    }

    // The verdict follows LI and HM. The default task (LI 0.55) is green. H1 of 70 is over 63, so
    // HM is 0, the verdict is red and a tooltip says why. With Lav 30, LI exceeds 3 and the
    // verdict is urgent, with no tooltip. An empty task has no verdict at all.
    void verdictOfTheTask()
    {
        TestRun run;
        run.Start();
        auto* verdict = run.Control<QLabel>("lblVerdict");
        QCOMPARE(verdict->text(), QStringLiteral("判定: 許容範囲"));  // LI 0.55
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("green"));
        TypeAndCalc(run, {{"txtHdist1", "70"}});
        QCOMPARE(verdict->text(), QStringLiteral("⚠ 判定: 早急な改善が必要（HM = 0）"));
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("red"));
        QCOMPARE(verdict->toolTip(),
                 QStringLiteral("・H1 が 63 cm を超えているため HM = 0 です。"));
        // Lav 30: LI 30 / 9.127832 = 3.29, above 3.
        TypeAndCalc(run, {{"txtHdist1", "20"}, {"txtLav", "30"}, {"txtLmax", "30"}});
        QCOMPARE(verdict->text(), QStringLiteral("判定: 早急な改善が必要"));
        QCOMPARE(verdict->toolTip(), QString());
        // A task with nothing entered has no verdict.
        run.Control<UpDown>("udTaskN")->StepUp();
        QCOMPARE(verdict->text(), QString());
    }

    // Whether the confirmation question is answered yes or no.
    void clear_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void clear()
    {
        QFETCH(bool, answer);
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        // The task gets a name, a calculation and non-default list choices, so each can be seen
        // reset or kept.
        TypeAndCalc(run, {{"txtTaskName", "箱"}});
        run.Control<QComboBox>("cmbCouple")->setCurrentIndex(2);
        run.Control<QComboBox>("cmbSC")->setCurrentIndex(1);
        run.Control<QLineEdit>("txtLav")->setFocus();
        // A copy taken before the click, compared whole when clearing is declined.
        const TaskTable before = run.EngineState().table;
        // The scripted file services answer the confirmation with this value.
        run.files.yesNoAnswers = {answer};
        // Action
        run.Control<QPushButton>("cmdClear")->click();
        // Expected
        QCOMPARE(run.files.questions, std::vector<std::string>{"データをクリアしてよろしいですか"});
        if (!answer) {
            QVERIFY(run.EngineState().table == before);
            // When declined, the fields keep their values: "5" is the default Lav, and list index
            // 2 is 不良.
            QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("5"));
            QCOMPARE(run.Control<QComboBox>("cmbCouple")->currentText(), QStringLiteral("不良"));
            return;
        }
        // When confirmed, task 1 becomes the cleared record. The fields and result labels empty,
        // the lists return to 良好 and あり, the use box is ticked and the focus moves to the task
        // name.
        QCOMPARE(Slot(run, 1), ClearedRecord());
        for (const SingleTaskField& f : kSingleTaskFields)
            QCOMPARE(run.Control<QLineEdit>(f.edit)->text(), QString());
        QCOMPARE(run.Control<QLineEdit>("txtTaskName")->text(), QString());
        QCOMPARE(run.Control<QComboBox>("cmbCouple")->currentText(), QStringLiteral("良好"));
        QCOMPARE(run.Control<QComboBox>("cmbSC")->currentText(), QStringLiteral("あり"));
        QVERIFY(run.Control<QCheckBox>("chkUse")->isChecked());
        QVERIFY(run.Control<QLineEdit>("txtTaskName")->hasFocus());
        for (const char* name : kResultLabels)
            QCOMPARE(run.Control<QLabel>(name)->text(), QString());
    }

    // ShowFields fills the window without calculating. Only a change made by the user
    // recalculates.
    void listsFilledWithoutRecalculating()
    {
        TestRun run;
        run.Start();
        auto* couple = run.Control<QComboBox>("cmbCouple");
        auto* sc = run.Control<QComboBox>("cmbSC");
        TaskRecord r = run.EngineState().table.task(1);
        // The coupling code 3 shows as 不良, and the SC code 2 shows as なし, which is list index 1.
        r.coupling = 3;
        r.SC = 2;
        run.Result().ShowText("marker");
        // Action: the program fills the window.
        run.Single().ShowFields(1, r, kShownTaskCount);
        // Expected: the lists show the record, no recalculation ran.
        QCOMPARE(couple->currentText(), QStringLiteral("不良"));
        QCOMPARE(sc->currentText(), QStringLiteral("なし"));
        QCOMPARE(run.Result().Text(), QStringLiteral("marker"));
        QCOMPARE(run.EngineState().results[1].governing, std::int16_t(2));  // still SC 1's
        // A code that is none of the list's items selects nothing; a missing coupling is
        // read back as missing.
        r.coupling = kMissing;
        r.SC = 0;
        run.Single().ShowFields(1, r, kShownTaskCount);
        QCOMPARE(couple->currentIndex(), -1);
        QCOMPARE(sc->currentIndex(), -1);
        // A choice of the user recalculates.
        sc->setCurrentIndex(1);
        QCOMPARE(run.EngineState().table.task(1).SC, std::int16_t(2));
        QCOMPARE(run.EngineState().table.task(1).coupling, std::int16_t(-1));
        QVERIFY(run.EngineState().results[1].CM[0] < 0);
        QCOMPARE(run.EngineState().results[1].governing, std::int16_t(1));
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1】")));
    }

    // Columns: the fields to type, the eight label texts in kResultLabels order, the bar counts of
    // the three charts, and the colour expected near the start of the LI bar. An invalid colour
    // means no bar, so the background there stays white.
    void resultsAndCharts_data()
    {
        using Fields = std::vector<std::pair<const char*, QString>>;
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("barCounts");  // picM, picRWL, picLI
        QTest::addColumn<QColor>("liColour");
        // These values make every multiplier 1.00 and RWL 23.13, so LI is Lav / 23.13. For
        // example, 23.1336 gives 1.00 and 22.9 gives 0.99.
        const Fields neutral{{"txtLmax", "30"},   {"txtHdist1", "25"}, {"txtVdist1", "75"},
                             {"txtHdist2", "25"}, {"txtVdist2", "75"}, {"txtFreq", ".2"},
                             {"txtLD", "1"}};
        auto with = [](Fields f, const char* name, const char* text) {
            f.emplace_back(name, QString::fromUtf8(text));
            return f;
        };
        // Nothing typed, so this row is the window's start-up task.
        QTest::newRow("default task")
            << Fields{}
            << QStringList{" 0.63", " 0.93", " 0.91", " 1.00", " 0.75", " 1.00", " 9.13", " 0.55"}
            << QList<int>{12, 2, 1} << QColor(Qt::green);
        // Every field is emptied, so there are no values, no bars and no LI colour.
        Fields empty;
        for (const SingleTaskField& f : kSingleTaskFields)
            empty.emplace_back(f.edit, QString());
        QTest::newRow("all missing") << empty << QStringList{"", "", "", "", "", "", "", ""}
                                     << QList<int>{0, 0, 0} << QColor();
        // HM of 0 makes RWL 0 and leaves LI empty. picM and picRWL each have one bar fewer, and
        // picLI has none.
        QTest::newRow("H1 over 63 with SC")
            << Fields{{"txtHdist1", "70"}}
            << QStringList{" 0.00", " 0.93", " 0.91", " 1.00", " 0.75", " 1.00", " 0.00", ""}
            << QList<int>{11, 1, 0} << QColor();
        QTest::newRow("LI exactly 1")
            << with(neutral, "txtLav", "23.1336")
            << QStringList{" 1.00", " 1.00", " 1.00", " 1.00", " 1.00", " 1.00", " 23.13", " 1.00"}
            << QList<int>{12, 2, 1} << QColor(Qt::green);
        QTest::newRow("LI 0.99") << with(neutral, "txtLav", "22.9")
                                 << QStringList{" 1.00", " 1.00", " 1.00",  " 1.00",
                                                " 1.00", " 1.00", " 23.13", " 0.99"}
                                 << QList<int>{12, 2, 1} << QColor(Qt::green);
        // Amber as its verdict 改善が必要.
        QTest::newRow("LI 2.03") << Fields{{"txtLmax", "30"}, {"txtLav", "18.5"}}
                                 << QStringList{" 0.63", " 0.93", " 0.91", " 1.00",
                                                " 0.75", " 1.00", " 9.13", " 2.03"}
                                 << QList<int>{12, 2, 1} << QColor(255, 191, 0);
        // Lav 46 with the default RWL of 9.127832 gives 46 / 9.127832 = 5.04, past the LI scale.
        QTest::newRow("LI above the scale")
            << Fields{{"txtLav", "46"}}
            << QStringList{" 0.63", " 0.93", " 0.91", " 1.00", " 0.75", " 1.00", " 9.13", " 5.04"}
            << QList<int>{12, 2, 1} << QColor(Qt::red);
    }
    void resultsAndCharts()
    {
        using Fields = std::vector<std::pair<const char*, QString>>;
        QFETCH(Fields, fields);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, barCounts);
        QFETCH(QColor, liColour);
        TestRun run;
        run.Start();
        TypeAndCalc(run, fields);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(run.Control<QLabel>(kResultLabels[i])->text(), labels[i]);
        const TaskResult& r = run.EngineState().results[1];
        auto* picM = run.Control<ChartView>("picM");
        auto* picRWL = run.Control<ChartView>("picRWL");
        auto* picLI = run.Control<ChartView>("picLI");
        // The window paints exactly what report/ made of this task's result.
        QVERIFY(picM->Model().bars == MultiplierChart(r).bars);
        QVERIFY(picRWL->Model().bars == RwlChart(r).bars);
        QVERIFY(picLI->Model().bars == LiChart(r).bars);
        QCOMPARE(int(picM->Model().bars.size()), barCounts[0]);
        QCOMPARE(int(picRWL->Model().bars.size()), barCounts[1]);
        QCOMPARE(int(picLI->Model().bars.size()), barCounts[2]);
        // The number of grid lines is fixed per chart, whatever the data.
        QCOMPARE(picM->Model().grid.size(), std::size_t(3));
        QCOMPARE(picRWL->Model().grid.size(), std::size_t(4));
        QCOMPARE(picLI->Model().grid.size(), std::size_t(3));
        // And on the screen: the LI bar's colour near its start, white beyond a short bar.
        const QImage li = picLI->grab().toImage();
        const QRect area = picLI->contentsRect();
        const QPoint nearStart(area.left() + 4, area.center().y());
        QCOMPARE(li.pixelColor(nearStart), liColour.isValid() ? liColour : QColor(Qt::white));
        // A bar past the scale ends in a black arrow head at the edge, after its value.
        const QPoint nearEnd(area.right() - 2, area.center().y());
        // The scale ends at 4. Past it, the pixel 2 pixels inside the right edge is a black arrow
        // head, and the first bar's beyond text holds the value: "5.04" in the scale row, empty
        // otherwise.
        const bool pastScale = r.LI[0] > 4;
        QCOMPARE(li.pixelColor(nearEnd), pastScale ? QColor(Qt::black) : QColor(Qt::white));
        // A chart with no bars compares as an empty beyond text.
        QCOMPARE(picLI->Model().bars.empty() ? std::string() : picLI->Model().bars[0].beyond,
                 std::string(pastScale ? "5.04" : ""));
    }

    void defaultTaskCharts()
    {
        TestRun run;
        run.Start();
        const auto& m = run.Control<ChartView>("picM")->Model().bars;
        // HM row: a green origin bar to 1 and a blue destination bar to 0.625.
        QCOMPARE(m[0], (ChartBar{1.0, 0.1, 0.5, BarTone::Other}));
        QCOMPARE(m[1], (ChartBar{0.625, 0.5, 0.9, BarTone::Governing}));
        // In the default task, each of the other five rows has origin and destination bars of
        // equal length.
        for (std::size_t row = 1; row < 6; ++row)
            QCOMPARE(m[2 * row].right, m[2 * row + 1].right);
        const auto& rwl = run.Control<ChartView>("picRWL")->Model().bars;
        // The origin RWL is 14.6045 and the destination RWL is 9.127832. The smaller one governs.
        QCOMPARE(float(rwl[0].right), 14.6045f);
        QCOMPARE(rwl[0].tone, BarTone::Other);
        QCOMPARE(float(rwl[1].right), 9.127832f);
        QCOMPARE(rwl[1].tone, BarTone::Governing);
        // This is the LI of 5 / 9.127832 = 0.547775 from the default Lav of 5.
        QCOMPARE(float(run.Control<ChartView>("picLI")->Model().bars[0].right), 0.547775f);
    }

    // Walks the focus chain from the task name, skipping widgets that take no Tab focus or are
    // hidden (the use box among them). Each stop must be the next name, ending at cmdLoad.
    void tabOrderAndAccessibleNames()
    {
        TestRun run;
        run.Start();
        const char* order[] = {"txtTaskName", "txtLav",    "txtLmax",  "txtHdist1", "txtVdist1",
                               "txtHdist2",   "txtVdist2", "txtAsym1", "txtAsym2",  "txtFreq",
                               "txtLD",       "cmbCouple", "cmbSC",    "cmdCalc",   "cmdClear",
                               "cmdOption",   "cmdPrint",  "cmdExp",   "cmdExit",   "cmdTarget",
                               "cmdSave",     "cmdLoad"};
        QWidget* w = run.Control<QWidget>(order[0]);
        for (std::size_t i = 1; i < std::size(order); ++i) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
            QCOMPARE(w->objectName(), QString::fromUtf8(order[i]));
        }
        // Each field's accessible name equals its caption text, both taken from the same table
        // entry.
        for (const SingleTaskField& f : kSingleTaskFields) {
            QCOMPARE(run.Control<QLineEdit>(f.edit)->accessibleName(), QString::fromUtf8(f.text));
            QCOMPARE(run.Control<QLabel>(f.caption)->text(), QString::fromUtf8(f.text));
        }
        QCOMPARE(run.Control<QWidget>("txtTaskName")->accessibleName(), QStringLiteral("タスク名"));
        QCOMPARE(run.Control<QWidget>("cmbCouple")->accessibleName(),
                 QStringLiteral("結合タイプC"));
        QCOMPARE(run.Control<QWidget>("cmbSC")->accessibleName(), QStringLiteral("特別制御SC"));
    }

    void focusSelectsTheWholeText()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        auto* lmax = run.Control<QLineEdit>("txtLmax");
        run.Control<QLineEdit>("txtLav")->setFocus();
        // Tabbing into Lmax selects its whole default "10".
        QTest::keyClick(&run.Single(), Qt::Key_Tab);
        QVERIFY(lmax->hasFocus());
        QCOMPARE(lmax->selectedText(), QStringLiteral("10"));
        auto* h1 = run.Control<QLineEdit>("txtHdist1");
        QTest::mouseClick(h1, Qt::LeftButton, {}, QPoint(3, 5));
        // A mouse click also selects the whole text. QTRY retries because the selection may come
        // after the click has been delivered.
        QTRY_COMPARE(h1->selectedText(), QStringLiteral("20"));
        // Typing replaces the value, and starts nothing by itself.
        run.Result().ShowText("marker");
        // The typed text replaces the selected 20. The stored H1 and the marker both stay, so
        // typing alone calculates nothing.
        QTest::keyClicks(h1, "30");
        QCOMPARE(h1->text(), QStringLiteral("30"));
        QCOMPARE(Slot(run, 1).H1, 20.0f);
        QCOMPARE(run.Result().Text(), QStringLiteral("marker"));
    }
};

// QTEST_MAIN builds the application and runs the slots in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SingleTaskWindowTest)
#include "single_task_window_test.moc"
