#include "report_command.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "compare_command.h"
#include "engine/analysis.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "report/composite_report.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "table_command.h"
#include "targets_command.h"
#include "text/number_text.h"

namespace kaz {

namespace {

constexpr const char* kUsage =
    "usage: kaz-report --multi FILE\n"
    "       kaz-report --single K FILE\n"
    "       kaz-report --json FILE\n"
    "       kaz-report --targets K FILE [--li T]\n"
    "       kaz-report --compare [--json] BEFORE AFTER [--li T]\n"
    "       kaz-report --csv FILE\n"
    "       kaz-report --summary FILE...\n"
    "       kaz-report --help\n";

constexpr const char* kHelp =
    "kaz-report: reports of the revised NIOSH lifting equation for a KAZ task data file.\n"
    "\n"
    "  --multi FILE      the multi-task report (composite lifting index CLI)\n"
    "  --single K FILE   the single-task report of task K (1 to the file's task count)\n"
    "  --json FILE       every multiplier, RWL, LI and composite value as JSON, and the job's\n"
    "                    verdict (\"assessment\")\n"
    "  --targets K FILE [--li T]\n"
    "                    redesign targets of task K as JSON: for each input alone the nearest\n"
    "                    value that brings LI to at most T (0.5 to 3, default 1), the\n"
    "                    multipliers that are 0, and the Japanese weight rules for Lmax\n"
    "  --compare [--json] BEFORE AFTER [--li T]\n"
    "                    the job before and after a change: inputs changed, LI and verdict\n"
    "                    of each task and of the job, and the targets still needed for LI T\n"
    "                    (default 1); as JSON with --json\n"
    "  --csv FILE        one table row per task: inputs, results and ranks (CSV)\n"
    "  --summary FILE... one table row per file: comment, tasks in use, CLI, largest LI,\n"
    "                    verdict (CSV)\n"
    "\n"
    "FILE is a task data file saved by kaz (first line \"kaz090\", CP932 text).\n"
    "Reports are printed in UTF-8 with CR LF line ends, as the result window shows them;\n"
    "tables in UTF-8 with a byte-order mark, CR LF line ends, an empty field for no value.\n"
    "Exit status: 0 done, 1 a file was rejected, 2 wrong arguments.\n";

// Shortest text that reads back as the same 32-bit float; null where JSON has no number.
std::string JsonNumber(float v) { return std::isfinite(v) ? ShortestFloatText(v) : "null"; }

std::string JsonArray(const float* values, int count)
{
    std::string s = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s += ", ";
        s += JsonNumber(values[i]);
    }
    return s + "]";
}

std::string TaskJson(const Engine& e, int t)
{
    const TaskResult& r = e.results[static_cast<std::size_t>(t)];
    std::string s =
        "{\"task\": " + std::to_string(t) + ", \"governing\": " + std::to_string(r.governing);
    const std::pair<const char*, const std::array<float, 3>*> quantities[] = {
        {"HM", &r.HM}, {"VM", &r.VM}, {"DM", &r.DM},   {"AM", &r.AM},
        {"FM", &r.FM}, {"CM", &r.CM}, {"RWL", &r.RWL}, {"LI", &r.LI}};
    for (const auto& [name, q] : quantities)
        s += std::string(", \"") + name + "\": " + JsonArray(q->data(), 3);
    return s + "}";
}

std::string CompositeJson(const CompositeResult& c)
{
    const int n = c.valid;
    std::string s = "{\"valid\": " + std::to_string(n) + ", \"rank\": [";
    for (int k = 1; k <= n; ++k)
        s += (k > 1 ? ", " : "") + std::to_string(c.rank[static_cast<std::size_t>(k)]);
    s += "]";
    const std::pair<const char*, const std::array<float, kSlotCount + 1>*> perRank[] = {
        {"FIRWL", &c.FIRWL}, {"FILI", &c.FILI}, {"STRWL", &c.STRWL}, {"STLI", &c.STLI}};
    for (const auto& [name, q] : perRank)
        s += std::string(", \"") + name + "\": " + JsonArray(q->data() + 1, n);
    s += ", \"cumFM\": " + JsonArray(c.cumFM.data() + 1, n >= 2 ? n : 0);
    s += ", \"dltLI\": ";
    if (n >= 2) {
        const std::string rest = JsonArray(c.dltLI.data() + 2, n - 1);
        s += "[null, " + rest.substr(1);
    } else {
        s += "[]";
    }
    return s + ", \"CLI\": " + JsonNumber(c.CLI) + "}";
}

int LoadInto(const std::string& path, Engine& e, std::ostream& err)
{
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    const auto bytes = ReadWholeFile(path, kMaxTaskFileBytes);
    const ReadStatus status = bytes ? ReadTaskFile(*bytes, e.table) : ReadStatus::ReadError;
    if (status == ReadStatus::Ok)
        return 0;
    err << ReadFailureMessage(status) << "\n";
    return 1;
}

bool ParseTaskNumber(const std::string& text, int& k)
{
    const auto res = std::from_chars(text.data(), text.data() + text.size(), k);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

std::string JsonOptional(const std::optional<float>& v) { return v ? JsonNumber(*v) : "null"; }

}  // namespace

std::string AssessmentJson(const JobAssessment& a)
{
    std::string s = std::string("{\"verdict\": \"") + a.verdict +
                    "\", \"basis\": " + JsonOptional(a.basis) +
                    ", \"at_least\": " + (a.atLeast ? "true" : "false") + ", \"excluded\": [";
    for (std::size_t i = 0; i < a.excluded.size(); ++i) {
        const ExcludedTask& x = a.excluded[i];
        s += (i > 0 ? ", " : "") + std::string("{\"task\": ") + std::to_string(x.task) +
             ", \"reason\": \"" + (x.reason == ExclusionReason::Limits ? "limits" : "missing") +
             "\", \"what\": [";
        for (std::size_t j = 0; j < x.what.size(); ++j)
            s += (j > 0 ? ", \"" : "\"") + x.what[j] + "\"";
        s += "]}";
    }
    s += std::string("], \"frequency_beyond_table\": ") +
         (a.frequencyBeyondTable ? "true" : "false") +
         ", \"durations\": " + JsonArray(a.durations.data(), static_cast<int>(a.durations.size())) +
         ", \"cli_at_longest_duration\": " + JsonOptional(a.cliAtLongestDuration);
    return s + "}";
}

std::string ResultsJson(const Engine& e)
{
    std::string s = "{\"tasks\": [";
    const int count = std::min<int>(e.table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t)
        s += (t > 1 ? ", " : "") + TaskJson(e, t);
    return s + "], \"composite\": " + CompositeJson(e.composite) +
           ", \"assessment\": " + AssessmentJson(AssessJob(e)) + "}";
}

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kHelp << "\n" << kUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "--targets")
        return RunTargetsCommand(args, out, err, kUsage);
    if (!args.empty() && args[0] == "--compare")
        return RunCompareCommand(args, out, err, kUsage);
    if (IsTableCommand(args))
        return RunTableCommand(args, out, err);
    const bool single = args.size() == 3 && args[0] == "--single";
    const bool other = args.size() == 2 && (args[0] == "--multi" || args[0] == "--json");
    if (!single && !other) {
        err << kUsage;
        return 2;
    }
    int k = 0;
    if (single && !ParseTaskNumber(args[1], k)) {
        err << "kaz-report: K must be a task number\n" << kUsage;
        return 2;
    }
    Engine e;
    if (const int rc = LoadInto(args.back(), e, err); rc != 0)
        return rc;
    if (single) {
        if (k < 1 || k > e.table.taskCount) {
            err << "kaz-report: the file has tasks 1 to " << e.table.taskCount << "\n" << kUsage;
            return 2;
        }
        AnalyseTask(e, k);
        out << BuildSingleTaskTextWithNotes(e, k);
        return 0;
    }
    AnalyseComposite(e);
    if (args[0] == "--multi")
        out << BuildCompositeReportWithNotes(e);
    else
        out << ResultsJson(e) << "\n";
    return 0;
}

std::string JsonFloat(float value) { return JsonNumber(value); }

int LoadReportFile(const std::string& path, Engine& engine, std::ostream& err)
{
    return LoadInto(path, engine, err);
}

}  // namespace kaz
