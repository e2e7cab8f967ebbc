// Speed of kaz-report --summary: one process reading and analysing a thousand task files.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/table_command.h"
#include "engine/analysis.h"
#include "files/task_file.h"

namespace {

namespace fs = std::filesystem;

// A thousand different files of five valid tasks (every tenth file has ten), written once
// into a private directory that is removed at exit.
class TaskFiles {
public:
    // Files are named job0.kaz to job<count-1>.kaz, each holding a different table.
    explicit TaskFiles(int count)
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern needs writable storage;
        // the process aborts if no directory can be made.
        std::string pattern = (fs::temp_directory_path() / "kaz-summary-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_dir = pattern;
        for (int n = 0; n < count; ++n) {
            const std::string path =
                (fs::path(m_dir) / ("job" + std::to_string(n) + ".kaz")).string();
            std::ofstream(path, std::ios::binary) << kaz::WriteTaskFile(Table(n));
            m_paths.push_back(path);
        }
    }
    // Removes the directory and every file in it.
    ~TaskFiles() { fs::remove_all(m_dir); }
    const std::vector<std::string>& paths() const { return m_paths; }

private:
    static kaz::TaskTable Table(int n)
    {
        kaz::TaskTable table;
        kaz::InitTaskTable(table);
        table.comment = "作業場 " + std::to_string(n);
        // Files 0, 10, 20 and so on hold ten tasks; the rest hold five.
        table.taskCount = static_cast<std::int16_t>(n % 10 == 0 ? 10 : 5);
        for (int t = 1; t <= table.taskCount; ++t) {
            kaz::TaskRecord& r = table.task(t);
            r = kaz::DefaultTask();
            r.name = "作業" + std::to_string(t);
            // Lav cycles through 3 to 11 kg as n + t goes round modulo 9, so neighbouring files
            // differ.
            r.Lav = 3.0f + static_cast<float>((n + t) % 9);
            // H1 stays within 20 to 49 cm; for example n = 4, t = 2 gives 20 + 10 = 30.
            r.H1 = 20.0f + static_cast<float>((3 * t + n) % 30);
            // F grows with the task number: 0.3 for task 1, 0.7 for task 5, 1.2 for task 10.
            r.F = 0.2f + 0.1f * static_cast<float>(t);
            r.LD = 1;
            r.SC = static_cast<std::int16_t>(1 + t % 2);
        }
        return table;
    }

    std::string m_dir;
    std::vector<std::string> m_paths;
};

void BM_Summary1000Files(benchmark::State& state)
{
    // Static, so the thousand files are written once for all runs of the benchmark and removed
    // when the program exits.
    static const TaskFiles files(1000);
    std::string csv;
    std::ostringstream err;
    for (auto _ : state) {
        // The same output string is refilled on each iteration; a false result means some file
        // could not be read, and the run is marked as failed.
        const bool allRead = kaz::SummaryCsv(files.paths(), csv, err);
        benchmark::DoNotOptimize(csv.data());
        if (!allRead)
            state.SkipWithError("every generated file must be read");
    }
    // Reports how many files one iteration reads.
    state.counters["files"] = static_cast<double>(files.paths().size());
}
BENCHMARK(BM_Summary1000Files)->Unit(benchmark::kMillisecond);

}  // namespace
