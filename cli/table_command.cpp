/*
 * Builds the two CSV tables: one row per task of a file for --csv, and one row per file for
 * --summary. Both start with the byte-order mark and a Japanese header row, and each row is added
 * with AppendCsvRow. LoadFile loads and analyses a file, writes its notes to err, and returns why
 * it was rejected when it fails. The summary reuses one Engine for each file in turn. A rejected
 * file still gets a summary row with only its name and the error column filled, and the run exits
 * with 1.
 */
#include "cli/table_command.h"

#include <algorithm>
#include <optional>

#include "cli/csv_writer.h"
#include "engine/analysis.h"
#include "files/file_session.h"
#include "files/job_file.h"
#include "report/assessment_text.h"
#include "report/job_verdict.h"

namespace kaz {

namespace {

// Inputs carry the single-task window's captions; stored codes carry their meaning.
const std::vector<std::string> kTaskHeader = {
    "タスクNo.",
    "タスク名",
    "使用(1:使用 0:不使用)",
    "平均荷物重量Lav(kg)",
    "最大荷物重量Lmax(kg)",
    "移動元荷物水平位置H1(cm)",
    "移動元荷物垂直位置V1(cm)",
    "移動先荷物水平位置H2(cm)",
    "移動先荷物垂直位置V2(cm)",
    "移動元ひねり角A1(度)",
    "移動先ひねり角A2(度)",
    "取り扱い頻度F(回/分)",
    "作業時間LD(時間)",
    "結合タイプC(1:良好 2:普通 3:不良)",
    "特別制御SC(1:あり 2:なし)",
    "移動元水平係数HM",
    "移動元垂直係数VM",
    "移動元距離係数DM",
    "移動元ひねり係数AM",
    "移動元頻度係数FM",
    "移動元結合係数CM",
    "移動元推奨重量限界RWL(kg)",
    "移動元持ち上げ指数LI",
    "移動先水平係数HM",
    "移動先垂直係数VM",
    "移動先距離係数DM",
    "移動先ひねり係数AM",
    "移動先頻度係数FM",
    "移動先結合係数CM",
    "移動先推奨重量限界RWL(kg)",
    "移動先持ち上げ指数LI",
    "評価位置(1:移動元 2:移動先)",
    "持ち上げ指数LI",
    "FIRWL(kg)",
    "FILI",
    "STRWL(kg)",
    "STLI",
    "順位",
};

// The row width for every summary row, including rejected ones. kErrorColumn must stay the index
// of the "エラー" entry.
const std::vector<std::string> kSummaryHeader = {
    "ファイル名",         "コメント",          "タスク数", "使用タスク数", "総合持ち上げ指数CLI",
    "最大持ち上げ指数LI", "最大LIのタスクNo.", "エラー",   "判定",
};
constexpr std::size_t kErrorColumn = 7;

// The rank position of task t among the tasks taking part, 0 when it takes no part.
int RankOf(const CompositeResult& c, int t)
{
    for (int k = 1; k <= c.valid; ++k)
        if (c.rank[static_cast<std::size_t>(k)] == t)
            return k;
    return 0;
}

// Cells must follow kTaskHeader order: 3 identifiers, 10 inputs, coupling and SC, then 8 values
// each for locations 1 and 2, then the governing location, LI[0] and 5 composite cells, 38 in all.
std::vector<std::string> TaskRow(const Engine& e, int t)
{
    const TaskRecord& in = e.table.task(t);
    const TaskResult& r = e.results[static_cast<std::size_t>(t)];
    std::vector<std::string> row = {std::to_string(t), CsvText(in.name), std::to_string(in.use)};
    for (const float v : {in.Lav, in.Lmax, in.H1, in.V1, in.H2, in.V2, in.A1, in.A2, in.F, in.LD})
        row.push_back(CsvNumber(v));
    row.push_back(std::to_string(in.coupling));
    row.push_back(std::to_string(in.SC));
    // Location 1 comes first, then location 2, each in header order.
    for (const std::size_t loc : {1u, 2u})
        for (const auto* q : {&r.HM, &r.VM, &r.DM, &r.AM, &r.FM, &r.CM, &r.RWL, &r.LI})
            row.push_back(CsvNumber((*q)[loc]));
    row.push_back(std::to_string(r.governing));
    row.push_back(CsvNumber(r.LI[0]));
    const CompositeResult& c = e.composite;
    if (const int k = RankOf(c, t); k > 0) {
        const auto at = static_cast<std::size_t>(k);
        for (const float v : {c.FIRWL[at], c.FILI[at], c.STRWL[at], c.STLI[at]})
            row.push_back(CsvNumber(v));
        row.push_back(std::to_string(k));
    } else {
        // Five empty cells keep a task outside the ranking as wide as the header.
        row.resize(row.size() + 5);
    }
    return row;
}

struct Rejection {
    const char* message;  // the loader's message
    std::string reason;   // the line under it
};

// Why a file was rejected; nothing when it was read (and analysed). The values used in place
// of stored ones are written to `err`, each line after `prefix`.
std::optional<Rejection> LoadFile(const std::string& path, Engine& e, std::ostream& err,
                                  const std::string& prefix)
{
    // The encoding note always carries the path, while the other notes carry `prefix`, which is
    // empty for --csv.
    JobReading read = LoadJob(path, e);
    if (read.Ok()) {
        if (const std::string note = EncodingNote(read.read); !note.empty())
            err << path << ": " << note << "\n";
        for (const std::string& note : read.Notes())
            err << prefix << note << "\n";
        return std::nullopt;
    }
    // The message is chosen by the read status; the reason is moved out of the reading.
    return Rejection{ReadFailureMessage(read.read.status), std::move(read.read.reason)};
}

std::vector<std::string> SummaryRow(const std::string& path, const Engine& e)
{
    const int count = std::min<int>(e.table.taskCount, kSlotCount);
    // A ticked row with nothing entered describes no task.
    const std::vector<int> inUse = TasksInUse(e.table);
    // li >= 0 also skips NaN values. The strict > keeps the task met first on a tie, so LI 1.2 for
    // tasks 2 and 5 leaves task 2.
    int top = 0;  // task with the largest LI among those in use; the lowest number on a tie
    for (const int t : inUse) {
        const float li = e.results[static_cast<std::size_t>(t)].LI[0];
        if (li >= 0 && (top == 0 || li > e.results[static_cast<std::size_t>(top)].LI[0]))
            top = t;
    }
    // The task count is clipped to kSlotCount, and the error column stays empty for a file that
    // was read.
    return {CsvText(path),
            CsvText(e.table.comment),
            std::to_string(count),
            std::to_string(inUse.size()),
            CsvNumber(e.composite.CLI),
            top > 0 ? CsvNumber(e.results[static_cast<std::size_t>(top)].LI[0]) : "",
            top > 0 ? std::to_string(top) : "",
            "",
            VerdictText(AssessJob(e))};
}

}  // namespace

std::string TaskTableCsv(const Engine& e)
{
    std::string csv(kCsvByteOrderMark);
    AppendCsvRow(csv, kTaskHeader);
    const int count = std::min<int>(e.table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t)
        AppendCsvRow(csv, TaskRow(e, t));
    return csv;
}

// `csv` is replaced rather than appended to. Reading goes on after a rejection so every file gets
// a row, and the result reports whether all were read.
bool SummaryCsv(const std::vector<std::string>& paths, std::string& csv, std::ostream& err)
{
    csv.assign(kCsvByteOrderMark);
    AppendCsvRow(csv, kSummaryHeader);
    Engine e;
    bool allRead = true;
    for (const std::string& path : paths) {
        if (const auto rejected = LoadFile(path, e, err, path + ": ")) {
            allRead = false;
            err << path << ": " << rejected->message << "\n"
                << path << ": " << rejected->reason << "\n";
            std::vector<std::string> row(kSummaryHeader.size());
            row.front() = CsvText(path);
            // One line, as a cell is read: the message and the reason the error output gives.
            row[kErrorColumn] = CsvText(rejected->reason.empty() ? std::string(rejected->message)
                                                                 : std::string(rejected->message) +
                                                                       "：" + rejected->reason);
            AppendCsvRow(csv, row);
            continue;
        }
        AppendCsvRow(csv, SummaryRow(path, e));
    }
    return allRead;
}

// The table is printed even when a file was rejected; only the exit code shows it.
int RunSummaryCommand(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err)
{
    std::string csv;
    const bool allRead = SummaryCsv(paths, csv, err);
    out << csv;
    return allRead ? 0 : 1;
}

int RunCsvCommand(const std::string& path, std::ostream& out, std::ostream& err)
{
    Engine e;
    if (const auto rejected = LoadFile(path, e, err, "")) {
        err << rejected->message << "\n" << rejected->reason << "\n";
        return 1;
    }
    out << TaskTableCsv(e);
    return 0;
}

}  // namespace kaz
