/*
 * Compares two analysed jobs and renders the comparison as CR LF text. CompareJobs walks the slot
 * numbers 1..kSlotCount and keeps each task in use on either side, with its governing LI and
 * verdict per side. When a task is in use on both sides, it also records the inputs whose stored
 * values differ. kInputs fixes the order of those changes and lets ChangeText find the caption and
 * formatting for a stored input name. BuildComparisonText calls CompareJobs, then prints the file
 * lines, each side's job state, any opposite-direction note, the per-task lines, and what
 * TargetsStillNeeded finds on the after engine.
 */
#include "report/job_comparison.h"

#include <tuple>
#include <utility>

#include "engine/redesign.h"
#include "report/assessment_text.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// The name doubles as the key kept in InputChange; without a measure, the name alone tells
// coupling from SC.
struct InputField {
    const char* input;
    std::optional<Measure> measure;  // none: coupling or SC
};

// The order of this table is the order in which a task's changes are listed.
constexpr InputField kInputs[] = {
    {"Lav", Measure::Lav}, {"Lmax", Measure::Lmax}, {"H1", Measure::H1}, {"V1", Measure::V1},
    {"H2", Measure::H2},   {"V2", Measure::V2},     {"A1", Measure::A1}, {"A2", Measure::A2},
    {"F", Measure::F},     {"LD", Measure::LD},     {"coupling", {}},    {"SC", {}},
};

// Units handed to MeasureText, without a leading space; an out-of-enum value gets none.
const char* Unit(Measure m)
{
    switch (m) {
    case Measure::Lav:
    case Measure::Lmax: return "kg";
    case Measure::H1:
    case Measure::H2:
    case Measure::V1:
    case Measure::V2: return "cm";
    case Measure::A1:
    case Measure::A2: return "度";
    case Measure::F: return "回/分";
    case Measure::LD: return "時間";
    }
    return "";
}

// Coupling and SC are stored as float codes; any measure-less field not named "SC" is read as
// coupling.
float InputValue(const TaskRecord& r, const InputField& f)
{
    if (f.measure)
        return MeasureValue(r, *f.measure);
    return f.input == std::string_view("SC") ? r.SC : r.coupling;
}

// Codes are truncated to int before ScText or CouplingText turns them into words.
std::string ValueText(const InputField& f, float v)
{
    if (f.measure)
        return MeasureText(v, Unit(*f.measure));
    if (f.input == std::string_view("SC"))
        return ScText(static_cast<int>(v));
    return CouplingText(static_cast<int>(v));
}

std::string Caption(const InputField& f)
{
    if (f.measure)
        return MeasureCaption(*f.measure);
    return f.input == std::string_view("SC") ? "特別制御SC" : kCouplingCaption;
}

// A linear search: a task counts as in use only when TasksInUse lists it.
bool InUse(const Engine& e, int task)
{
    for (int t : TasksInUse(e.table))
        if (t == task)
            return true;
    return false;
}

// Task 3 gives "No.3" followed by whatever BracketedName returns for it.
std::string TaskLabel(const TaskTable& table, int task)
{
    return "No." + std::to_string(task) + BracketedName(table, task);
}

std::string CaptionOf(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return MeasureCaption(Measure::Lav);
    case TargetInput::H1: return MeasureCaption(Measure::H1);
    case TargetInput::V1: return MeasureCaption(Measure::V1);
    case TargetInput::H2: return MeasureCaption(Measure::H2);
    case TargetInput::V2: return MeasureCaption(Measure::V2);
    case TargetInput::A1: return MeasureCaption(Measure::A1);
    case TargetInput::A2: return MeasureCaption(Measure::A2);
    case TargetInput::F: return MeasureCaption(Measure::F);
    case TargetInput::LD: return MeasureCaption(Measure::LD);
    case TargetInput::Coupling: return kCouplingCaption;
    }
    return "";
}

// Every line ends in kCrLf, blank ones included.
void Line(std::string& out, const std::string& text)
{
    out += text;
    out += kCrLf;
}

}  // namespace

JobComparison CompareJobs(const Engine& before, const Engine& after)
{
    // Both whole-job assessments are made up front; the task list is filled below.
    JobComparison c{AssessJob(before), AssessJob(after), {}};
    for (int t = 1; t <= kSlotCount; ++t) {
        TaskComparison tc;
        tc.task = t;
        tc.inBefore = InUse(before, t);
        tc.inAfter = InUse(after, t);
        // Slots unused on both sides are skipped, so the list holds only used tasks, in ascending
        // order.
        if (!tc.inBefore && !tc.inAfter)
            continue;
        // The name comes from the after side when the task is in use there, otherwise from the
        // before side.
        tc.name = TrimBlanks((tc.inAfter ? after : before).table.task(t).name);
        // For an unused side, the verdict is kNotInUse and li stays empty. For a used side, li is
        // set only from a non-negative governing LI, while AssessTask still yields a verdict text
        // when the LI cannot be computed.
        const auto side = [t](const Engine& e, bool inUse, std::optional<float>& li,
                              std::string& verdict) {
            if (!inUse) {
                verdict = kNotInUse;
                return;
            }
            const float v = e.results[static_cast<std::size_t>(t)].LI[0];
            if (v >= 0)
                li = v;
            verdict = VerdictText(AssessTask(e, t));
        };
        side(before, tc.inBefore, tc.liBefore, tc.verdictBefore);
        side(after, tc.inAfter, tc.liAfter, tc.verdictAfter);
        // Inputs are compared only for a task in use on both sides.
        if (tc.inBefore && tc.inAfter)
            for (const InputField& f : kInputs) {
                // Stored floats are compared exactly. With -1 before and -2 after, no change is
                // recorded; 5 before and -1 after is a change.
                const float b = InputValue(before.table.task(t), f);
                const float a = InputValue(after.table.task(t), f);
                // Missing is missing, however it is stored.
                if (b != a && !(b < 0 && a < 0))
                    tc.changed.push_back({f.input, b, a});
            }
        c.tasks.push_back(std::move(tc));
    }
    return c;
}

// The input is found by string comparison of names; a name not in kInputs falls back to the raw
// name.
std::string ChangeText(const InputChange& change)
{
    for (const InputField& f : kInputs)
        if (f.input == std::string_view(change.input))
            return Caption(f) + " " + ValueText(f, change.before) + " → " +
                   ValueText(f, change.after);
    return change.input;
}

// A task in use without an LI prints a fixed text, still followed by its verdict in brackets.
std::string TaskStateText(const std::optional<float>& li, const std::string& verdict, bool inUse)
{
    if (!inUse)
        return kNotInUse;
    return (li ? TwoDecimalText(*li) : std::string("計算できません")) + "（" + verdict + "）";
}

// Always three lines: the verdict line, the index text or a fixed no-index text, and the CLI text.
std::vector<std::string> JobStateLines(const Engine& e, const JobAssessment& a)
{
    return {VerdictLine(a), a.basis ? IndexText(e, a) : std::string("判定指数はありません"),
            CliText(a)};
}

namespace {

// Worse verdicts are higher; -1 for one that says nothing about the risk.
int Severity(const JobAssessment& a)
{
    // Acceptable 0, improve 1, urgent 2; any other verdict, such as an unknown one, is -1.
    const std::string v = a.verdict;
    return v == kVerdictAcceptable ? 0 : v == kVerdictImprove ? 1 : v == kVerdictUrgent ? 2 : -1;
}

}  // namespace

std::string OppositeDirectionText(const JobComparison& c)
{
    const int before = Severity(c.before), after = Severity(c.after);
    // Silent when either side has no index, either verdict is not a risk level, or the verdicts
    // are equal.
    if (!c.before.basis || !c.after.basis || before < 0 || after < 0 || before == after)
        return {};
    // Movement is judged on the two-decimal texts as well, so two bases that print the same count
    // as not moving.
    const std::string b = TwoDecimalText(*c.before.basis), a = TwoDecimalText(*c.after.basis);
    const bool indexUp = *c.after.basis > *c.before.basis && a != b;
    const bool indexDown = *c.after.basis < *c.before.basis && a != b;
    // Only an index up with a better verdict, or an index down with a worse one, is worth a note.
    if (!(indexUp && after < before) && !(indexDown && after > before))
        return {};
    std::string s = std::string("判定指数は") + (indexUp ? "上がって" : "下がって") +
                    "いますが、判定は" + (after < before ? "良く" : "悪く") + "なっています。";
    // Each side whose verdict did not come from the index is explained; both sides may be.
    for (const auto& [side, x] : {std::pair{"改善前", &c.before}, std::pair{"改善後", &c.after}})
        if (x->reason != VerdictReason::Index)
            s += std::string(side) + "の判定（" + VerdictText(*x) + "）は判定指数ではなく「" +
                 VerdictReasonText(*x) + "」によるものです。";
    return s;
}

std::vector<std::string> TargetsStillNeeded(const Engine& after, const JobAssessment& assessment,
                                            float target)
{
    std::vector<std::string> out;
    for (int t : TasksInUse(after.table)) {
        const TaskRecord& rec = after.table.task(t);
        const float li = after.results[static_cast<std::size_t>(t)].LI[0];
        // Targets are found before the LI check, because LiMissingReasons needs them for a task
        // without an LI.
        const RedesignTargets targets = FindRedesignTargets(rec, after.fm, target);
        // A negative LI means it could not be computed; its reasons are joined with "、".
        if (li < 0) {
            std::string reasons;
            for (const std::string& r : LiMissingReasons(rec, targets))
                reasons += (reasons.empty() ? "" : "、") + r;
            out.push_back(TaskLabel(after.table, t) + " は LI を計算できません: " + reasons);
            continue;
        }
        // A task at or below the target needs nothing.
        if (li <= target)
            continue;
        std::string values;
        // Only inputs whose single change reaches the target have a value. When none do, a fixed
        // sentence replaces the list.
        for (const InputTarget& it : targets.inputs)
            if (it.value)
                values +=
                    (values.empty() ? "" : "、") + CaptionOf(it.input) + " " + TargetValueText(it);
        out.push_back(TaskLabel(after.table, t) + "（LI " + TwoDecimalText(li) + "）: " +
                      (values.empty() ? "どの項目も、それだけを変えたのでは目標に届きません。"
                                      : values + "（いずれか一つを変えた場合）"));
    }
    // The job-level line appears only when the after job has a basis above the target.
    if (assessment.basis && *assessment.basis > target)
        out.push_back("作業全体の判定指数は " + TwoDecimalText(*assessment.basis) + " で、目標 " +
                      TwoDecimalText(target) + " を超えています。");
    return out;
}

std::string BuildComparisonText(const Engine& before, const Engine& after,
                                const std::string& beforeName, const std::string& afterName,
                                float target)
{
    const JobComparison c = CompareJobs(before, after);
    std::string out;
    // The trimmed file comment follows the name after a full-width space, and only when it is
    // non-empty.
    const auto fileLine = [](const char* side, const std::string& name, const Engine& e) {
        const std::string comment = TrimBlanks(e.table.comment);
        return std::string(side) + name + (comment.empty() ? "" : "　" + comment);
    };
    Line(out, "【改善前後の比較】");
    Line(out, "");
    Line(out, fileLine("改善前: ", beforeName, before));
    Line(out, fileLine("改善後: ", afterName, after));
    Line(out, "");
    Line(out, "作業全体の判定");
    // Before, then after, with each of JobStateLines' lines indented by a full-width space.
    for (const auto& [side, e, a] :
         {std::tuple{"改善前", &before, &c.before}, std::tuple{"改善後", &after, &c.after}}) {
        Line(out, side);
        for (const std::string& l : JobStateLines(*e, *a))
            Line(out, "　" + l);
    }
    if (const std::string opposite = OppositeDirectionText(c); !opposite.empty())
        Line(out, "・" + opposite);
    Line(out, "");
    Line(out, "タスクごとの比較（LI と判定: 改善前 → 改善後）");
    if (c.tasks.empty())
        Line(out, "・使用するタスクがありません。");
    for (const TaskComparison& t : c.tasks) {
        Line(out, "No." + std::to_string(t.task) + (t.name.empty() ? "" : "[" + t.name + "]"));
        Line(out, "　LI: " + TaskStateText(t.liBefore, t.verdictBefore, t.inBefore) + " → " +
                      TaskStateText(t.liAfter, t.verdictAfter, t.inAfter));
        // "No change" is printed only for a task in use on both sides; a task used on one side
        // only gets just its LI line.
        if (t.inBefore && t.inAfter && t.changed.empty())
            Line(out, "　変更なし");
        for (const InputChange& ch : t.changed)
            Line(out, "　変更: " + ChangeText(ch));
    }
    Line(out, "");
    Line(out, "改善後もなお必要な目標（目標 LI = " + TwoDecimalText(target) + "）");
    // Reuses the after-side assessment already made by CompareJobs instead of assessing again.
    const std::vector<std::string> needed = TargetsStillNeeded(after, c.after, target);
    if (needed.empty())
        Line(out, "・ありません。すべてのタスクと作業全体が目標以下です。");
    for (const std::string& n : needed)
        Line(out, "・" + n);
    return out;
}

}  // namespace kaz
