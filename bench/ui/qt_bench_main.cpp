// Shared main() of the window benchmarks: a QApplication around Google Benchmark.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "root/application_setup.h"

int main(int argc, char** argv)
{
    // Windows are needed but not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kaz::PrepareApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
