// One recalculation of the single-task window (計算): fields read into the presenter, task
// analysed, eight labels and three charts updated, the report written into the result window.
// Target: under 2 ms.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "root/application_setup.h"
#include "root/kaz_session.h"
#include "session/analysis_presenter.h"
#include "windows/single_task_window.h"

namespace {

void BM_RecalcSingle(benchmark::State& state)
{
    QTemporaryDir dir;
    kaz::SessionOptions options;
    options.appDir = dir.path().toStdString() + "/";
    options.settingsPath = options.appDir + "KAZ.ini";
    kaz::KazSession session(options);
    session.Start();
    auto* lav = session.Single().findChild<QLineEdit*>("txtLav");
    int i = 0;
    for (auto _ : state) {
        // A different value each time, so every label, bar and report line changes.
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        session.Presenter().SingleTaskEdited();
    }
}
BENCHMARK(BM_RecalcSingle)->Unit(benchmark::kMicrosecond);

}  // namespace
