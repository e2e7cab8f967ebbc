// The multi-task window's speed. One RecalcMulti with five valid tasks: grid read, composite
// analysis, result labels, both charts and the multi-task report (target: under 3 ms). And
// the road of one edit in frmMain to the refreshed grid: RecalcSingle, then the tick of
// tmAutoCalc called at once instead of 10 ms later (target: under 5 ms of work).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "application_setup.h"
#include "frm_main.h"
#include "frm_ml.h"
#include "kaz_session.h"

namespace {

// A started run whose five tasks are all valid and different.
struct FiveTaskRun {
    QTemporaryDir dir;
    std::unique_ptr<kaz::KazSession> session;

    FiveTaskRun()
    {
        kaz::SessionOptions options;
        options.appDir = dir.path().toStdString() + "/";
        options.settingsPath = options.appDir + "KAZ.ini";
        session = std::make_unique<kaz::KazSession>(options);
        session->Start();
        kaz::TaskTable& t = session->State().engine.table;
        for (int i = 1; i <= kaz::kShownTaskCount; ++i) {
            kaz::TaskRecord& r = t.task(i);
            r = kaz::DefaultTask();
            r.Lav = 3.0f * i;
            r.Lmax = 4.0f * i;
            r.F = 0.5f * i;
            r.LD = 2;
            r.SC = static_cast<std::int16_t>(1 + i % 2);
        }
        session->ML().WriteMultiForm();
    }
};

void BM_RecalcMulti(benchmark::State& state)
{
    FiveTaskRun run;
    kaz::KazState& s = run.session->State();
    s.ViewMode = 2;   // the multi-task report is written too
    s.EditedRow = 3;  // not frmMain's task: the grid's own work only
    auto* lav = run.session->ML().findChild<QLineEdit*>("txtLav(3)");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        run.session->ML().RecalcMulti();
    }
    if (s.engine.composite.valid != 5)
        state.SkipWithError("the five tasks are not all valid");
}
BENCHMARK(BM_RecalcMulti)->Unit(benchmark::kMicrosecond);

void BM_EditInFrmMainToRefreshedGrid(benchmark::State& state)
{
    FiveTaskRun run;
    kaz::KazState& s = run.session->State();
    s.ViewMode = 1;  // the user works in frmMain
    auto* lav = run.session->Main().findChild<QLineEdit*>("txtLav");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        run.session->Main().RecalcSingle();
        run.session->ML().AutoCalcTick();
    }
    if (s.engine.composite.valid != 5)
        state.SkipWithError("the five tasks are not all valid");
}
BENCHMARK(BM_EditInFrmMainToRefreshedGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
