// The multi-task window's speed. One grid edit with five valid tasks: grid read, composite
// analysis, result labels, both charts and the multi-task report (target: under 3 ms). And
// the road of one edit in the single-task window to the refreshed grid: its recalculation,
// then the tick of tmAutoCalc called at once instead of 10 ms later (target: under 5 ms of
// work).
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "files/disk.h"
#include "files/task_file.h"
#include "root/application_setup.h"
#include "root/kaz_session.h"
#include "session/analysis_presenter.h"
#include "windows/multi_task_window.h"
#include "windows/single_task_window.h"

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
        kaz::TaskTable t;
        kaz::InitTaskTable(t);
        for (int i = 1; i <= kaz::kShownTaskCount; ++i) {
            kaz::TaskRecord& r = t.task(i);
            r = kaz::DefaultTask();
            r.Lav = 3.0f * i;
            r.Lmax = 4.0f * i;
            r.F = 0.5f * i;
            r.LD = 2;
            r.SC = static_cast<std::int16_t>(1 + i % 2);
        }
        const std::string path = options.appDir + "five.kaz";
        if (kaz::WriteFileAtomically(path, kaz::WriteTaskFile(t)))
            session->Presenter().LoadPath(kaz::View::Multi, path);
    }
};

void BM_RecalcMulti(benchmark::State& state)
{
    FiveTaskRun run;
    kaz::AnalysisPresenter& p = run.session->Presenter();
    p.MultiWindowActivated();  // the multi-task report is written too
    auto* lav = run.session->Multi().findChild<QLineEdit*>("txtLav(3)");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        p.GridEdited(3);  // not the single-task window's task: the grid's own work only
    }
    if (p.EngineState().composite.valid != 5)
        state.SkipWithError("the five tasks are not all valid");
}
BENCHMARK(BM_RecalcMulti)->Unit(benchmark::kMicrosecond);

void BM_EditInFrmMainToRefreshedGrid(benchmark::State& state)
{
    FiveTaskRun run;
    kaz::AnalysisPresenter& p = run.session->Presenter();  // the single-task view, as started
    auto* lav = run.session->Single().findChild<QLineEdit*>("txtLav");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        p.SingleTaskEdited();
        p.AutoCalcTick();
    }
    if (p.EngineState().composite.valid != 5)
        state.SkipWithError("the five tasks are not all valid");
}
BENCHMARK(BM_EditInFrmMainToRefreshedGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
