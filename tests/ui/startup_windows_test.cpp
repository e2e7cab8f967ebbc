// Start-up, the interplay of the three windows, minimising, resizing and closing.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "files/cp932.h"
#include "files/disk.h"
#include "layout/twips.h"
#include "report/composite_report.h"
#include "widgets/up_down.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

class StartupWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test slot in this class, so the application is prepared a single time
    // for all of them.
    void initTestCase() { PrepareTestApplication(); }

    void startupWithSingleView()
    {
        // State: no "KAZ.ini".
        TestRun run;
        // Action
        run.Start();
        // Expected: frmMain in front at 0, 0; the others at their places; the single report.
        QTRY_VERIFY(run.Single().isActiveWindow());
        // Start-up with no settings file leaves the single-task view current.
        QCOMPARE(run.Presenter().CurrentView(), View::Single);
        QCOMPARE(run.Single().pos(), QPoint(0, 0));
        QCOMPARE(run.Multi().pos(), QPoint(TwipsToPx(500), TwipsToPx(500)));
        QCOMPARE(run.Result().pos(), QPoint(TwipsToPx(1000), TwipsToPx(1000)));
        QCOMPARE(ShownText(run.Result()), DefaultTaskText());
        // No pending action and an idle auto-action timer mean start-up left no deferred work
        // behind.
        QCOMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QVERIFY(!PresenterProbe::AutoActionTimer(run.Presenter())->isActive());
        QVERIFY(run.Presenter().Started());
        QCOMPARE(run.Single().windowTitle(),
                 QStringLiteral("NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96"));
        QCOMPARE(run.Multi().windowTitle(), QStringLiteral("複数タスク解析"));
        QCOMPARE(run.Result().windowTitle(), QStringLiteral("結果表示ウィンドウ"));
    }

    void startupWithMultiViewBringsFrmMLToTheFront()
    {
        // State: "KAZ.ini" asks for the multi-task window.
        TestRun run;
        // Written before Start so start-up reads it: the first line selects the multi-task window,
        // and the next two lines become DataDir and LastDataFile, as checked at the end of this
        // test.
        QVERIFY(WriteFileAtomically(run.SettingsFile(), " 2 \r\n/data\r\n/data/a.kaz\r\n"));
        // Action
        run.Start();
        // Expected: frmMain at 500, 500 first; about one tick later frmML in front, multi report.
        QCOMPARE(run.Single().pos(), QPoint(TwipsToPx(500), TwipsToPx(500)));
        // With the multi view requested, frmML takes 0, 0 and frmMain moves to the offset frmML
        // has in the single-view start.
        QCOMPARE(run.Multi().pos(), QPoint(0, 0));
        QCOMPARE(run.Result().pos(), QPoint(TwipsToPx(1000), TwipsToPx(1000)));
        // The switch to frmML comes a timer tick after start-up, so these checks poll with QTRY
        // rather than reading once.
        QTRY_VERIFY(run.Multi().isActiveWindow());
        QTRY_COMPARE(run.Presenter().CurrentView(), View::Multi);
        QTRY_VERIFY(run.Result().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        // The refresh of frmMain that follows must not take the view back.
        QTRY_VERIFY(TimersIdle(run.Presenter()));
        QCOMPARE(run.Presenter().CurrentView(), View::Multi);
        // The whole shown text must equal the composite report built from the engine state, not
        // just begin with its heading.
        QCOMPARE(ShownText(run.Result()),
                 QString::fromStdString(BuildCompositeReport(run.EngineState())));
        QCOMPARE(run.State().settings.DataDir, std::string("/data"));
        QCOMPARE(run.State().settings.LastDataFile, std::string("/data/a.kaz"));
    }

    void anEditInFrmMainRefreshesFrmMLWithinOneTick()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        // Start-up's own calculation timer must have finished, so the isActive check after the
        // spin step can only come from that step.
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        // Resetting composite to its default means that valid reading 1 later shows the analysis
        // really ran again.
        PresenterProbe::MutableEngine(run.Presenter()).composite = {};
        // Action: a spin step in frmMain.
        run.Control<UpDown>("udLav")->StepUp();
        // Expected: the grid's analysis is armed and runs; the report stays the single one.
        QVERIFY(PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QTRY_COMPARE(run.EngineState().composite.valid, std::int16_t(1));
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1】")));
        // One step up takes Lav from the default 5 kg to 6 kg, and the single report shows the new
        // value.
        QVERIFY(run.Result().Text().contains(QStringLiteral("荷物平均重量は6kg")));
    }

    void activatingFrmMLShowsTheMultiReportAndRefreshesFrmMainOnce()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        // Typed but never recalculated: the refill from the table keeps it, taken over first.
        auto* lav = run.Control<QLineEdit>("txtLav");
        lav->selectAll();
        // Selecting all and then typing replaces the field with 42 without any recalculation.
        QTest::keyClicks(lav, QStringLiteral("42"));
        run.Multi().activateWindow();
        QTRY_COMPARE(run.Presenter().CurrentView(), View::Multi);
        QCOMPARE(PresenterProbe::EditedRow(run.Presenter()), 1);
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        QCOMPARE(lav->text(), QStringLiteral("42"));
        // The typed 42 reaches task 1 in the table before frmML refills from it, so the field
        // still shows 42 afterwards.
        QCOMPARE(run.Presenter().EngineState().table.task(1).Lav, 42.0f);
        // Right after activation, the frmMain refresh is only scheduled; the next line waits for
        // the timer to run it.
        QCOMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::RefreshSingle);
        QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QVERIFY(run.Presenter().Started());
        // The refresh of frmMain does not arm the grid's timer again.
        QVERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        // Back to frmMain: its report again.
        run.Single().activateWindow();
        QTRY_COMPARE(run.Presenter().CurrentView(), View::Single);
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1】")));
        QVERIFY(run.Result().Text().contains(QStringLiteral("荷物平均重量は42kg")));
    }

    void minimisingEitherAnalysisWindowHidesTheOthers_data()
    {
        // Each row runs the test once; QFETCH reads the column back by name.
        QTest::addColumn<bool>("fromMain");
        QTest::newRow("frmMain") << true;
        QTest::newRow("frmML") << false;
    }
    void minimisingEitherAnalysisWindowHidesTheOthers()
    {
        QFETCH(bool, fromMain);
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        // The casts give both branches of the conditional the same QWidget* type, since Single and
        // Multi return different window types.
        QWidget* window = fromMain ? static_cast<QWidget*>(&run.Single()) : &run.Multi();
        QWidget* other = fromMain ? static_cast<QWidget*>(&run.Multi()) : &run.Single();
        // Action: minimise.
        window->showMinimized();
        // Expected: the other two hidden.
        QTRY_VERIFY(!run.Result().isVisible());
        QVERIFY(!other->isVisible());
        // Action: restore, after the results were wiped.
        run.Result().ShowText("x");
        PresenterProbe::MutableEngine(run.Presenter()).composite = {};
        window->showNormal();
        // Expected: all visible again, and recalculated (frmML's recalculation reaches the
        // result window through its refresh of frmMain, the single-task view being active).
        QTRY_VERIFY(run.Result().isVisible());
        QVERIFY(other->isVisible());
        QTRY_COMPARE(ShownText(run.Result()), DefaultTaskText());
        // Only the frmML case checks the composite, because that recalculation belongs to frmML.
        if (!fromMain)
            QCOMPARE(run.EngineState().composite.valid, std::int16_t(1));
    }

    void resizingKeepsProportionsWidthLeading_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<QSize>("requested");
        // frmMain's design width is 642, so 963 gives a scale factor of 1.5; the 642 row keeps the
        // width and asks for a taller window, which must snap back.
        QTest::newRow("frmMain wider") << true << QSize(963, 300);
        QTest::newRow("frmMain only taller") << true << QSize(642, 600);
        QTest::newRow("frmML wider") << false << QSize(1089, 200);
    }
    void resizingKeepsProportionsWidthLeading()
    {
        QFETCH(bool, main);
        QFETCH(QSize, requested);
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        QWidget* window = main ? static_cast<QWidget*>(&run.Single()) : &run.Multi();
        // Aspect is height over width from the design client size, so the expected height is
        // requested width times aspect.
        const double aspect = main ? double(kSingleClientHeight) / kSingleClientWidth
                                   : double(kMultiClientHeight) / kMultiClientWidth;
        // Read before resizing, so f below is the scale factor relative to the start-up size.
        const QSize design = window->size();
        window->resize(requested);
        // Expected: the width stays, the height follows it.
        QTRY_COMPARE(window->width(), requested.width());
        // One pixel of tolerance allows for rounding the derived height.
        QTRY_VERIFY(std::abs(window->height() - requested.width() * aspect) <= 1.0);
        if (!main)
            return;
        // The controls and their fonts followed in proportion.
        const double f = double(requested.width()) / design.width();
        auto* lav = run.Control<QLineEdit>("txtLav");
        // For the 963 row, f is 1.5: txtLav's x should be about TwipsToPx(3990) × 1.5, and its
        // font 9 × 1.5 = 13.5 pt.
        QTRY_VERIFY(std::abs(lav->x() - TwipsToPx(3990) * f) <= 1.0);
        // Widths get 1.5 px of tolerance because both edges are rounded separately.
        QVERIFY(std::abs(lav->width() - TwipsToPx(615) * f) <= 1.5);
        QVERIFY(std::abs(lav->font().pointSizeF() - 9 * f) < 0.1);
        auto* pic = run.Control<QWidget>("picM");
        QVERIFY(std::abs(pic->height() - TwipsToPx(2175) * f) <= 1.5);
    }

    void resizingTheResultWindowKeepsTheTextBoxFillingIt()
    {
        TestRun run;
        run.Start();
        // One size smaller and one larger than the start-up size.
        for (QSize s : {QSize(300, 120), QSize(900, 700)}) {
            run.Result().resize(s);
            // The text box must cover the whole result window from 0, 0, whichever way it was
            // resized.
            QTRY_COMPARE(run.Result().TextBox()->geometry(), QRect(QPoint(0, 0), s));
        }
    }

    void closingAnyWindowClosesAll_data()
    {
        QTest::addColumn<int>("which");
        // Values 0 to 2 index the windows array below; 3 presses the exit button instead.
        QTest::newRow("frmRst close box") << 0;
        QTest::newRow("frmML close box") << 1;
        QTest::newRow("frmMain close box") << 2;
        QTest::newRow("終了") << 3;
    }
    void closingAnyWindowClosesAll()
    {
        QFETCH(int, which);
        TestRun run;
        run.Start();
        // The order must match the data rows: result window, frmML, frmMain.
        QWidget* windows[] = {&run.Result(), &run.Multi(), &run.Single()};
        if (which == 3)
            run.Control<QPushButton>("cmdExit")->click();
        else
            windows[which]->close();
        // Every one of the three must be hidden, whichever one was closed.
        for (QWidget* w : windows)
            QVERIFY(!w->isVisible());
    }
};

// QTEST_MAIN supplies main to run each slot, and the moc include is needed because Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(StartupWindowsTest)
#include "startup_windows_test.moc"
