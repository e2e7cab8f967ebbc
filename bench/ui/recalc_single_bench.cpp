// One RecalcSingle of the single-task window: fields read, task analysed, eight labels and
// three charts updated, the report written into the result window. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "application_setup.h"
#include "frm_main.h"
#include "kaz_session.h"

namespace {

void BM_RecalcSingle(benchmark::State& state)
{
    QTemporaryDir dir;
    kaz::SessionOptions options;
    options.appDir = dir.path().toStdString() + "/";
    options.settingsPath = options.appDir + "KAZ.ini";
    kaz::KazSession session(options);
    session.Start();
    auto* lav = session.Main().findChild<QLineEdit*>("txtLav");
    int i = 0;
    for (auto _ : state) {
        // A different value each time, so every label, bar and report line changes.
        state.PauseTiming();
        lav->setText(QString::number(1 + (i++ % 40)));
        state.ResumeTiming();
        session.Main().RecalcSingle();
    }
}
BENCHMARK(BM_RecalcSingle)->Unit(benchmark::kMicrosecond);

}  // namespace
