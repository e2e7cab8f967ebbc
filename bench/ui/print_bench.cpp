// Writing the printed assessment of a five-task job as a PDF file: the summary pages and
// five task sheets, layout pass and painting included (target: under 300 ms); and the
// comparison of two five-task jobs, before and after a change (target: under 300 ms).
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "print/assessment_document.h"

namespace {

kaz::PrintJob FiveTaskJob()
{
    kaz::PrintJob job;
    kaz::Engine& e = job.engine;
    kaz::InitFmTable(e.fm);
    kaz::InitTaskTable(e.table);
    e.table.comment = "倉庫の入出庫作業";
    for (int i = 1; i <= kaz::kShownTaskCount; ++i) {
        kaz::TaskRecord& r = e.table.task(i);
        r = kaz::DefaultTask();
        r.name = "作業" + std::to_string(i);
        r.Lav = 3.0f * i;
        r.Lmax = 4.0f * i;
        r.F = 0.5f * i;
        r.LD = 2;
        r.H1 = 20.0f + 5 * i;
        r.A2 = 15.0f * i;
        r.SC = static_cast<std::int16_t>(1 + i % 2);
    }
    kaz::AnalyseComposite(e);
    job.fileName = "five-tasks.kaz";
    job.date = QDate(2026, 12, 13);
    return job;
}

// Prints `job` to a PDF in a temporary folder on every iteration; counts its pages.
void PrintToPdf(benchmark::State& state, const kaz::PrintJob& job)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(path);
        kaz::PrintOutline outline;
        if (!kaz::PrintAssessment(writer, job, &outline))
            state.SkipWithError("PDF not written");
        pages = outline.pageCount;
    }
    state.counters["pages"] = pages;
}

void BM_PrintFiveTaskJobToPdf(benchmark::State& state) { PrintToPdf(state, FiveTaskJob()); }
BENCHMARK(BM_PrintFiveTaskJobToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PrintComparisonOfTwoFiveTaskJobsToPdf(benchmark::State& state)
{
    kaz::PrintJob job = FiveTaskJob();
    job.before = job.engine;
    job.beforeFileName = job.fileName;
    // After the change: lighter loads, closer and with less twisting in every task; one task
    // beyond the limits; assessment details filled in.
    kaz::Engine& after = job.engine;
    for (int i = 1; i <= kaz::kShownTaskCount; ++i) {
        kaz::TaskRecord& r = after.table.task(i);
        r.Lav *= 0.75f;
        r.H1 = 25;
        r.A2 = 0;
    }
    after.table.task(5).H2 = 70;
    after.table.details = {"第二工場", "出荷場", "田中", "山田", "2026年12月1日", "改善後の測定"};
    kaz::AnalyseComposite(after);
    job.fileName = "five-tasks-after.kaz";
    PrintToPdf(state, job);
}
BENCHMARK(BM_PrintComparisonOfTwoFiveTaskJobsToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
