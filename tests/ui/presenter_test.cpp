// The presenter's announcements for one edit: every window refreshed once, in a fixed
// order, and no recalculation bouncing back between the two analysis windows.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "multi_task_support.h"
#include "session/analysis_presenter.h"
#include "widgets/view_helpers.h"

using namespace kaz;
using namespace kaz::test;

namespace {

using Log = std::vector<std::string>;

// Notes every announcement of the presenter by name, in the order they come.
void Record(AnalysisPresenter& p, Log& log)
{
    const auto note = [&log](const char* name) { return [&log, name] { log.push_back(name); }; };
    using P = AnalysisPresenter;
    QObject::connect(&p, &P::taskFieldsChanged, &p, note("taskFields"));
    QObject::connect(&p, &P::gridFieldsChanged, &p, note("gridFields"));
    QObject::connect(&p, &P::taskAnalysed, &p, note("task"));
    QObject::connect(&p, &P::compositeAnalysed, &p, note("composite"));
    QObject::connect(&p, &P::reportChanged, &p, note("report"));
    QObject::connect(&p, &P::viewChanged, &p, note("view"));
}

}  // namespace

class PresenterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void anEditInTheSingleTaskWindowRefreshesEachWindowOnce()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        AnalysisPresenter& p = run.Presenter();
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(p)->isActive());
        Log log;
        Record(p, log);
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("12"));
        run.Control<QPushButton>("cmdCalc")->click();
        // The single-task window and its report at once, the grid on the next tick.
        QCOMPARE(log, (Log{"task", "report"}));
        QVERIFY(PresenterProbe::AutoCalcTimer(p)->isActive());
        QTRY_VERIFY(TimersIdle(p));
        QCOMPARE(log, (Log{"task", "report", "gridFields", "composite"}));
        QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 1)->text(), QStringLiteral("12"));
        QCOMPARE(p.EngineState().table.task(1).Lav, 12.0f);
    }

    void aGridEditOfTheShownTaskComesBackToTheSingleTaskWindowOnce()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        ActivateML(run);
        AnalysisPresenter& p = run.Presenter();
        Log log;
        Record(p, log);
        MLArray<QLineEdit>(run, "txtLav", 1)->setText(QStringLiteral("9"));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        // The grid and the multi-task report at once, then the single-task window's fields;
        // its analysis follows on the tick, without a report (the view is the grid's) and
        // without arming the grid's refresh again.
        QCOMPARE(log, (Log{"composite", "report", "taskFields"}));
        QCOMPARE(PresenterProbe::Pending(p), PendingAction::RefreshSingle);
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("9"));
        QTRY_VERIFY(TimersIdle(p));
        QCOMPARE(log, (Log{"composite", "report", "taskFields", "task"}));
        QCOMPARE(run.Control<QLabel>("lblLI")->text(),
                 Q(SingleTaskLabels(p.EngineState().results[1])[7]));
    }

    void activationSwitchesTheViewAndItsReport()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        AnalysisPresenter& p = run.Presenter();
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(p)->isActive());
        Log log;
        Record(p, log);
        run.Multi().activateWindow();
        QTRY_COMPARE(p.CurrentView(), View::Multi);
        QCOMPARE(log, (Log{"view", "composite", "report", "taskFields"}));
        QTRY_COMPARE(PresenterProbe::Pending(p), PendingAction::None);
        QCOMPARE(log.back(), std::string("task"));
        log.clear();
        run.Single().activateWindow();
        QTRY_COMPARE(p.CurrentView(), View::Single);
        QCOMPARE(log, (Log{"view", "task", "report"}));
    }
};

QTEST_MAIN(PresenterTest)
#include "presenter_test.moc"
