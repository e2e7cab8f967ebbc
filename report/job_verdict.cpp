/*
 * Derives a verdict for a whole job or a single task, and the texts that explain it. AssessJob
 * reads e.composite and e.results, so these must be current. It collects the excluded tasks
 * through Exclusion, the distinct durations of the ranked tasks, and a basis index. The basis is
 * either the only task's STLI or the value from LongestDurationIndex, which re-runs the composite
 * analysis on a copy with every ranked LD set to the longest. SetVerdict then picks the verdict
 * and reason from those fields, and AssessTask does the same from one task's LI. The text
 * functions only read a finished JobAssessment, and the two label functions combine them, with the
 * notes in the tooltip.
 */
#include "report/job_verdict.h"

#include <algorithm>

#include "report/assessment_text.h"
#include "report/redesign_text.h"
#include "report/task_report.h"
#include "report/verdict.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// A narrowing only: sums are formed in double and stored back as float after each step.
float RoundF(double v) { return static_cast<float>(v); }

// The order in which a task's missing measures are named.
constexpr Measure kMissingOrder[] = {Measure::Lav, Measure::Lmax, Measure::H1, Measure::V1,
                                     Measure::H2,  Measure::V2,   Measure::A1, Measure::A2,
                                     Measure::F,   Measure::LD};

// A row with nothing entered is no task yet.
bool NothingEntered(const TaskRecord& rec)
{
    // Only the ten measures count; coupling and SC are not looked at.
    return std::all_of(kAllMeasures.begin(), kAllMeasures.end(),
                       [&](Measure m) { return MeasureValue(rec, m) < 0; });
}

std::string TaskLabel(const Engine& e, int task)
{
    return "No." + std::to_string(task) + BracketedName(e.table, task);
}

// Why a task has no lifting index: a zero multiplier where it counts, else what is missing.
// `withLmax`: Lmax counts as missing too (the job's index needs it, a task's LI does not).
ExcludedTask Exclusion(const Engine& e, int task, bool withLmax)
{
    // Zero multipliers win over missing values. With any zeros, the reason is Limits, the factor
    // names are listed, and nothing missing is recorded.
    ExcludedTask x;
    x.task = task;
    const TaskRecord& rec = e.table.task(task);
    x.zeros = ZeroMultipliers(e.results.at(static_cast<std::size_t>(task)), rec.SC);
    if (!x.zeros.empty()) {
        x.reason = ExclusionReason::Limits;
        for (const ZeroMultiplier& z : x.zeros) {
            const std::string name = ZeroFactorName(z.multiplier);
            // A factor that is zero at both locations is named once.
            if (std::find(x.what.begin(), x.what.end(), name) == x.what.end())
                x.what.push_back(name);
        }
        return x;
    }
    // Missing measures are named in kMissingOrder. Lmax is skipped unless withLmax is set. A
    // coupling code outside 1..3 also counts as missing, and `what` may end up empty.
    x.reason = ExclusionReason::Missing;
    for (Measure m : kMissingOrder)
        if (MeasureValue(rec, m) < 0 && (withLmax || m != Measure::Lmax)) {
            x.missing.push_back(m);
            x.what.push_back(MeasureName(m));
        }
    x.couplingMissing = rec.coupling < 1 || rec.coupling > 3;
    if (x.couplingMissing)
        x.what.push_back("coupling");
    return x;
}

bool Ranked(const CompositeResult& c, int task)
{
    // Looks only at ranks 1..valid.
    for (int k = 1; k <= c.valid; ++k)
        if (c.rank[static_cast<std::size_t>(k)] == task)
            return true;
    return false;
}

void SetVerdict(JobAssessment& a)
{
    // Each excluded task raises the flag of its reason.
    bool limits = false, missing = false;
    for (const ExcludedTask& x : a.excluded)
        (x.reason == ExclusionReason::Limits ? limits : missing) = true;
    // Any exclusion for limits, or a frequency beyond the table, makes the verdict urgent whatever
    // the basis; limits is named when both apply.
    if (limits || a.frequencyBeyondTable) {
        a.verdict = kVerdictUrgent;
        a.reason = limits ? VerdictReason::Limits : VerdictReason::FrequencyBeyondTable;
    } else if (!a.basis || (missing && *a.basis <= 1)) {
        a.verdict = kVerdictUnknown;
        a.reason = missing ? VerdictReason::Missing : VerdictReason::NoBasis;
    } else {
        a.verdict = LiftingVerdict(*a.basis);
        a.reason = VerdictReason::Index;
    }
    // Example: a basis of 2.0 with one task missing reads improve, shown as "at least" improve;
    // above 3 it reads urgent with no qualifier.
    a.atLeast = missing && a.verdict == std::string(kVerdictImprove);
}

// The index over two or more valid tasks with every LD the longest among them: the engine's
// own ranking and cumulative FM on a copy of the table, an increment of 0 where the
// cumulative FM does not fall, and a stop where it is 0.
void LongestDurationIndex(const Engine& e, JobAssessment& a)
{
    const CompositeResult& c = e.composite;
    const int n = c.valid;
    // AssessJob sorts durations ascending, so back() is the longest; with two or more valid tasks
    // the list is not empty.
    const float longest = a.durations.back();
    for (int k = 1; k <= n; ++k) {
        const int t = c.rank[static_cast<std::size_t>(k)];
        const TaskRecord& rec = e.table.task(t);
        // First pass: if any single ranked task's own F already gives FM 0 at the longest LD,
        // stop. The basis is then the largest STLI, raised to the CLI when one exists. Example:
        // STLIs 1.2 and 0.8 with CLI 1.5 give 1.5 from Cli.
        if (CalcFM(e.fm, rec.F, longest, rec.V1) <= 0) {
            // Beyond the table on its own at that duration: no index at the longest LD, so the
            // largest index of a single task stands for the job.
            a.frequencyBeyondTable = true;
            a.beyondFrequency = rec.F;
            a.beyondTask = t;
            float largest = c.STLI[1];
            for (int j = 2; j <= n; ++j)
                largest = std::max(largest, c.STLI[static_cast<std::size_t>(j)]);
            a.basis = c.CLI >= 0 ? std::max(largest, c.CLI) : largest;
            a.source = c.CLI >= 0 && *a.basis == c.CLI ? JobAssessment::Source::Cli
                                                       : JobAssessment::Source::LargestStli;
            return;
        }
    }

    // On the copy, ranked tasks get the longest LD and unranked ones are switched off, so the
    // original engine's results stay as they were.
    Engine same = e;
    const int count = std::min<int>(e.table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t) {
        TaskRecord& rec = same.table.task(t);
        if (Ranked(c, t))
            rec.LD = longest;
        else
            rec.use = 0;  // the same tasks as the composite index, no more
    }
    // The re-run may rank the tasks differently; that order is kept in longestOrder for JobPoints.
    AnalyseComposite(same);
    const CompositeResult& s = same.composite;
    for (int k = 1; k <= n; ++k)
        a.longestOrder.push_back(s.rank[static_cast<std::size_t>(k)]);

    // The sum starts at the top STLI and adds each rank's increment, while sumF tracks ΣF. At the
    // first rank whose cumulative FM is 0, the code records ΣF including that task, the rank, the
    // task and the sum before it.
    float sum = s.STLI[1];
    float sumF = same.table.task(s.rank[1]).F;
    for (int k = 2; k <= n; ++k) {
        const std::size_t uk = static_cast<std::size_t>(k);
        sumF = RoundF(static_cast<double>(sumF) + same.table.task(s.rank[uk]).F);
        if (s.cumFM[uk] <= 0) {
            a.frequencyBeyondTable = true;
            a.beyondFrequency = sumF;
            a.beyondRank = k;
            a.beyondTask = s.rank[uk];
            a.sumBeforeBeyond = sum;
            break;
        }
        // A negative increment, where FM did not fall, adds 0 and sets flatIncrement.
        if (s.dltLI[uk] >= 0)
            sum = RoundF(static_cast<double>(sum) + s.dltLI[uk]);
        else
            a.flatIncrement = true;
    }
    // The value at the longest LD is reported only when the tasks' durations differ.
    if (a.durations.size() > 1)
        a.cliAtLongestDuration = sum;
    // The basis is never below the CLI when a CLI exists.
    a.basis = c.CLI >= 0 ? std::max(sum, c.CLI) : sum;
    using Source = JobAssessment::Source;
    // The source is chosen in this order: Cli when the basis equals the CLI, BeforeBeyond after a
    // stop, LongestDuration when durations differ or nothing was flattened, otherwise
    // FlatIncrements.
    if (c.CLI >= 0 && *a.basis == c.CLI)
        a.source = Source::Cli;
    else if (a.beyondRank > 0)
        a.source = Source::BeforeBeyond;
    else if (a.durations.size() > 1 || !a.flatIncrement)
        a.source = Source::LongestDuration;
    else
        a.source = Source::FlatIncrements;
}

}  // namespace

// Fixed keys per reason; an out-of-enum value gives "".
const char* VerdictReasonKey(VerdictReason reason)
{
    switch (reason) {
    case VerdictReason::Limits: return "limits";
    case VerdictReason::FrequencyBeyondTable: return "frequency_beyond_table";
    case VerdictReason::Missing: return "missing";
    case VerdictReason::NoBasis: return "no_basis";
    case VerdictReason::Index: return "index";
    }
    return "";
}

JobAssessment AssessJob(const Engine& e)
{
    JobAssessment a;
    const CompositeResult& c = e.composite;
    // Task exclusions in the job count a missing Lmax, unlike a single task's.
    for (int t : ExcludedTasks(e))
        a.excluded.push_back(Exclusion(e, t, true));
    a.validCount = c.valid;
    // Durations are deduplicated by exact float equality, then sorted ascending.
    for (int k = 1; k <= c.valid; ++k) {
        const float ld = e.table.task(c.rank[static_cast<std::size_t>(k)]).LD;
        if (std::find(a.durations.begin(), a.durations.end(), ld) == a.durations.end())
            a.durations.push_back(ld);
    }
    std::sort(a.durations.begin(), a.durations.end());
    if (c.CLI >= 0)
        a.cli = c.CLI;
    // With no valid task, the basis stays empty and SetVerdict gives unknown.
    if (c.valid == 1) {
        a.basis = c.STLI[1];
        a.source = JobAssessment::Source::OnlyTask;
        a.indexTask = c.rank[1];
    } else if (c.valid >= 2) {
        LongestDurationIndex(e, a);
    }
    SetVerdict(a);
    return a;
}

JobAssessment AssessTask(const Engine& e, int task)
{
    JobAssessment a;
    a.forTask = true;
    a.indexTask = task;
    // at() throws std::out_of_range for a task number past the results.
    const float li = e.results.at(static_cast<std::size_t>(task)).LI[0];
    if (li >= 0) {
        a.validCount = 1;
        a.basis = li;
        a.source = JobAssessment::Source::TaskLi;
        a.durations.push_back(e.table.task(task).LD);
    } else {
        // A task without an LI has no basis; its one exclusion, without Lmax, explains why.
        a.excluded.push_back(Exclusion(e, task, false));
    }
    SetVerdict(a);
    return a;
}

std::string VerdictText(const JobAssessment& a)
{
    return (a.atLeast ? std::string("少なくとも") : std::string()) + a.verdict;
}

std::string VerdictReasonText(const JobAssessment& a)
{
    // For a single task, the zero factors' names are joined with "・" and followed by " = 0".
    switch (a.reason) {
    case VerdictReason::Limits:
        if (a.forTask && !a.excluded.empty()) {
            std::string names;
            for (const std::string& w : a.excluded.front().what)
                names += (names.empty() ? "" : "・") + w;
            return names + " = 0";
        }
        return "限界を超えるタスクあり";
    case VerdictReason::FrequencyBeyondTable: return "頻度が頻度表の範囲外";
    case VerdictReason::Missing: return "未入力の項目あり";
    case VerdictReason::NoBasis: return a.forTask ? "LI を計算できない" : "有効なタスクなし";
    // The index reason gives empty text, so VerdictLine adds no brackets.
    case VerdictReason::Index: break;
    }
    return {};
}

std::string VerdictLine(const JobAssessment& a)
{
    const std::string reason = VerdictReasonText(a);
    return "判定: " + VerdictText(a) + (reason.empty() ? "" : "（" + reason + "）");
}

std::string IndexSourceText(const Engine& e, const JobAssessment& a)
{
    using Source = JobAssessment::Source;
    // Empty when there are no durations.
    const std::string longest =
        a.durations.empty() ? std::string() : PlainNumberText(a.durations.back()) + " 時間";
    switch (a.source) {
    case Source::None: return {};
    case Source::Cli: return "CLI";
    case Source::OnlyTask: return "有効なタスク " + TaskLabel(e, a.indexTask) + " の STLI";
    case Source::LongestDuration: return "作業時間をすべて " + longest + "として求めた値";
    case Source::BeforeBeyond:
        // The longest LD is mentioned only when durations differ.
        return (a.durations.size() > 1 ? "作業時間をすべて " + longest + "とし、" : std::string()) +
               "頻度表の範囲を超える前までを合計した値";
    case Source::LargestStli: return "タスクごとの STLI の最大値";
    case Source::FlatIncrements: return "FM の下がらない順位の増分を 0 として求めた値";
    case Source::TaskLi: return "LI";
    }
    return {};
}

std::string IndexText(const Engine& e, const JobAssessment& a)
{
    // Without a basis, the text is empty.
    if (!a.basis)
        return {};
    return "判定指数 = " + TwoDecimalText(*a.basis) + "（" + IndexSourceText(e, a) + "）";
}

std::string CliText(const JobAssessment& a)
{
    return a.cli ? "CLI = " + TwoDecimalText(*a.cli) : std::string("CLI は計算できません");
}

std::string MeasureCaption(Measure measure)
{
    std::string s = FieldCaption(measure);
    // Cuts the caption at its last '('; without one, rfind gives npos and the whole caption is
    // kept. Trailing spaces are then dropped.
    s = s.substr(0, s.rfind('('));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    // The separator goes only between parts, never before the first.
    std::string s;
    for (const std::string& p : parts)
        s += (s.empty() ? "" : separator) + p;
    return s;
}

// The zero-multiplier reasons, each once (DM and FM are the same at both locations).
std::vector<std::string> ZeroReasons(const Engine& e, const ExcludedTask& x)
{
    std::vector<std::string> out;
    for (const ZeroMultiplier& z : x.zeros) {
        // The same reason from both locations is kept once.
        const std::string r = ZeroMultiplierReason(e.table.task(x.task), z);
        if (std::find(out.begin(), out.end(), r) == out.end())
            out.push_back(r);
    }
    return out;
}

std::vector<std::string> MissingCaptions(const ExcludedTask& x)
{
    std::vector<std::string> out;
    // Missing measures come first, in exclusion order, then coupling.
    for (Measure m : x.missing)
        out.push_back(MeasureCaption(m));
    if (x.couplingMissing)
        out.push_back(kCouplingCaption);
    return out;
}

std::string HoursText(const std::vector<float>& durations)
{
    std::vector<std::string> parts;
    for (float d : durations)
        parts.push_back(PlainNumberText(d));
    return Joined(parts, "、") + " 時間";
}

}  // namespace

std::vector<std::string> JobPoints(const Engine& e, const JobAssessment& a)
{
    std::vector<std::string> out;
    // One line per excluded task, worded by its reason.
    for (const ExcludedTask& x : a.excluded) {
        if (x.reason == ExclusionReason::Limits)
            out.push_back(TaskLabel(e, x.task) +
                          " は限界を超える値があるため、CLI に含めていません: " +
                          Joined(ZeroReasons(e, x), "、"));
        else
            out.push_back(TaskLabel(e, x.task) +
                          " は入力されていない項目があるため、CLI に含めていません: " +
                          Joined(MissingCaptions(x), "、"));
    }
    const std::string longest =
        a.durations.empty() ? std::string() : PlainNumberText(a.durations.back()) + " 時間";
    // beyondRank above 0 means the stop came while summing ranks; otherwise a single task was
    // beyond the table in the first pass.
    if (a.frequencyBeyondTable && a.beyondRank > 0) {
        // The ranks of the report's table, unless the longest LD ranks the tasks otherwise:
        // then that order is shown in full.
        const CompositeResult& c = e.composite;
        bool sameOrder = true;
        // If the re-run at the longest LD keeps the composite's ranking, the stop is named by rank
        // number; if not, the whole re-ranked order is spelled out.
        for (std::size_t k = 0; k < a.longestOrder.size(); ++k)
            sameOrder = sameOrder && c.rank[k + 1] == a.longestOrder[k];
        std::string where;
        if (sameOrder) {
            where = "順位" + std::to_string(a.beyondRank) + "（" + TaskLabel(e, a.beyondTask) +
                    "）まで";
        } else {
            std::vector<std::string> order;
            for (int t : a.longestOrder)
                order.push_back(TaskLabel(e, t));
            where = "作業時間をすべて " + longest + "とした STLI の高い順（" + Joined(order, "、") +
                    "）で " + std::to_string(a.beyondRank) + " 番目の " +
                    TaskLabel(e, a.beyondTask) + " まで";
        }
        out.push_back(where + "の頻度の合計 ΣF = " + PlainNumberText(a.beyondFrequency) +
                      " 回/分は、作業時間 " + longest +
                      "では頻度表の範囲を超えます（FM = 0）。その前までの合計は " +
                      TwoDecimalText(a.sumBeforeBeyond) + " です。");
    } else if (a.frequencyBeyondTable) {
        out.push_back(TaskLabel(e, a.beyondTask) +
                      " の頻度 F = " + PlainNumberText(a.beyondFrequency) + " 回/分は、作業時間 " +
                      longest + "では頻度表の範囲を超えます（FM = 0）。");
    }
    // Differing durations are always noted. The value at the longest LD is added only when no
    // frequency stop occurred.
    if (a.durations.size() > 1) {
        std::string s = "作業時間の異なるタスクがあります（" + HoursText(a.durations) + "）。";
        if (a.cliAtLongestDuration && !a.frequencyBeyondTable)
            s += "すべて最も長い " + longest + "として求めた値は " +
                 TwoDecimalText(*a.cliAtLongestDuration) + " です。";
        out.push_back(s);
    }
    // A job of one acceptable task is the ordinary one-task report: nothing to add. The report
    // says that the CLI cannot be computed; the index is the task's STLI.
    if (a.validCount == 1 && (!out.empty() || (a.basis && *a.basis > 1)))
        out.push_back("有効なタスクは " + TaskLabel(e, e.composite.rank[1]) +
                      " だけなので、CLI は計算できません。判定指数はその STLI（" +
                      TwoDecimalText(e.composite.STLI[1]) + "）です。");
    // The flat-increment note applies only with one duration, no stop and no CLI.
    if (a.flatIncrement && !a.frequencyBeyondTable && a.durations.size() == 1 &&
        e.composite.CLI < 0)
        out.push_back(
            "頻度の合計が増えても FM の下がらない順位は、増分を 0 として判定しています。");
    return out;
}

std::vector<std::string> JobNotes(const Engine& e, const JobAssessment& a)
{
    // With nothing to point out, no notes are given. Otherwise the index and then the verdict line
    // follow, and MakeLabel relies on the verdict line coming last.
    std::vector<std::string> out = JobPoints(e, a);
    if (out.empty())
        return out;
    if (a.basis)
        out.push_back(IndexText(e, a));
    out.push_back(VerdictLine(a));
    return out;
}

std::vector<std::string> TaskNotes(const Engine& e, const JobAssessment& a)
{
    // The verdict line follows only when there are points.
    std::vector<std::string> out = TaskPoints(e, a);
    if (!out.empty())
        out.push_back(VerdictLine(a));
    return out;
}

std::vector<std::string> TaskPoints(const Engine& e, const JobAssessment& a)
{
    std::vector<std::string> out;
    // AssessTask adds at most one exclusion, so only the first is read; a task with nothing
    // entered gets no points.
    if (a.excluded.empty())
        return out;
    const ExcludedTask& x = a.excluded.front();
    if (NothingEntered(e.table.task(x.task)))
        return out;
    if (x.reason == ExclusionReason::Limits) {
        for (const std::string& r : ZeroReasons(e, x))
            out.push_back(r + " です。");
    } else {
        const std::vector<std::string> captions = MissingCaptions(x);
        // A Missing exclusion with no captions gets the fixed "no values to compute an LI"
        // sentence.
        out.push_back(captions.empty()
                          ? std::string("LI を計算できる値がありません。")
                          : "入力されていない項目があります: " + Joined(captions, "、"));
    }
    return out;
}

std::string NoteBlock(const std::vector<std::string>& points)
{
    if (points.empty())
        return {};
    // Starts with CR LF so the block stands apart from the text before it, then the heading, then
    // each point bulleted on its own line.
    std::string s = std::string(kCrLf) + "【注意】" + kCrLf;
    for (const std::string& p : points)
        s += "・" + p + kCrLf;
    return s;
}

namespace {

VerdictLabel MakeLabel(const JobAssessment& a, const std::vector<std::string>& notes)
{
    VerdictLabel l;
    // The notes end with the verdict line itself, which the label's text gives.
    for (std::size_t i = 0; i + 1 < notes.size(); ++i)
        l.tooltip += (l.tooltip.empty() ? "・" : "\n・") + notes[i];
    // The "⚠ " prefix appears only when the tooltip has notes.
    l.text = (l.tooltip.empty() ? "" : "⚠ ") + VerdictLine(a);
    l.tone = ToneOf(a);
    return l;
}

}  // namespace

VerdictTone ToneOf(const JobAssessment& a)
{
    const std::string v = a.verdict;
    // An unknown or other verdict has no colour.
    return v == kVerdictAcceptable ? VerdictTone::Green
           : v == kVerdictImprove  ? VerdictTone::Amber
           : v == kVerdictUrgent   ? VerdictTone::Red
                                   : VerdictTone::None;
}

VerdictLabel JobVerdictLabel(const Engine& engine)
{
    const JobAssessment a = AssessJob(engine);
    return MakeLabel(a, JobNotes(engine, a));
}

VerdictLabel TaskVerdictLabel(const Engine& engine, int task)
{
    // A task with nothing entered gets an empty, default label.
    if (NothingEntered(engine.table.task(task)))
        return {};
    const JobAssessment a = AssessTask(engine, task);
    return MakeLabel(a, TaskNotes(engine, a));
}

}  // namespace kaz
