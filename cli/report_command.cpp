/*
 * Parses the kaz-report command line, picks exactly one mode from a table and runs it, and also
 * builds the JSON of every computed value. Arguments are reordered so options come before files,
 * with "--" placed before the files when a file name begins with "-". They are then reversed for
 * CLI11 and parsed into per-mode flags or task texts. After parsing, the code checks in turn that
 * there is one mode, that the file count fits that mode, that K is a number, and that --li is
 * allowed and in range. Each run function loads its own Engine through a shared loader that writes
 * notes to err, and the exit code is 0, 1 or 2.
 */
#include "cli/report_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

#include "cli/compare_command.h"
#include "cli/table_command.h"
#include "cli/targets_command.h"
#include "engine/analysis.h"
#include "files/file_session.h"
#include "files/job_file.h"
#include "report/composite_report.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "text/number_text.h"

namespace kaz {

namespace {

constexpr const char* kUsageEn =
    "usage: kaz-report --multi FILE\n"
    "       kaz-report --single K FILE\n"
    "       kaz-report --json FILE\n"
    "       kaz-report --targets K FILE [--li T]\n"
    "       kaz-report --compare [--json] BEFORE AFTER [--li T]\n"
    "       kaz-report --csv FILE\n"
    "       kaz-report --summary FILE...\n"
    "       kaz-report --help\n";

constexpr const char* kUsageJa =
    "使い方: kaz-report --multi FILE\n"
    "        kaz-report --single K FILE\n"
    "        kaz-report --json FILE\n"
    "        kaz-report --targets K FILE [--li T]\n"
    "        kaz-report --compare [--json] BEFORE AFTER [--li T]\n"
    "        kaz-report --csv FILE\n"
    "        kaz-report --summary FILE...\n"
    "        kaz-report --help\n";

constexpr const char* kHelpEn =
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

constexpr const char* kHelpJa =
    "kaz-report: KAZ のタスクファイルから改訂 NIOSH 持ち上げ式の結果を出力します。\n"
    "\n"
    "  --multi FILE      複数タスク解析の結果（総合持ち上げ指数 CLI）\n"
    "  --single K FILE   タスク K の単一タスク解析の結果（K は 1〜ファイルのタスク数）\n"
    "  --json FILE       すべての係数、RWL、LI、複数タスク解析の値と作業全体の判定\n"
    "                    （\"assessment\"）を JSON で\n"
    "  --targets K FILE [--li T]\n"
    "                    タスク K の改善目標（JSON）：入力ごとに LI を T 以下（0.5〜3、\n"
    "                    既定 1）にする最も近い値、0 になる係数、Lmax の重量の基準\n"
    "  --compare [--json] BEFORE AFTER [--li T]\n"
    "                    改善前後の比較：変わった入力、タスクごとと作業全体の LI と判定、\n"
    "                    改善後もなお必要な目標（LI T、既定 1）。--json で JSON\n"
    "  --csv FILE        タスクごとに 1 行：入力、結果、順位（CSV）\n"
    "  --summary FILE... ファイルごとに 1 行：コメント、使用タスク数、CLI、最大の LI、\n"
    "                    判定（CSV）\n"
    "\n"
    "FILE は kaz で保存したタスクファイルです（1 行目が \"kaz090\"、CP932）。\n"
    "オプションはファイルの前にも後にも書けます。\n"
    "結果は結果ウィンドウと同じ文面で、UTF-8、改行 CR LF で出力します。表は BOM 付きの\n"
    "UTF-8、改行 CR LF で、値のない項目は空欄です。\n"
    "終了コード: 0 正常終了、1 読み込めないファイルがあった、2 引数の誤り。\n";

// Usage and argument errors in the user's language.
struct Texts {
    // Only Language::Japanese selects the Japanese texts; any other value gives English.
    Language language;
    const char* Usage() const { return Ja() ? kUsageJa : kUsageEn; }
    const char* Help() const { return Ja() ? kHelpJa : kHelpEn; }
    std::string NotATaskNumber() const
    {
        return Ja() ? "kaz-report: K にはタスク番号を指定してください\n"
                    : "kaz-report: K must be a task number\n";
    }
    std::string BadTarget() const
    {
        return Ja() ? "kaz-report: T には 0.5〜3 の数値を指定してください\n"
                    : "kaz-report: T must be a number from 0.5 to 3\n";
    }
    std::string TaskBeyondFile(int count) const
    {
        const std::string n = std::to_string(count);
        return Ja() ? "kaz-report: このファイルのタスクは 1〜" + n + " です\n"
                    : "kaz-report: the file has tasks 1 to " + n + "\n";
    }
    std::string OneMode() const
    {
        return Ja() ? "kaz-report: --multi、--single、--json、--targets、--compare、--csv、"
                      "--summary のどれか一つを指定してください\n"
                    : "kaz-report: give one of --multi, --single, --json, --targets, --compare, "
                      "--csv, --summary\n";
    }
    // `most` only decides whether the count is exact. With least 2 and most 2 the English text is
    // "takes 2 files"; with least 1 and most kAnyCount it is "takes at least one file".
    std::string FileCount(const std::string& mode, std::size_t least, std::size_t most) const
    {
        const bool exact = least == most;
        const std::string n = std::to_string(least);
        if (Ja())
            return "kaz-report: " + mode + " にはファイルを" +
                   (exact ? (least == 1 ? "一つ" : n + " つ")
                          : (least == 1 ? "一つ以上" : n + " つ以上")) +
                   "指定してください\n";
        return "kaz-report: " + mode + " takes " + (exact ? "" : "at least ") +
               (least == 1 ? "one file" : n + " files") + "\n";
    }
    std::string TargetWithoutTargets() const
    {
        return Ja() ? "kaz-report: --li は --targets か --compare と一緒に指定します\n"
                    : "kaz-report: --li goes with --targets or --compare\n";
    }
    std::string Unexpected(const std::string& what) const
    {
        return Ja() ? "kaz-report: 知らない引数です: " + what + "\n"
                    : "kaz-report: unknown argument: " + what + "\n";
    }
    std::string NeedsValue(const std::string& option) const
    {
        return Ja() ? "kaz-report: " + option + " の後に値を指定してください\n"
                    : "kaz-report: " + option + " needs a value\n";
    }
    std::string Repeated(const std::string& option) const
    {
        return Ja() ? "kaz-report: " + option + " は一度だけ指定してください\n"
                    : "kaz-report: " + option + " may be given only once\n";
    }
    std::string WrongArguments() const
    {
        return Ja() ? "kaz-report: 引数が正しくありません\n" : "kaz-report: wrong arguments\n";
    }

private:
    bool Ja() const { return language == Language::Japanese; }
};

// Shortest text that reads back as the same 32-bit float; null where JSON has no number.
std::string JsonNumber(float v) { return std::isfinite(v) ? ShortestFloatText(v) : "null"; }

// Writes `count` values separated by ", ", so a count of 0 gives "[]". Non-finite values become
// null.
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

// `results` is indexed by task number, so t is used as is. Every quantity is written as all three
// entries of its array, index 0 included.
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

// The composite arrays are indexed from 1 by rank position, which is why each is read from data()
// + 1 for `valid` entries. "rank" lists the task numbers in that order.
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
    // cumFM is written only when at least two tasks take part; otherwise it is an empty array.
    s += ", \"cumFM\": " + JsonArray(c.cumFM.data() + 1, n >= 2 ? n : 0);
    s += ", \"dltLI\": ";
    if (n >= 2) {
        // dltLI starts at rank 2, so a leading null keeps it aligned with rank. substr(1) drops
        // the opening "[" of `rest`: with n = 3, "[a, b]" becomes "[null, a, b]".
        const std::string rest = JsonArray(c.dltLI.data() + 2, n - 1);
        s += "[null, " + rest.substr(1);
    } else {
        s += "[]";
    }
    return s + ", \"CLI\": " + JsonNumber(c.CLI) + "}";
}

// An empty optional and a non-finite value both give null.
std::string JsonOptional(const std::optional<float>& v) { return v ? JsonNumber(*v) : "null"; }

}  // namespace

// ExclusionReason::Limits is written as "limits" and every other reason as "missing". Each "what"
// entry is placed between quotes as it stands.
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
         ", \"cli_at_longest_duration\": " + JsonOptional(a.cliAtLongestDuration) +
         ", \"reason\": \"" + VerdictReasonKey(a.reason) + "\"";
    return s + "}";
}

namespace {

// The file through the one loader, analysed; the values used in place of stored ones are named
// on `err`, as is the reason of a rejection.
int LoadInto(const std::string& path, Engine& e, std::ostream& err)
{
    // On rejection, the failure text is written with its parts on separate lines and 1 is
    // returned. The encoding note carries the path as a prefix, while the other notes are written
    // bare.
    const JobReading read = LoadJob(path, e);
    if (!read.Ok()) {
        err << read.FailureText("\n") << "\n";
        return 1;
    }
    if (const std::string note = EncodingNote(read.read); !note.empty())
        err << path << ": " << note << "\n";
    for (const std::string& note : read.Notes())
        err << note << "\n";
    return 0;
}

// from_chars accepts a leading "-" but not "+" or spaces, and the whole text must be consumed. So
// "-1" parses and is stopped later by LoadForRequest's range check, while "", "1x" and
// out-of-range numbers fail here.
bool ParseTaskNumber(const std::string& text, int& k)
{
    const auto res = std::from_chars(text.data(), text.data() + text.size(), k);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// What the arguments ask for, checked as far as possible without reading a file.
struct Request {
    // Set for every mode whose row has takesTask, before the run function is called.
    std::optional<int> task;  // K, where the mode takes one
    // Stays 1 when --li is absent; otherwise it is the ParseTarget result.
    float target = 1.0f;      // T of --li
    bool json = false;        // --compare --json
    // File names in the order given.
    std::vector<std::string> files;
};

using ModeRun = int (*)(const Request&, std::ostream& out, std::ostream& err, const Texts&);

// One entry per mode: a new mode is a new row and its run function.
struct Mode {
    const char* option;
    bool takesTask;  // "--single K"
    // Inclusive bounds on the file count; kAnyCount means no upper bound.
    std::size_t minFiles, maxFiles;
    bool takesTarget;  // accepts "--li T"
    ModeRun run;
};

// The largest size_t, so any file count passes the upper check.
constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

// Loads the one file of the request; K, where given, must be one of its tasks.
int LoadForRequest(const Request& r, Engine& e, std::ostream& err, const Texts& texts)
{
    // Only the first file is read; the modes that use this function take exactly one file.
    if (const int rc = LoadInto(r.files.front(), e, err); rc != 0)
        return rc;
    // K can only be checked against the file's task count after loading. Any load notes are
    // therefore already printed, and the error still exits with 2 as an argument error.
    if (r.task && (*r.task < 1 || *r.task > e.table.taskCount)) {
        err << texts.TaskBeyondFile(e.table.taskCount) << texts.Usage();
        return 2;
    }
    return 0;
}

int RunMulti(const Request& r, std::ostream& out, std::ostream& err, const Texts& texts)
{
    Engine e;
    if (const int rc = LoadForRequest(r, e, err, texts); rc != 0)
        return rc;
    out << BuildCompositeReportWithNotes(e);
    return 0;
}

int RunJson(const Request& r, std::ostream& out, std::ostream& err, const Texts& texts)
{
    Engine e;
    if (const int rc = LoadForRequest(r, e, err, texts); rc != 0)
        return rc;
    out << ResultsJson(e) << "\n";
    return 0;
}

int RunSingle(const Request& r, std::ostream& out, std::ostream& err, const Texts& texts)
{
    Engine e;
    if (const int rc = LoadForRequest(r, e, err, texts); rc != 0)
        return rc;
    out << BuildSingleTaskTextWithNotes(e, *r.task);
    return 0;
}

// *r.task is set here because --targets has takesTask; r.target is within 0.5 to 3 as ParseTarget
// checked.
int RunTargets(const Request& r, std::ostream& out, std::ostream& err, const Texts& texts)
{
    Engine e;
    if (const int rc = LoadForRequest(r, e, err, texts); rc != 0)
        return rc;
    WriteTargets(e, *r.task, r.target, out);
    return 0;
}

// The files are loaded in order, so a rejected BEFORE stops the run before AFTER is read. No K
// check applies to this mode.
int RunCompare(const Request& r, std::ostream& out, std::ostream& err, const Texts&)
{
    Engine before, after;
    if (const int rc = LoadInto(r.files[0], before, err); rc != 0)
        return rc;
    if (const int rc = LoadInto(r.files[1], after, err); rc != 0)
        return rc;
    WriteComparison(before, after, r.files[0], r.files[1], r.json, r.target, out);
    return 0;
}

// Loading, notes and the exit code are handled by the table command.
int RunCsv(const Request& r, std::ostream& out, std::ostream& err, const Texts&)
{
    return RunCsvCommand(r.files.front(), out, err);
}

int RunSummary(const Request& r, std::ostream& out, std::ostream& err, const Texts&)
{
    return RunSummaryCommand(r.files, out, err);
}

// Rows are also looked up by option text: "--json" and "--compare" are found by name when folding
// them together. The row order fixes the index used by `given` and `taskText`.
constexpr Mode kModes[] = {
    {"--multi", false, 1, 1, false, RunMulti},
    {"--single", true, 1, 1, false, RunSingle},
    {"--json", false, 1, 1, false, RunJson},
    {"--targets", true, 1, 1, true, RunTargets},
    {"--csv", false, 1, 1, false, RunCsv},
    {"--summary", false, 1, kAnyCount, false, RunSummary},
    {"--compare", false, 2, 2, true, RunCompare},
};

// Where a file name begins with "-", the options with their values first, then "--" and the
// file names in the order given, so that the name is not taken for an unknown option.
std::vector<std::string> OptionsBeforeFiles(const std::vector<std::string>& args)
{
    // Only --li and the options of modes with takesTask (--single, --targets) consume the next
    // argument.
    const auto takesValue = [](std::string_view a) {
        if (a == "--li")
            return true;
        for (const Mode& m : kModes)
            if (m.takesTask && a == m.option)
                return true;
        return false;
    };
    std::vector<std::string> options, files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Everything after "--" is a file name, taken verbatim.
        if (a == "--") {
            files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         args.end());
            break;
        }
        // Any argument not starting with "--" is a file, except "-h". So "-x.kaz" counts as a file
        // name here.
        if (!a.starts_with("--") && a != "-h") {
            files.push_back(a);
            continue;
        }
        options.push_back(a);
        // The value is taken even if it starts with "-". For example, [a.kaz, --single, 2, -b.kaz]
        // becomes [--single, 2, --, a.kaz, -b.kaz].
        if (takesValue(a) && i + 1 < args.size())
            options.push_back(args[++i]);
    }
    // With no file starting with "-", the arguments are returned unchanged, order included.
    if (std::none_of(files.begin(), files.end(),
                     [](const std::string& f) { return f.starts_with("-"); }))
        return args;
    options.push_back("--");
    options.insert(options.end(), files.begin(), files.end());
    return options;
}

// The text after the first ": " of a parser message ("... not expected: --x"), or before it
// ("--li: 1 required TEXT missing").
std::string AfterColon(const std::string& what)
{
    // With no ": " the whole message is returned.
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
// Everything up to the first ':', or the whole text when there is none.
std::string BeforeColon(const std::string& what) { return what.substr(0, what.find(':')); }

// A parser error as a line of our own, so that it can be said in the user's language.
std::string ParseErrorLine(const CLI::ParseError& e, const Texts& texts)
{
    // The choice rests on the wording of CLI11's messages. An extra argument becomes "unknown
    // argument". A count mismatch whose text contains "At Most" becomes "given only once", and any
    // other count mismatch becomes "needs a value". Every other parser error gets the generic
    // line.
    const std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr)
        return texts.Unexpected(AfterColon(what));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr)
        return what.find("At Most") != std::string::npos ? texts.Repeated(BeforeColon(what))
                                                         : texts.NeedsValue(BeforeColon(what));
    return texts.WrongArguments();
}

}  // namespace

// Tasks run from 1 to the task count, clipped to kSlotCount. The verdict is computed here by
// AssessJob.
std::string ResultsJson(const Engine& e)
{
    std::string s = "{\"tasks\": [";
    const int count = std::min<int>(e.table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t)
        s += (t > 1 ? ", " : "") + TaskJson(e, t);
    return s + "], \"composite\": " + CompositeJson(e.composite) +
           ", \"assessment\": " + AssessmentJson(AssessJob(e)) + "}";
}

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     Language language)
{
    const Texts texts{language};
    // "--help" or "-h" counts as help only as the sole argument. The help flag is removed from the
    // parser below, so elsewhere it goes to the parser like any other option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << texts.Help() << "\n" << texts.Usage();
        return 0;
    }
    // Every argument error writes its line, then the usage, and exits with 2.
    const auto usageError = [&](const std::string& line) {
        err << line << texts.Usage();
        return 2;
    };

    CLI::App app("kaz-report");
    app.set_help_flag();  // --help is only valid alone, as above
    // On Windows CLI11 would take "/x" for an option; here it is a file, as on Linux.
    app.allow_windows_style_options(false);
    std::vector<std::string> files;
    app.add_option("files", files);
    // Flag modes fill `given` directly. Task modes store their K text in `taskText` at the same
    // index.
    std::array<bool, std::size(kModes)> given{};
    std::array<std::string, std::size(kModes)> taskText{};
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i].takesTask)
            app.add_option(kModes[i].option, taskText[i]);
        else
            app.add_flag(kModes[i].option, given[i]);
    }
    std::optional<std::string> targetText;
    // Stays empty when --li is absent, which lets the mode check below tell "not given" from a
    // value.
    app.add_option("--li", targetText);
    try {
        std::vector<std::string> ordered = OptionsBeforeFiles(args);
        std::reverse(ordered.begin(), ordered.end());  // CLI11 takes them reversed
        app.parse(ordered);
    } catch (const CLI::ParseError& e) {
        return usageError(ParseErrorLine(e, texts));
    }

    const Mode* mode = nullptr;
    std::size_t modeCount = 0;
    // A task option holds text rather than a flag, so its `given` entry comes from the parser's
    // count.
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i].takesTask)
            given[i] = app.count(kModes[i].option) > 0;
        // `mode` ends as the last mode given; it is only used once modeCount is 1.
        if (given[i]) {
            mode = &kModes[i];
            ++modeCount;
        }
    }
    Request request;
    // --json beside --compare asks for the comparison as JSON, not for a mode of its own.
    const auto indexOf = [](std::string_view option) {
        for (std::size_t i = 0; i < std::size(kModes); ++i)
            if (option == kModes[i].option)
                return i;
        // Returned when no row matches; it is only called with options in the table.
        return std::size(kModes);
    };
    // "--compare --json a b" counts two modes; folding makes it one, with request.json set.
    // "--json FILE" alone stays the JSON mode.
    if (given[indexOf("--compare")] && given[indexOf("--json")]) {
        request.json = true;
        --modeCount;
        mode = &kModes[indexOf("--compare")];
    }
    if (modeCount != 1)
        return usageError(texts.OneMode());
    request.files = std::move(files);
    // For example, --compare with three files fails here with "takes 2 files".
    if (request.files.size() < mode->minFiles || request.files.size() > mode->maxFiles)
        return usageError(texts.FileCount(mode->option, mode->minFiles, mode->maxFiles));
    if (mode->takesTask) {
        // Whether K is one of the file's tasks is known once the file is read.
        int k = 0;
        // The pointer difference is the row's index, which is where this mode's K text was stored.
        if (!ParseTaskNumber(taskText[static_cast<std::size_t>(mode - kModes)], k))
            return usageError(texts.NotATaskNumber());
        request.task = k;
    }
    // --li is checked only once the mode is known, because only rows with takesTarget accept it.
    if (targetText && !mode->takesTarget)
        return usageError(texts.TargetWithoutTargets());
    if (targetText && !ParseTarget(*targetText, request.target))
        return usageError(texts.BadTarget());
    return mode->run(request, out, err, texts);
}

// JsonNumber made available to the other command files.
std::string JsonFloat(float value) { return JsonNumber(value); }

}  // namespace kaz
