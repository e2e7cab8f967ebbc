// The multi-task window: its face, the grid and its events, and the composite results.

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "layout/twips.h"
#include "multi_task_support.h"
#include "report/display_model.h"
#include "text/number_text.h"
#include "widgets/chart_view.h"
#include "widgets/header_caption.h"
#include "widgets/up_down.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// Turns the std::string from the text helpers (FieldNumberText, LabelText) into a QString, read as
// UTF-8, so it can be compared with widget text.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Task 2 of the worked two-task example: every multiplier 1 but FM.
const QStringList kShelving{"10", "12", "25", "75", "25", "75", "0", "0", "2", "8"};

// The colour painted at `at` in the widget's own coordinates.
QColor PixelOf(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }

}  // namespace

// Each test slot builds and starts its own TestRun, so no window state carries from one test to
// the next. initTestCase runs once, before the first of them. Qt Test calls each `_data` slot
// first and then runs its same-named test once per data row.
class MultiTaskWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    // Checks the window against its drawn design. Controls of fixed size must sit exactly at their
    // place, captions sized to their text must keep their top-left corner, and value labels only
    // need to cover their place. Controls may touch but not overlap, and headers may grow only
    // within bounds.
    void controlsStandAtTheirPlaces()
    {
        TestRun run;
        run.Start();
        // 726 x 451 pixels is the design size. The resize test divides by the same 726 to get its
        // scale factor.
        QCOMPARE(run.Multi().size(), QSize(726, 451));
        // Places as the window was drawn, in twips; a value label may grow around its place
        // to hold its widest text, a caption sized to its text keeps its corner.
        struct Spot {
            const char* name;
            int left, top, width, height;
        };
        // Names with "(n)" are element n of a control array, found by object name as MLControl
        // looks them up.
        const Spot spots[] = {
            {"txtFileComment", 720, 120, 7575, 270}, {"cmdSave", 8640, 60, 615, 375},
            {"cmdLoad", 9480, 60, 615, 375},         {"chkUse(2)", 750, 1950, 255, 255},
            {"txtLav(1)", 1080, 1440, 615, 270},     {"udLav(5)", 1680, 3360, 240, 375},
            {"txtVdist2(3)", 5280, 2400, 615, 270},  {"udVdist2(3)", 5880, 2400, 240, 375},
            {"txtAsym1(4)", 6120, 2880, 495, 270},   {"udAsym2(4)", 7320, 2880, 240, 375},
            {"txtLD(2)", 8400, 1920, 615, 270},      {"udLD(2)", 9000, 1920, 240, 375},
            {"cmbCouple(4)", 9240, 2880, 735, 300},  {"cmbSC(5)", 9960, 3360, 735, 300},
            {"lblHM(1)", 1320, 4200, 495, 255},      {"lblCM(7)", 3720, 5640, 495, 255},
            {"lblSTRWL(10)", 4320, 6360, 615, 255},  {"lblSTLI(4)", 4920, 4920, 615, 255},
            {"lblTaskN1(2)", 5520, 4440, 495, 255},  {"lblGSTLI(5)", 6720, 5220, 495, 255},
            {"lblGCLI", 6720, 5730, 495, 255},       {"picSTLI", 7320, 4200, 3375, 1335},
            {"picCLI", 7320, 5640, 3375, 375},       {"cmdCalc", 6480, 6240, 615, 375},
            {"cmdPrint", 8280, 6240, 615, 375},      {"cmdExit", 9960, 6240, 615, 375},
            {"capRow(5)", 300, 3435, 0, 0},          {"capComment", 120, 180, 0, 0},
            {"grpOrigin", 3240, 600, 0, 0},          {"capResRank", 5610, 3960, 0, 0},
        };
        // Each of the four edges is converted to pixels on its own, so the expected rectangle
        // carries the same rounding as the layout.
        for (const Spot& s : spots) {
            const QRect g = MLControl(run, s.name)->geometry();
            const QRect design(TwipsToPx(s.left), TwipsToPx(s.top), TwipsToPx(s.width),
                               TwipsToPx(s.height));
            // The "lbl" prefix is tested first, so a value label is always judged by containment,
            // whatever its listed width.
            if (QByteArray(s.name).startsWith("lbl"))
                QVERIFY2(g.contains(design), s.name);
            else if (s.width == 0)
                QVERIFY2(g.topLeft() == design.topLeft(), s.name);
            else
                QVERIFY2(g == design, s.name);
        }
        // Every control stands inside the window, and none covers another: neighbours
        // share at most a border line (the arrows and the field they step, the cells of the
        // result grid).
        const auto controls = run.Multi().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Counts ordered pairs, so each pair of touching controls adds 2. Only "more than none" is
        // checked.
        int overlaps = 0;
        for (const QWidget* a : controls) {
            // Hidden children and child windows are left out: a hidden widget's geometry need not
            // lie in the window, and a window has its own coordinates.
            if (a->isWindow() || a->isHidden())
                continue;
            QVERIFY2(run.Multi().rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (const QWidget* b : controls) {
                if (b == a || b->isWindow() || b->isHidden())
                    continue;
                // QRect's & is empty for rectangles that only abut. At 15 twips to a pixel,
                // txtVdist2(3) covers pixel columns 352 to 392 and udVdist2(3) starts at 392. They
                // share one column, which this check allows.
                const QRect both = a->geometry() & b->geometry();
                if (both.isEmpty())
                    continue;
                // A shared line one pixel thick is a border. Anything thicker fails, with both
                // names in the message.
                QVERIFY2(
                    both.width() == 1 || both.height() == 1,
                    qPrintable(a->objectName() + QStringLiteral(" covers ") + b->objectName()));
                ++overlaps;
            }
        }
        // Without this a layout with small gaps everywhere would pass the overlap check, though
        // the grid is meant to share its borders.
        QVERIFY(overlaps > 0);  // borders are shared, not merely near
        // A header may grow to show its lines: down as far as they need, sideways by a
        // tenth at most.
        for (const PlacedControl& p : run.Multi().Controls().places) {
            const auto* h = qobject_cast<const HeaderCaption*>(p.widget);
            if (!h)
                continue;
            const QRect g = h->geometry();
            // The header's design size in pixels, against which its growth is bounded.
            const QSize design(TwipsToPx(p.place.width), TwipsToPx(p.place.height));
            const QByteArray name = h->objectName().toUtf8();
            QCOMPARE(g.topLeft(), QPoint(TwipsToPx(p.place.left), TwipsToPx(p.place.top)));
            // Integer arithmetic: a 41-pixel design width allows 41 to 45 pixels (451 / 10
            // truncates to 45).
            QVERIFY2(g.width() >= design.width() && g.width() <= design.width() * 11 / 10, name);
            // The height is exactly the larger of the design height and what the lines need at the
            // actual width. A header never shrinks below its place and never grows taller than its
            // lines require.
            QCOMPARE(g.height(), std::max(design.height(), h->LinesHeight(g.width())));
        }
        // The print and export buttons must be shown. They take part in the tab order checked
        // later.
        QVERIFY(MLControl(run, "cmdPrint")->isVisible());
        QVERIFY(MLControl(run, "cmdExp")->isVisible());
    }

    // Each row gives the header's object name, the caption it keeps as text, and the lines it
    // shows. The shown lines are not always the blank-separated words: "使用" appears as two single
    // characters, and "特別制御" as "特別" and "制御".
    void headersKeepTheirCaptionsAndShowThemOnSeparateLines_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");  // as shown
        QTest::newRow("task No.") << QByteArray("capTaskNo") << "タスク   No."
                                  << QStringList{"タスク", "No."};
        QTest::newRow("use") << QByteArray("capUse") << "使用" << QStringList{"使", "用"};
        QTest::newRow("Lav") << QByteArray("capLav") << "平均Lav" << QStringList{"平均", "Lav"};
        QTest::newRow("H1") << QByteArray("capHdist1") << "水平 位置H1"
                            << QStringList{"水平", "位置H1"};
        QTest::newRow("A1") << QByteArray("capAsym1") << "移動元    A1"
                            << QStringList{"移動元", "A1"};
        QTest::newRow("F") << QByteArray("capFreq") << "持上頻度      F        (回/分)"
                           << QStringList{"持上頻度", "F", "(回/分)"};
        QTest::newRow("LD") << QByteArray("capLD") << "作業時間     LD       (時間)"
                            << QStringList{"作業時間", "LD", "(時間)"};
        QTest::newRow("C") << QByteArray("capCouple") << "結合 タイプ    C"
                           << QStringList{"結合", "タイプ", "C"};
        QTest::newRow("SC") << QByteArray("capSC") << "特別制御  SC"
                            << QStringList{"特別", "制御", "SC"};
    }
    // Three views of the same header must agree: text() keeps the caption with all its blanks,
    // Lines() gives the chosen split, and laying out at the current width gives that same split.
    // So the design width is wide enough that no line wraps further.
    void headersKeepTheirCaptionsAndShowThemOnSeparateLines()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        TestRun run;
        run.Start();
        auto* h = MLControl<HeaderCaption>(run, name.constData());
        QCOMPARE(h->text(), caption);
        QCOMPARE(h->Lines(), lines);
        // If the width were too narrow, LaidOutLines would return more lines than Lines().
        QCOMPARE(h->LaidOutLines(h->width()), lines);
        // All of them fit the box in the window's own font.
        QCOMPARE(h->PaintFont(), h->font());
    }

    // Samples the painted face: each point must be in the window's text colour, and the point 3
    // pixels down and right must not be. So the match comes from a thin drawn line, not from a
    // block of that colour.
    void gridLinesArePainted()
    {
        TestRun run;
        run.Start();
        // One grab serves all the samples, so every point is read from the same paint.
        const QImage face = run.Multi().grab().toImage();
        const QColor line = run.Multi().palette().color(QPalette::WindowText);
        // Between the controls: on a line, and just beside it.
        const QPoint onLines[] = {
            {TwipsToPx(600), TwipsToPx(2000)},    // left edge of the use column
            {TwipsToPx(300), TwipsToPx(1860)},    // under row 1
            {TwipsToPx(1500), TwipsToPx(840)},    // under the group headers
            {TwipsToPx(480), TwipsToPx(6600)},    // foot of the result table
            {TwipsToPx(1000), TwipsToPx(4440)}};  // between origin and destination
        for (const QPoint p : onLines) {
            QCOMPARE(face.pixelColor(p), line);
            QVERIFY(face.pixelColor(p + QPoint(3, 3)) != line);
        }
    }

    // Each height keeps the 726:451 ratio, rounded. 908 / 726 x 451 = 564.06 gives 564; 1089 / 726
    // x 451 = 676.5 gives 677; 545 / 726 x 451 = 338.6 gives 339.
    void resizingScalesTheGridAndItsLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("a quarter wider") << 908 << 564;
        QTest::newRow("half as wide again") << 1089 << 677;
        QTest::newRow("a quarter narrower") << 545 << 339;
    }
    // The window is resized to the data width with a height of 300, which breaks the ratio. The
    // window must correct the height from the width and scale everything by the same factor.
    void resizingScalesTheGridAndItsLines()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        TestRun run;
        run.Start();
        // Waits for start-up to settle on frmMain before anything is measured.
        QTRY_VERIFY(run.Single().isActiveWindow());
        // The header lines at design size are recorded first. findChildren is called again later,
        // and the check pairs the two lists by index.
        std::vector<QStringList> designLines;
        for (auto* h : run.Multi().findChildren<HeaderCaption*>())
            designLines.push_back(h->Lines());
        // Action: wider, with a height that does not fit.
        run.Multi().resize(width, 300);
        // Expected: the height follows the width; controls, fonts and lines scale with it.
        QTRY_COMPARE(run.Multi().size(), QSize(width, height));
        // Scale factor f; for example 1089 / 726 = 1.5.
        const double f = width / 726.0;
        const auto headers = run.Multi().findChildren<HeaderCaption*>();
        auto* lav = MLArray(run, "txtLav", 3);
        // QTRY_VERIFY retries, because the layout may be applied after the resize event has been
        // processed. Positions allow 1 pixel of error and sizes 1.5, since a size is the
        // difference of two rounded edges.
        QTRY_VERIFY(std::abs(lav->x() - TwipsToPx(1080) * f) <= 1.0);
        QVERIFY(std::abs(lav->y() - TwipsToPx(2400) * f) <= 1.0);
        QVERIFY(std::abs(lav->width() - TwipsToPx(615) * f) <= 1.5);
        // The grid fields use 9 points at design size, scaled by f: 13.5 points at 1.5.
        QVERIFY(std::abs(lav->font().pointSizeF() - 9 * f) < 0.1);
        auto* pic = MLControl(run, "picSTLI");
        QVERIFY(std::abs(pic->height() - TwipsToPx(1335) * f) <= 1.5);
        // Every header keeps its lines, in a font that fits its box and is near the others'.
        for (std::size_t i = 0; i < designLines.size(); ++i) {
            const HeaderCaption* h = headers[qsizetype(i)];
            QCOMPARE(h->Lines(), designLines[i]);
            const QFont font = h->PaintFont();
            const QFontMetricsF fm(font);
            // The lines stacked at the font's line spacing must fit the header's height, and each
            // line's advance must fit its width. Half a pixel is allowed for rounding.
            QVERIFY2(h->Lines().size() * fm.lineSpacing() <= h->height() + 0.5,
                     qPrintable(h->objectName()));
            for (const QString& line : h->Lines())
                QVERIFY2(fm.horizontalAdvance(line) <= h->width() + 0.5, qPrintable(line));
            // A header may use a smaller font than the others to fit its box, but never below 85%
            // of the scaled 9 points: 11.475 points at f = 1.5.
            QVERIFY2(font.pointSizeF() >= 9 * f * 0.85, qPrintable(h->objectName()));
        }
        const QImage face = run.Multi().grab().toImage();
        const QColor line = run.Multi().palette().color(QPalette::WindowText);
        // The left edge of the use column at twips (600, 2000), scaled by f, must still be painted
        // in line colour, so the grid lines move with the controls.
        QCOMPARE(face.pixelColor(qRound(600 / 15.0 * f), qRound(2000 / 15.0 * f)), line);
    }

    // Checks the fresh window: the grid, the result labels and the charts after the first
    // automatic calculation.
    void startUpState()
    {
        TestRun run;
        run.Start();
        // QTRY_COMPARE waits for the first result to reach the window, then for the
        // automatic-calculation timer to stop, so every read below sees settled values.
        QTRY_COMPARE(MLLabel(run, "lblHM", 1), QStringLiteral(" 1.00"));
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        // The grid: task 1 the default task, tasks 2 to 5 cleared.
        QCOMPARE(RowTexts(run, 1),
                 (QStringList{"5", "10", "20", "50", "40", "100", "0", "0", "1", "8"}));
        // Every row starts ticked with coupling "良好" and SC "あり". Rows 2 to kGridRows hold ten
        // empty fields.
        for (int i = 1; i <= kGridRows; ++i) {
            QVERIFY(MLArray<QCheckBox>(run, "chkUse", i)->isChecked());
            QCOMPARE(MLArray<QComboBox>(run, "cmbCouple", i)->currentText(),
                     QStringLiteral("良好"));
            QCOMPARE(MLArray<QComboBox>(run, "cmbSC", i)->currentText(), QStringLiteral("あり"));
            if (i > 1)
                QCOMPARE(RowTexts(run, i), QStringList(10, QString()));
        }
        QCOMPARE(MLControl<QLineEdit>(run, "txtFileComment")->text(), QString());
        // The results.
        QCOMPARE(MLLabel(run, "lblHM", 2), QStringLiteral(" 0.63"));
        QCOMPARE(MLLabel(run, "lblSTRWL", 1), QStringLiteral(" 14.60"));
        QCOMPARE(MLLabel(run, "lblSTRWL", 2), QStringLiteral(" 9.13"));
        QCOMPARE(MLLabel(run, "lblSTLI", 1), QStringLiteral(" 0.34"));
        QCOMPARE(MLLabel(run, "lblSTLI", 2), QStringLiteral(" 0.55"));
        QCOMPARE(MLLabel(run, "lblTaskN1", 2), QStringLiteral("   1"));
        QCOMPARE(MLLabel(run, "lblTaskN1", 1), QString());
        // Result rows 3 and up are blank in every result column.
        for (int k = 3; k <= kResultRows; ++k)
            for (const ResultColumn& column : kResultColumns)
                QVERIFY2(MLLabel(run, column.name, k).isEmpty(), column.name);
        QCOMPARE(MLLabel(run, "lblGSTLI", 1), QStringLiteral(" 0.55"));
        for (int t = 2; t <= kGridRows; ++t)
            QCOMPARE(MLLabel(run, "lblGSTLI", t), QString());
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), QString());
        // The charts: two bars in the top band; the CLI chart shows its grid only.
        const ChartModel& stli = MLControl<ChartView>(run, "picSTLI")->Model();
        QCOMPARE(stli.bars.size(), std::size_t(2));
        QCOMPARE(qRound(stli.bars[0].right * 1000), 342);
        QCOMPARE(stli.bars[0].tone, BarTone::Other);
        QCOMPARE(qRound(stli.bars[1].right * 1000), 548);
        QCOMPARE(stli.bars[1].tone, BarTone::Governing);
        // The governing bar's lower edge is 0.9, as a fraction of its band.
        QCOMPARE(stli.bars[1].bottom, 0.9);
        auto* cli = MLControl<ChartView>(run, "picCLI");
        // With one task there is no CLI. The chart draws its three grid lines only, and a point a
        // third left of centre shows the white background.
        QVERIFY(cli->Model().bars.empty());
        QCOMPARE(cli->Model().grid.size(), std::size_t(3));
        QCOMPARE(PixelOf(cli, cli->contentsRect().center() - QPoint(cli->width() / 3, 0)),
                 QColor(Qt::white));
        // The single-task view is active: the result window keeps the single-task report.
        QCOMPARE(ShownText(run.Result()), DefaultTaskText());
    }

    // Works the two-task example through the grid. The task name is set in frmMain for task 2,
    // which is then made current again for task 1, so frmMain is not showing the edited row.
    void twoTaskExampleThroughTheGrid()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        // The name is edited in frmMain: to task 2, type it, back to task 1.
        auto* taskSpin = run.Control<UpDown>("udTaskN");
        taskSpin->StepUp();
        run.Control<QLineEdit>("txtTaskName")->setText(QStringLiteral("棚入れ"));
        taskSpin->StepDown();
        ActivateML(run);
        // Action: the values typed into row 2, then "なし" chosen in its SC list.
        TypeRow(run, 2, kShelving, 0, 0);
        MLArray<QComboBox>(run, "cmbSC", 2)->setCurrentIndex(1);
        // Expected
        QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), 2);
        // The result rows are reordered: task 1 is now named in row 3 and task 2 in row 2. Every
        // other row shows no task number.
        QCOMPARE(MLLabel(run, "lblTaskN1", 3), QStringLiteral("   1"));
        QCOMPARE(MLLabel(run, "lblTaskN1", 2), QStringLiteral("   2"));
        for (int k : {1, 4, 5, 6, 7, 8, 9, 10})
            QCOMPARE(MLLabel(run, "lblTaskN1", k), QString());
        QCOMPARE(MLLabel(run, "lblGSTLI", 2), QStringLiteral(" 0.67"));
        QCOMPARE(MLLabel(run, "lblFM", 3), QStringLiteral(" 0.65"));
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), QStringLiteral(" 0.89"));
        const auto& bars = MLControl<ChartView>(run, "picCLI")->Model().bars;
        QCOMPARE(bars.size(), std::size_t(1));
        // The CLI bar ends at 0.894869, compared as float. The label shows it rounded to " 0.89",
        // and the bar is toned acceptable.
        QCOMPARE(float(bars[0].right), 0.894869f);
        QCOMPARE(bars[0].tone, BarTone::Acceptable);
        // With two tasks the result window switches from the single-task report to the composite
        // one.
        QCOMPARE(ShownText(run.Result()),
                 QString::fromStdString(examples::Joined(examples::kTwoTaskReport)));
    }

    // Follows the verdict label beside the CLI. A CLI above 1 asks for improvement, but a task
    // whose value exceeds a limit makes the verdict urgent even while the CLI falls.
    void verdictBesideTheCliFollowsAnH1BeyondTheLimit()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        ActivateML(run);
        auto* verdict = MLControl<QLabel>(run, "lblVerdict");
        // Task 1 the default task, tasks 2 and 3 the shelving task (SC あり and なし), all of
        // 8 h. STLI 0.665033 twice and 0.547775; sums 2, 4, 5 with FM 0.65, 0.45, 0.35:
        // 0.665033 + 0.518726 x (1/0.45 - 1/0.65) + 0.821663 x (1/0.35 - 1/0.45)
        // = 0.665033 + 0.354684 + 0.521691 = 1.541408.
        TypeRow(run, 2, kShelving, 0, 0);
        // Row 3 is typed the same as row 2. The signalled SC change on row 3 is what triggers the
        // calculation.
        TypeRow(run, 3, kShelving, 0, 0);
        MLArray<QComboBox>(run, "cmbSC", 3)->setCurrentIndex(1);
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), QStringLiteral(" 1.54"));
        QCOMPARE(verdict->text(), QStringLiteral("判定: 改善が必要"));
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("amber"));
        // No task is excluded, so the verdict has no tooltip.
        QCOMPARE(verdict->toolTip(), QString());
        const QColor amber = verdict->palette().color(QPalette::WindowText);

        // H1 of task 3 to 70 cm: HM 0, the task drops out and the CLI falls to the worked
        // example's 0.894869, yet the job is judged worse, not better.
        MLArray<QLineEdit>(run, "txtHdist1", 3)->setText(QStringLiteral("70"));
        // setText alone does not recalculate here; 計算 (cmdCalc) applies the edit.
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), QStringLiteral(" 0.89"));
        QCOMPARE(verdict->text(),
                 QStringLiteral("⚠ 判定: 早急な改善が必要（限界を超えるタスクあり）"));
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("red"));
        const QColor red = verdict->palette().color(QPalette::WindowText);
        // Only a strong red is accepted, so the check does not depend on one exact colour value.
        QVERIFY(red.red() > 150 && red.green() < 60 && red.blue() < 60);
        QVERIFY(red != amber);
        // The tooltip names the excluded task and the reason, then the index the verdict rests on.
        QCOMPARE(verdict->toolTip(),
                 QStringLiteral("・No.3 は限界を超える値があるため、CLI に含めていません: H1 が "
                                "63 cm を超えているため HM = 0\n・判定指数 = 0.89（CLI）"));
        // The longer urgent text must still be shown and stay inside the window.
        QVERIFY(verdict->isVisible());
        QVERIFY(run.Multi().rect().contains(verdict->geometry()));

        // Back within the limits: the job is judged by its CLI again.
        MLArray<QLineEdit>(run, "txtHdist1", 3)->setText(QStringLiteral("25"));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(verdict->text(), QStringLiteral("判定: 改善が必要"));
        QCOMPARE(verdict->palette().color(QPalette::WindowText), amber);
    }

    // Each row types text into one field of row 2 and gives the stored number. A leading number is
    // kept and anything after it is ignored. Letters alone give 0, while empty text, blanks only,
    // a negative number or a value above the field's limit are stored as kMissing.
    void gridFieldsGiveTheirLeadingNumber_data()
    {
        QTest::addColumn<int>("column");  // index into kMultiColumns
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("stored");
        QTest::newRow("unit after the number") << 0 << "12kg" << 12.0f;
        QTest::newRow("letters only") << 1 << "kg" << 0.0f;
        QTest::newRow("empty") << 2 << "" << kMissing;
        QTest::newRow("blanks only") << 3 << "   " << kMissing;
        QTest::newRow("surrounded by blanks") << 4 << " 7 " << 7.0f;
        QTest::newRow("Lav above 100") << 0 << "100.5" << kMissing;
        QTest::newRow("LD at its maximum") << 9 << "8" << 8.0f;
        QTest::newRow("LD above") << 9 << "8.5" << kMissing;
        QTest::newRow("F fraction and unit") << 8 << ".5回" << 0.5f;
        QTest::newRow("negative") << 6 << "-1" << kMissing;
    }
    // After the calculation, reads the stored record of task 2 and compares the tested field. The
    // other fields keep kShelving's values, and the comment is stored trimmed of its outer blanks.
    void gridFieldsGiveTheirLeadingNumber()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(float, stored);
        TestRun run;
        run.Start();
        // SC list position 1 is stored as SC 2, as checked below.
        TypeRow(run, 2, kShelving, 0, 1);
        MLArray<QLineEdit>(run, kMultiColumns[std::size_t(column)].edit, 2)->setText(text);
        MLControl<QLineEdit>(run, "txtFileComment")->setText(QStringLiteral("  朝の作業 "));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        const TaskRecord& r = run.EngineState().table.task(2);
        QCOMPARE(MeasureValue(r, kMultiColumns[std::size_t(column)].measure), stored);
        // Lmax is either the field under test (column 1) or kShelving's 12.
        QCOMPARE(r.Lmax, column == 1 ? stored : 12.0f);  // the other fields as typed
        QCOMPARE(r.SC, std::int16_t(2));
        QCOMPARE(run.EngineState().table.comment, std::string("朝の作業"));
        // The text stays until the grid is next filled from the table.
        QCOMPARE(MLArray<QLineEdit>(run, kMultiColumns[std::size_t(column)].edit, 2)->text(), text);
        run.Multi().ShowFields(run.EngineState().table);
        QCOMPARE(MLArray<QLineEdit>(run, kMultiColumns[std::size_t(column)].edit, 2)->text(),
                 Q(FieldNumberText(stored)));
    }

    // Each row clicks an arrow once. An arrow may show a value that is stored as missing (Lav 100
    // to 101, above Lav's limit of 100). At the end of an arrow's range nothing changes. LD 7.5 up
    // shows 8, not 8.5. An empty field steps up to 1, and letters step down to 0.
    void spinStepsInTheGrid_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("after");
        QTest::addColumn<float>("stored");
        QTest::newRow("Lav 100 up: shown, stored missing") << 0 << "100" << 1 << "101" << kMissing;
        QTest::newRow("Lav at the spin's end") << 0 << "200" << 1 << "200" << 0.0f;
        QTest::newRow("Lmax at its end") << 1 << "100" << 1 << "100" << 0.0f;
        QTest::newRow("V1 at its end") << 3 << "300" << 1 << "300" << 0.0f;
        QTest::newRow("LD fraction up") << 9 << "7.5" << 1 << "8" << 8.0f;
        QTest::newRow("F empty up") << 8 << "" << 1 << "1" << 1.0f;
        QTest::newRow("A2 letters down") << 7 << "abc" << -1 << "0" << 0.0f;
        QTest::newRow("H2 down") << 4 << "30" << -1 << "29" << 29.0f;
    }
    // A real click on an arrow of row 3, with the focus placed in the comment box and a marker put
    // in the result window. This shows whether a recalculation happened and whether the click
    // moved the focus.
    void spinStepsInTheGrid()
    {
        QFETCH(int, column);
        QFETCH(QString, before);
        QFETCH(int, direction);
        QFETCH(QString, after);
        QFETCH(float, stored);
        TestRun run;
        run.Start();
        ActivateML(run);
        const MultiColumn& c = kMultiColumns[std::size_t(column)];
        auto* field = MLArray<QLineEdit>(run, c.edit, 3);
        auto* spin = MLArray<UpDown>(run, c.spin, 3);
        auto* comment = MLControl<QLineEdit>(run, "txtFileComment");
        comment->setFocus();
        field->setText(before);
        run.Result().ShowText("marker");
        // Action: a real click on the arrow of row 3.
        QTest::mouseClick(direction > 0 ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        // Expected
        QCOMPARE(field->text(), after);
        QVERIFY(comment->hasFocus());  // the focus stays where it was
        // When the arrow is at its end, the marker survives, so nothing was recalculated. The
        // edited row stays at 1, its value after start-up.
        if (after == before) {
            QCOMPARE(run.Result().Text(), QStringLiteral("marker"));  // no step, no recalculation
            QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), 1);
            return;
        }
        // A real step stores the value for task 3 and shows the composite report. frmMain's task
        // is 1, so its refresh timer is not started.
        QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), 3);
        QCOMPARE(MeasureValue(run.EngineState().table.task(3), c.measure), stored);
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        QVERIFY(!PresenterProbe::AutoActionTimer(run.Presenter())
                     ->isActive());  // task 3 is not frmMain's
        // At the next refill the field shows what the table holds: a missing Lav is empty.
        run.Control<UpDown>("udLav")->StepUp();  // an edit in frmMain refreshes the grid
        QTRY_COMPARE(field->text(), Q(FieldNumberText(stored)));
    }

    // Unticking use for task 2 drops it from the composite: the valid count goes from 2 to 1. The
    // row's values stay in the table and the grid, and with one valid task there is no CLI.
    void untickingAUseBox()
    {
        TestRun run;
        run.Start();
        TypeRow(run, 2, kShelving, 0, 1);
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(run.EngineState().composite.valid, std::int16_t(2));
        auto* use = MLArray<QCheckBox>(run, "chkUse", 2);
        // Action: a real click on the use box of row 2.
        QTest::mouseClick(use, Qt::LeftButton, {}, use->rect().center());
        // Expected: stored, recalculated, the row's values kept.
        QVERIFY(!use->isChecked());
        QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), 2);
        QCOMPARE(run.EngineState().table.task(2).use, std::int16_t(0));
        QCOMPARE(run.EngineState().table.task(2).Lav, 10.0f);
        QCOMPARE(RowTexts(run, 2), kShelving);
        QCOMPARE(run.EngineState().composite.valid, std::int16_t(1));
        QCOMPARE(MLLabel(run, "lblTaskN1", 3), QString());
        QCOMPARE(MLLabel(run, "lblTaskN1", 2), QStringLiteral("   1"));
        // Row 3 still shows an STLI, so the unticked task is still analysed, though it is left out
        // of the composite.
        QCOMPARE(MLLabel(run, "lblSTLI", 3), QStringLiteral(" 0.67"));  // still analysed
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), QString());
    }

    // Each row sets frmMain's current task, the grid row edited, and whether frmMain should be
    // refilled. A refill happens only when the edited row is frmMain's current task.
    void editsRefreshFrmMainOnlyForItsTask_data()
    {
        QTest::addColumn<bool>("calc");     // 計算 instead of a spin step
        QTest::addColumn<int>("current");   // frmMain's task
        QTest::addColumn<int>("row");       // the row edited
        QTest::addColumn<bool>("refresh");  // frmMain refilled
        QTest::newRow("spin in the current task's row") << false << 1 << 1 << true;
        QTest::newRow("spin in another row") << false << 1 << 3 << false;
        QTest::newRow("spin in row 3 while task 3 is current") << false << 3 << 3 << true;
        QTest::newRow("計算 with task 2 current") << true << 2 << 2 << true;
    }
    // Steps frmMain from task 1 to `current`, types Lmax 20 into the grid row, and types 77 into
    // frmMain's Lmax without calculating. Both actions then leave Lmax at 21: a typed 21 with 計算,
    // or one arrow step from 20.
    void editsRefreshFrmMainOnlyForItsTask()
    {
        QFETCH(bool, calc);
        QFETCH(int, current);
        QFETCH(int, row);
        QFETCH(bool, refresh);
        TestRun run;
        run.Start();
        for (int t = 1; t < current; ++t)
            run.Control<UpDown>("udTaskN")->StepUp();
        ActivateML(run);
        TypeRow(run, row, {"7", "20", "25", "75", "25", "75", "0", "0", "1", "1"}, 0, 0);
        // Typed in frmMain and not calculated; the grid's edit of the same field is later.
        auto* mainLmax = run.Control<QLineEdit>("txtLmax");
        mainLmax->selectAll();
        QTest::keyClicks(mainLmax, QStringLiteral("77"));
        // Action
        if (calc) {
            MLArray<QLineEdit>(run, "txtLmax", row)->setText(QStringLiteral("21"));
            MLControl<QPushButton>(run, "cmdCalc")->click();
        } else {
            QTest::mouseClick(MLArray<UpDown>(run, "udLmax", row)->UpButton(), Qt::LeftButton);
        }
        // Expected
        QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), row);
        QCOMPARE(run.EngineState().table.task(row).Lmax, 21.0f);
        // The auto-action timer is running only when frmMain's own task was edited.
        QCOMPARE(PresenterProbe::AutoActionTimer(run.Presenter())->isActive(), refresh);
        // When the edit belongs to another task, nothing is pending, the timers go idle, and the
        // uncalculated 77 in frmMain is kept.
        if (!refresh) {
            QCOMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
            QTRY_VERIFY(TimersIdle(run.Presenter()));
            QCOMPARE(mainLmax->text(), QStringLiteral("77"));
            return;
        }
        // frmMain's fields at once, its results one tick later, and no way back to frmML.
        QCOMPARE(mainLmax->text(), QStringLiteral("21"));
        QCOMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::RefreshSingle);
        QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QCOMPARE(run.Control<QLabel>("lblLI")->text(),
                 Q(LabelText(run.EngineState().results[std::size_t(row)].LI[0])));
        QCOMPARE(run.Control<QLabel>("lblLI")->text(), QStringLiteral(" 0.32"));
        QVERIFY(run.Presenter().Started());
        QVERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
    }

    // The reverse path: an arrow step in frmMain refills the grid one timer tick later. The grid's
    // typed Lmax is stored before that refill, so it is kept, while the typed Lav is replaced by
    // frmMain's newer value.
    void anEditInFrmMainRefreshesTheGridWithinOneTick()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        // Typed in the grid and not calculated: frmMain's spin step of the same field is the
        // later edit and wins; a value typed in another field is kept.
        auto* lav = MLArray<QLineEdit>(run, "txtLav", 1);
        lav->selectAll();
        QTest::keyClicks(lav, QStringLiteral("99"));
        auto* lmax = MLArray<QLineEdit>(run, "txtLmax", 1);
        lmax->selectAll();
        QTest::keyClicks(lmax, QStringLiteral("12"));
        // Action: a spin step of Lav in frmMain (5 to 6).
        QTest::mouseClick(run.Control<UpDown>("udLav")->UpButton(), Qt::LeftButton);
        // Expected: the grid follows within one tick; the single-task report stays.
        QVERIFY(PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        // Right after the click the automatic calculation is only scheduled, so the grid still
        // shows the typed 99.
        QCOMPARE(lav->text(), QStringLiteral("99"));
        QTRY_COMPARE(lav->text(), QStringLiteral("6"));
        QCOMPARE(lmax->text(), QStringLiteral("12"));
        // The typed grid value 12 reaches both the table and frmMain's Lmax field, not only the
        // grid.
        QCOMPARE(run.EngineState().table.task(1).Lmax, 12.0f);
        QCOMPARE(run.Control<QLineEdit>("txtLmax")->text(), QStringLiteral("12"));
        QCOMPARE(MLLabel(run, "lblSTLI", 2), QStringLiteral(" 0.66"));
        QCOMPARE(MLLabel(run, "lblGSTLI", 1), QStringLiteral(" 0.66"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 6.0f);
        QVERIFY(run.Result().Text().contains(QStringLiteral("荷物平均重量は6kg")));
        // The edit came from frmMain itself, so the auto-action timer is not started.
        QVERIFY(!PresenterProbe::AutoActionTimer(run.Presenter())->isActive());
    }

    // With every other multiplier 1, the CLI grows in proportion to Lav, and 23.1336 kg gives
    // exactly 1. Twice and 3.5 times that are 46.267 and 80.968, typed as 46.27 and 80.97. The
    // value 23.13 lies just under 1 but still shows " 1.00" and stays acceptable.
    void cliBarColourFollowsTheVerdictBands_data()
    {
        QTest::addColumn<QString>("lav");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("CLI exactly 1") << "23.1336"
                                       << " 1.00" << int(BarTone::Acceptable) << QColor(Qt::green);
        QTest::newRow("CLI just below 1")
            << "23.13"
            << " 1.00" << int(BarTone::Acceptable) << QColor(Qt::green);
        QTest::newRow("CLI 2") << "46.27"
                               << " 2.00" << int(BarTone::Improve) << QColor(255, 191, 0);
        QTest::newRow("CLI 3.5") << "80.97"
                                 << " 3.50" << int(BarTone::Urgent) << QColor(Qt::red);
    }
    void cliBarColourFollowsTheVerdictBands()
    {
        QFETCH(QString, lav);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QFETCH(QColor, colour);
        TestRun run;
        run.Start();
        // Two tasks with every multiplier 1; the second weighs nothing, so CLI = STLI of the first.
        TypeRow(run, 1, {lav, "90", "25", "75", "25", "75", "0", "0", ".2", "1"}, 0, 1);
        TypeRow(run, 2, {"0", "0", "25", "75", "25", "75", "0", "0", ".2", "1"}, 0, 1);
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(MLControl<QLabel>(run, "lblGCLI")->text(), label);
        auto* pic = MLControl<ChartView>(run, "picCLI");
        QCOMPARE(int(pic->Model().bars.at(0).tone), tone);
        const QRect area = pic->contentsRect();
        // An eighth of the way across lies inside the bar, so it shows the band colour. Four
        // pixels from the right edge is past the bar's end, so it shows the white background.
        QCOMPARE(PixelOf(pic, {area.left() + area.width() / 8, area.center().y()}), colour);
        QCOMPARE(PixelOf(pic, {area.right() - 4, area.center().y()}), QColor(Qt::white));
    }

    // Lav 90 in row 1 gives STLIs of 6.16 and 9.86. Both bars stop at 4.0 and keep their real
    // value as text in `beyond`.
    void liAboveFourStopsTheBarAtFour()
    {
        TestRun run;
        run.Start();
        MLArray<QLineEdit>(run, "txtLav", 1)->setText(QStringLiteral("90"));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(MLLabel(run, "lblSTLI", 1), QStringLiteral(" 6.16"));
        QCOMPARE(MLLabel(run, "lblSTLI", 2), QStringLiteral(" 9.86"));
        QCOMPARE(MLLabel(run, "lblGSTLI", 1), QStringLiteral(" 9.86"));
        auto* pic = MLControl<ChartView>(run, "picSTLI");
        const auto& bars = pic->Model().bars;
        QCOMPARE(bars.size(), std::size_t(2));
        QCOMPARE(bars[0].right, 4.0);
        QCOMPARE(bars[1].right, 4.0);
        QCOMPARE(bars[0].beyond, std::string("6.16"));
        QCOMPARE(bars[1].beyond, std::string("9.86"));
        // On the screen both bars run on past 3 and end in an arrow head at the right edge.
        const QRect area = pic->contentsRect();
        // The chart is split into five horizontal bands, and the two bars sit in the top one.
        const int bandHeight = area.height() / 5;
        // 13/16 of the width is 3.25 on a scale of 0 to 4, just past 3.
        const int pastThree = area.left() + area.width() * 13 / 16;
        // Points at 3/10 and 7/10 of the band's height hit the first bar (green) and the second
        // (blue). Two pixels from the right edge both bars show the black arrow head.
        QCOMPARE(PixelOf(pic, {pastThree, area.top() + bandHeight * 3 / 10}), QColor(Qt::green));
        QCOMPARE(PixelOf(pic, {pastThree, area.top() + bandHeight * 7 / 10}), QColor(Qt::blue));
        QCOMPARE(PixelOf(pic, {area.right() - 2, area.top() + bandHeight * 3 / 10}),
                 QColor(Qt::black));
        QCOMPARE(PixelOf(pic, {area.right() - 2, area.top() + bandHeight * 7 / 10}),
                 QColor(Qt::black));
    }

    // Checks the tab order: the comment box, then row by row the use box, the ten fields and the
    // two lists, then the buttons. Then it checks accessible names, and that entering a grid field
    // by Tab selects its text.
    void tabOrderAccessibleNamesAndSelectAll()
    {
        TestRun run;
        run.Start();
        QStringList order{"txtFileComment"};
        for (int i = 1; i <= kGridRows; ++i) {
            order << ArrayName("chkUse", i);
            for (const MultiColumn& c : kMultiColumns)
                order << ArrayName(c.edit, i);
            order << ArrayName("cmbCouple", i) << ArrayName("cmbSC", i);
        }
        order << "cmdCalc"
              << "cmdClear"
              << "cmdPrint"
              << "cmdExp"
              << "cmdExit"
              << "cmdSave"
              << "cmdLoad";
        QWidget* w = MLControl(run, "txtFileComment");
        for (qsizetype i = 1; i < order.size(); ++i) {
            // Walks the focus chain past widgets that take no tab focus or are hidden, such as
            // labels, charts and captions. At least one step is taken each time.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
            QCOMPARE(w->objectName(), order[i]);
        }
        // Screen readers hear each input's caption and row.
        QCOMPARE(MLControl(run, "txtFileComment")->accessibleName(), QStringLiteral("コメント"));
        // An accessible name is the header's caption, blanks kept, then a space and the row
        // number.
        QCOMPARE(MLArray(run, "txtHdist1", 4)->accessibleName(), QStringLiteral("水平 位置H1 4"));
        QCOMPARE(MLArray(run, "udFreq", 2)->accessibleName(),
                 QStringLiteral("持上頻度      F        (回/分) 2"));
        QCOMPARE(MLArray(run, "chkUse", 5)->accessibleName(), QStringLiteral("使用 5"));
        QCOMPARE(MLArray(run, "cmbSC", 1)->accessibleName(), QStringLiteral("特別制御  SC 1"));
        for (int i = 1; i <= kGridRows; ++i)
            for (const MultiColumn& c : kMultiColumns)
                QCOMPARE(MLArray(run, c.edit, i)->accessibleName(),
                         QString::fromUtf8(c.text) + ' ' + QString::number(i));
        // Entering a grid field selects its text; the comment box keeps the cursor.
        ActivateML(run);
        MLArray(run, "txtLav", 1)->setFocus();
        // The Tab from row 1's Lav lands in Lmax and selects its default "10".
        QTest::keyClick(&run.Multi(), Qt::Key_Tab);
        auto* lmax = MLArray<QLineEdit>(run, "txtLmax", 1);
        QVERIFY(lmax->hasFocus());
        QCOMPARE(lmax->selectedText(), QStringLiteral("10"));
        auto* comment = MLControl<QLineEdit>(run, "txtFileComment");
        comment->setText(QStringLiteral("朝"));
        // A mouse click into the comment box places the cursor without selecting its text.
        QTest::mouseClick(comment, Qt::LeftButton, {}, QPoint(3, 5));
        QTRY_VERIFY(comment->hasFocus());
        // Waiting for the timers to go idle lets any deferred select-all run, so an empty
        // selection really means none was made.
        QTRY_VERIFY(TimersIdle(run.Presenter()));  // the deferred select-all included
        QCOMPARE(comment->selectedText(), QString());
    }
};

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(MultiTaskWindowTest)
#include "multi_task_window_test.moc"
