// Start-up, the interplay of the three windows, minimising, resizing and closing.

#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "files/cp932.h"
#include "files/disk.h"
#include "report/composite_report.h"
#include "twips.h"
#include "up_down.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

class StartupWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void startupWithSingleView()
    {
        // State: no "KAZ.ini".
        TestRun run;
        // Action
        run.Start();
        // Expected: frmMain in front at 0, 0; the others at their places; the single report.
        QTRY_VERIFY(run.Main().isActiveWindow());
        QCOMPARE(run.State().ViewMode, 1);
        QCOMPARE(run.Main().pos(), QPoint(0, 0));
        QCOMPARE(run.ML().pos(), QPoint(TwipsToPx(500), TwipsToPx(500)));
        QCOMPARE(run.Rst().pos(), QPoint(TwipsToPx(1000), TwipsToPx(1000)));
        QCOMPARE(ShownText(run.Rst()), DefaultTaskText());
        QCOMPARE(run.State().PendingAction, 0);
        QVERIFY(!run.Main().AutoActionTimer()->isActive());
        QVERIFY(run.State().RecalcReady);
        QVERIFY(run.State().ListEventsEnabled);
        QCOMPARE(run.Main().windowTitle(), QStringLiteral("NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96"));
        QCOMPARE(run.ML().windowTitle(), QStringLiteral("複数タスク解析"));
        QCOMPARE(run.Rst().windowTitle(), QStringLiteral("結果表示ウィンドウ"));
    }

    void startupWithMultiViewBringsFrmMLToTheFront()
    {
        // State: "KAZ.ini" asks for the multi-task window.
        TestRun run;
        QVERIFY(WriteFileAtomically(run.SettingsFile(), " 2 \r\n/data\r\n/data/a.kaz\r\n"));
        // Action
        run.Start();
        // Expected: frmMain at 500, 500 first; about one tick later frmML in front, multi report.
        QCOMPARE(run.Main().pos(), QPoint(TwipsToPx(500), TwipsToPx(500)));
        QCOMPARE(run.ML().pos(), QPoint(0, 0));
        QCOMPARE(run.Rst().pos(), QPoint(TwipsToPx(1000), TwipsToPx(1000)));
        QTRY_VERIFY(run.ML().isActiveWindow());
        QTRY_COMPARE(run.State().ViewMode, 2);
        QTRY_VERIFY(run.Rst().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        QTest::qWait(50);  // the refresh of frmMain that follows must not take the view back
        QCOMPARE(run.State().ViewMode, 2);
        QCOMPARE(ShownText(run.Rst()), QString::fromStdString(BuildCompositeReport(run.State().engine)));
        QCOMPARE(run.State().settings.DataDir, std::string("/data"));
        QCOMPARE(run.State().settings.LastDataFile, std::string("/data/a.kaz"));
    }

    void anEditInFrmMainRefreshesFrmMLWithinOneTick()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Main().isActiveWindow());
        QTRY_VERIFY(!run.ML().AutoCalcTimer()->isActive());
        run.State().engine.composite = {};
        // Action: a spin step in frmMain.
        run.Control<UpDown>("udLav")->StepUp();
        // Expected: the grid's analysis is armed and runs; the report stays the single one.
        QVERIFY(run.ML().AutoCalcTimer()->isActive());
        QTRY_COMPARE(run.State().engine.composite.valid, std::int16_t(1));
        QVERIFY(run.Rst().Text().startsWith(QStringLiteral("【単一タスク解析：No.1】")));
        QVERIFY(run.Rst().Text().contains(QStringLiteral("荷物平均重量は6kg")));
    }

    void activatingFrmMLShowsTheMultiReportAndRefreshesFrmMainOnce()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Main().isActiveWindow());
        // Typed but never recalculated: the refill from the table replaces it.
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("42"));
        run.ML().activateWindow();
        QTRY_COMPARE(run.State().ViewMode, 2);
        QCOMPARE(run.State().EditedRow, 1);
        QVERIFY(run.Rst().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("5"));
        QCOMPARE(run.State().PendingAction, 2);
        QTRY_COMPARE(run.State().PendingAction, 0);
        QVERIFY(run.State().RecalcReady);
        // The refresh of frmMain does not arm the grid's timer again.
        QVERIFY(!run.ML().AutoCalcTimer()->isActive());
        QVERIFY(run.Rst().Text().startsWith(QStringLiteral("【複数タスク解析結果】")));
        // Back to frmMain: its report again.
        run.Main().activateWindow();
        QTRY_COMPARE(run.State().ViewMode, 1);
        QCOMPARE(ShownText(run.Rst()), DefaultTaskText());
    }

    void minimisingEitherAnalysisWindowHidesTheOthers_data()
    {
        QTest::addColumn<bool>("fromMain");
        QTest::newRow("frmMain") << true;
        QTest::newRow("frmML") << false;
    }
    void minimisingEitherAnalysisWindowHidesTheOthers()
    {
        QFETCH(bool, fromMain);
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Main().isActiveWindow());
        QWidget* window = fromMain ? static_cast<QWidget*>(&run.Main()) : &run.ML();
        QWidget* other = fromMain ? static_cast<QWidget*>(&run.ML()) : &run.Main();
        // Action: minimise.
        window->showMinimized();
        // Expected: the other two hidden.
        QTRY_VERIFY(!run.Rst().isVisible());
        QVERIFY(!other->isVisible());
        // Action: restore, after the results were wiped.
        run.Rst().ShowText("x");
        run.State().engine.composite = {};
        window->showNormal();
        // Expected: all visible again, and recalculated (frmML's recalculation reaches the
        // result window through its refresh of frmMain, the single-task view being active).
        QTRY_VERIFY(run.Rst().isVisible());
        QVERIFY(other->isVisible());
        QTRY_COMPARE(ShownText(run.Rst()), DefaultTaskText());
        if (!fromMain)
            QCOMPARE(run.State().engine.composite.valid, std::int16_t(1));
    }

    void resizingKeepsProportionsWidthLeading_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<QSize>("requested");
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
        QTRY_VERIFY(run.Main().isActiveWindow());
        QWidget* window = main ? static_cast<QWidget*>(&run.Main()) : &run.ML();
        const double aspect = main ? run.State().MainAspect : run.State().MultiAspect;
        const QSize design = window->size();
        window->resize(requested);
        // Expected: the width stays, the height follows it.
        QTRY_COMPARE(window->width(), requested.width());
        QTRY_VERIFY(std::abs(window->height() - requested.width() * aspect) <= 1.0);
        if (!main)
            return;
        // The controls and their fonts followed in proportion.
        const double f = double(requested.width()) / design.width();
        auto* lav = run.Control<QLineEdit>("txtLav");
        QTRY_VERIFY(std::abs(lav->x() - TwipsToPx(3990) * f) <= 1.0);
        QVERIFY(std::abs(lav->width() - TwipsToPx(615) * f) <= 1.5);
        QVERIFY(std::abs(lav->font().pointSizeF() - 9 * f) < 0.1);
        auto* pic = run.Control<QWidget>("picM");
        QVERIFY(std::abs(pic->height() - TwipsToPx(2175) * f) <= 1.5);
    }

    void resizingTheResultWindowKeepsTheTextBoxFillingIt()
    {
        TestRun run;
        run.Start();
        for (QSize s : {QSize(300, 120), QSize(900, 700)}) {
            run.Rst().resize(s);
            QTRY_COMPARE(run.Rst().TextBox()->geometry(), QRect(QPoint(0, 0), s));
        }
    }

    void closingAnyWindowClosesAll_data()
    {
        QTest::addColumn<int>("which");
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
        QWidget* windows[] = {&run.Rst(), &run.ML(), &run.Main()};
        if (which == 3)
            run.Control<QPushButton>("cmdExit")->click();
        else
            windows[which]->close();
        for (QWidget* w : windows)
            QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(StartupWindowsTest)
#include "startup_windows_test.moc"
