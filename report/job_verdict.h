#pragma once

// The verdict on a job (or on one task) that every front end shows: the windows, the result
// window, the printout and kaz-report. It reads the engine's results and never changes them;
// where the composite index cannot say how bad a job is, the verdict still does, and never
// in the safe direction.

#include <optional>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/redesign.h"

namespace kaz {

inline constexpr const char* kVerdictAcceptable = "許容範囲";
inline constexpr const char* kVerdictImprove = "改善が必要";
inline constexpr const char* kVerdictUrgent = "早急な改善が必要";
inline constexpr const char* kVerdictUnknown = "判定できません";

enum class ExclusionReason {
    Limits,   // a multiplier is 0 where it counts: the task is beyond the equation's limits
    Missing,  // a measure the task needs is not given
};

// A task in use that has no lifting index of its own and so is left out of the index.
struct ExcludedTask {
    int task = 0;
    ExclusionReason reason = ExclusionReason::Missing;
    // Limits: "HM", "VM", "DM", "AM", "FM", each once, origin first.
    // Missing: "Lav", "Lmax", "H1", "V1", "H2", "V2", "A1", "A2", "F", "LD", "coupling".
    std::vector<std::string> what;
    std::vector<ZeroMultiplier> zeros;  // Limits: as the analysis found them
    std::vector<Measure> missing;       // Missing: in the order of `what`
    bool couplingMissing = false;       // Missing: a coupling code other than 1 to 3
};

// Why the verdict is what it is, in this order of precedence: a task beyond the equation's
// limits, frequencies beyond the table, data missing (判定できません), no index at all, or the
// index read from the bands (少なくとも included).
enum class VerdictReason { Limits, FrequencyBeyondTable, Missing, NoBasis, Index };
// "limits", "frequency_beyond_table", "missing", "no_basis", "index"
const char* VerdictReasonKey(VerdictReason reason);

struct JobAssessment {
    const char* verdict = kVerdictUnknown;
    VerdictReason reason = VerdictReason::NoBasis;
    // The index the verdict is read from; none without a valid task.
    std::optional<float> basis;
    // A task lacks data and the verdict is 改善が必要: the job is at least this bad.
    bool atLeast = false;
    std::vector<ExcludedTask> excluded;  // in task order
    // The frequencies reach the part of the frequency table where FM is 0.
    bool frequencyBeyondTable = false;
    float beyondFrequency = 0;  // the sum of F there (a task's own F when it alone is beyond)
    int beyondRank = 0;         // the rank where the sum is beyond; 0: task beyondTask alone
    int beyondTask = 0;
    float sumBeforeBeyond = 0;  // the index summed up to the rank before beyondRank
    // Distinct LD of the valid tasks, ascending.
    std::vector<float> durations;
    // With more than one duration: the index with every LD the longest, before the larger of
    // it and the composite index is taken. None when a task alone is beyond the table there.
    std::optional<float> cliAtLongestDuration;
    // Some rank adds nothing because the cumulative FM does not fall.
    bool flatIncrement = false;
    int validCount = 0;
    // How the index (判定指数) was obtained.
    enum class Source {
        None,             // no index
        Cli,              // it is the CLI
        OnlyTask,         // the STLI of the one valid task (indexTask)
        LongestDuration,  // every LD the longest
        BeforeBeyond,     // summed up to where the frequencies leave the table
        LargestStli,      // the largest STLI: a task alone is beyond the table
        FlatIncrements,   // increments where FM does not fall counted as 0
        TaskLi,           // one task's LI
    };
    Source source = Source::None;
    int indexTask = 0;
    std::optional<float> cli;  // the job's CLI, when it is computable
    bool forTask = false;      // AssessTask
    // The ranking at the longest LD (task numbers, rank 1 first), where it was worked out.
    std::vector<int> longestOrder;
};

// The job after AnalyseComposite: the tasks in use, those left out and why, and the verdict
// from the index taken over the valid tasks at the longest of their durations.
JobAssessment AssessJob(const Engine& engine);

// One task after AnalyseTask, as the single-task window sees it (use flag and Lmax play no
// part): its LI, or why it has none.
JobAssessment AssessTask(const Engine& engine, int task);

// "少なくとも改善が必要" when at_least, otherwise the verdict.
std::string VerdictText(const JobAssessment& assessment);
// Why the verdict is not read from the bands, short enough for a window's label ("頻度が頻度表
// の範囲外"; for one task beyond the limits the multipliers, "HM・AM = 0"); empty when it is.
std::string VerdictReasonText(const JobAssessment& assessment);
// The verdict line every front end shows: "判定: 早急な改善が必要（頻度が頻度表の範囲外）",
// "判定: 許容範囲".
std::string VerdictLine(const JobAssessment& assessment);
// How the index was obtained: "CLI", "作業時間をすべて 8 時間として求めた値", "LI"; empty
// without an index.
std::string IndexSourceText(const Engine& engine, const JobAssessment& assessment);
// "判定指数 = 2.03（作業時間をすべて 8 時間として求めた値）"; empty without an index.
std::string IndexText(const Engine& engine, const JobAssessment& assessment);
// "CLI = 0.89", "CLI は計算できません".
std::string CliText(const JobAssessment& assessment);
// What the bands mean, and that a verdict with its reason beside it is not read from them.
inline constexpr const char* kIndexBandsText =
    "判定指数 ≦ 1 許容範囲、1 < 判定指数 ≦ 3 改善が必要、判定指数 > 3 早急な改善が必要"
    "（理由を添えた判定は判定指数によりません）";

// The caption of a measure's field in the single-task window: "平均荷物重量Lav(kg)", ...
constexpr const char* FieldCaption(Measure measure)
{
    switch (measure) {
    case Measure::LD: return "作業時間 LD (時間)";
    case Measure::F: return "取り扱い頻度F(回/分)";
    case Measure::A1: return "移動元ひねり角A1(度)";
    case Measure::A2: return "移動先ひねり角A2(度)";
    case Measure::Lav: return "平均荷物重量Lav(kg)";
    case Measure::Lmax: return "最大荷物重量Lmax(ｋｇ)";
    case Measure::H1: return "移動元荷物水平位置H1(cm)";
    case Measure::H2: return "移動先荷物水平位置H2(cm)";
    case Measure::V1: return "移動元荷物垂直位置V1(cm)";
    case Measure::V2: return "移動先荷物垂直位置V2(cm)";
    }
    return "";
}
inline constexpr const char* kCouplingCaption = "結合タイプC";
// The caption without its unit: "平均荷物重量Lav", "作業時間 LD".
std::string MeasureCaption(Measure measure);

// The points worth telling beyond the report (without the leading "・"), then the index
// (IndexText) and the verdict line; empty when there is nothing to tell (a job of one
// acceptable task included).
std::vector<std::string> JobNotes(const Engine& engine, const JobAssessment& assessment);
// The points alone, for a page that shows the verdict and its index on a band of their own.
std::vector<std::string> JobPoints(const Engine& engine, const JobAssessment& assessment);
// For one task: why its LI cannot be computed, and the verdict line; empty when it can, and
// for a row with nothing entered.
std::vector<std::string> TaskNotes(const Engine& engine, const JobAssessment& assessment);
std::vector<std::string> TaskPoints(const Engine& engine, const JobAssessment& assessment);

// How a window shows a verdict: the text, its colour, and the points in a tooltip.
enum class VerdictTone { None, Green, Amber, Red };
// 許容範囲 green, 改善が必要 amber, 早急な改善が必要 red, none for 判定できません.
VerdictTone ToneOf(const JobAssessment& assessment);
struct VerdictLabel {
    std::string text;  // "判定: 許容範囲"; "⚠ " in front when there are points to tell
    VerdictTone tone = VerdictTone::None;  // 許容範囲 green, 改善が必要 amber, 早急 red
    std::string tooltip;                   // the points, "・" in front, one a line
    bool operator==(const VerdictLabel&) const = default;
};
// The job's verdict, after AnalyseComposite.
VerdictLabel JobVerdictLabel(const Engine& engine);
// One task's verdict, after AnalyseTask; with a multiplier of 0 the multipliers are named
// ("（HM = 0）"). Empty for a row with nothing entered.
VerdictLabel TaskVerdictLabel(const Engine& engine, int task);

// The block appended to a report: an empty line, "【注意】", one "・" line per point (CR LF
// after each). Empty for no points.
std::string NoteBlock(const std::vector<std::string>& points);

}  // namespace kaz
