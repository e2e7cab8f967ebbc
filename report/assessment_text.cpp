/*
 * Builds the Japanese texts of the printed assessment from an Engine's task table and composite
 * result. Composite arrays are read by rank from 1 to the valid-task count. A missing value is any
 * negative number, printed as "未入力", "*" or a sentence on why it could not be computed. CliNotes,
 * CliDerivation and the increment reasons all take their summed frequencies from
 * CumulativeFrequencies, so every printed sum matches.
 */
#include "report/assessment_text.h"

#include <algorithm>

#include "report/redesign_text.h"
#include "report/task_report.h"
#include "report/verdict.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// Three duration classes: up to 1 hour, over 1 up to 2, and over 2. For example, 1.5 h and 2.0 h
// are both class 2, and 2.5 h is class 3.
int DurationClass(float LD) { return LD <= 1 ? 1 : (LD > 2 ? 3 : 2); }

std::string TaskLabel(const Engine& e, int task)
{
    return "No." + std::to_string(task) + BracketedName(e.table, task);
}

// Why the increment of rank k (2 or more) could not be computed.
std::string IncrementReason(const Engine& e, const std::vector<float>& sumF, int k)
{
    const CompositeResult& c = e.composite;
    const std::size_t uk = static_cast<std::size_t>(k);
    const int t = c.rank[uk], s = c.rank[uk - 1];
    const TaskRecord& now = e.table.task(t);
    const TaskRecord& before = e.table.task(s);
    const std::string head = "順位" + std::to_string(k) + "（" + TaskLabel(e, t) + "）の増分: ";
    // The checks run in order and the first match gives the reason. A zero cumulative FM at rank k
    // or k−1 comes first, and rank k is named when both are zero.
    if (c.cumFM[uk] <= 0 || c.cumFM[uk - 1] <= 0) {
        const int z = c.cumFM[uk] <= 0 ? k : k - 1;
        const TaskRecord& zt = e.table.task(c.rank[static_cast<std::size_t>(z)]);
        return head + "順位" + std::to_string(z) + "までの頻度の合計 " +
               PlainNumberText(sumF[static_cast<std::size_t>(z)]) + " 回/分では、作業時間 " +
               PlainNumberText(zt.LD) + " 時間の頻度係数 FM が 0 になります。";
    }
    if (now.F <= 0)
        return head + "頻度 F が 0 回/分なので、頻度の合計が増えず FM が下がりません。";
    // Tasks in different duration classes, such as 1 h against 1.5 h, get this reason before the
    // V1 check is reached.
    if (DurationClass(now.LD) != DurationClass(before.LD))
        return head + "作業時間が " + TaskLabel(e, s) + " の " + PlainNumberText(before.LD) +
               " 時間と異なる区分（" + PlainNumberText(now.LD) +
               " 時間）なので、FM が前の順位より下がりません。";
    if ((now.V1 < 75) != (before.V1 < 75))
        return head + "移動元の高さ V1 が " + TaskLabel(e, s) +
               " と異なる区分（75 cm 未満と以上）なので、FM が前の順位より下がりません。";
    return head + "頻度の合計 " + PlainNumberText(sumF[uk]) +
           " 回/分では FM が前の順位と同じで、下がりません。";
}

}  // namespace

std::vector<int> TasksInUse(const TaskTable& table)
{
    std::vector<int> out;
    // The count is clamped to kSlotCount, so a task count beyond the slots reads no further.
    const int count = std::min<int>(table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t) {
        const TaskRecord& r = table.task(t);
        bool any = false;
        // A measure counts as entered when it is nonnegative. A row whose measures are all
        // negative is left out even with its use flag set.
        for (Measure m : kAllMeasures)
            any = any || MeasureValue(r, m) >= 0;
        if (r.use == 1 && any)
            out.push_back(t);
    }
    return out;
}

std::vector<int> ExcludedTasks(const Engine& engine)
{
    std::vector<int> out;
    const CompositeResult& c = engine.composite;
    // The loop follows TasksInUse, which counts upward, so the result is ascending. A task counts
    // as ranked only if it appears among ranks 1 to valid.
    for (int t : TasksInUse(engine.table)) {
        bool ranked = false;
        for (int k = 1; k <= c.valid; ++k)
            ranked = ranked || c.rank[static_cast<std::size_t>(k)] == t;
        if (!ranked)
            out.push_back(t);
    }
    return out;
}

std::string MeasureText(float value, const char* unit)
{
    // Only a negative value is missing, so zero prints as, for example, "0 cm".
    if (value < 0)
        return "未入力";
    return PlainNumberText(value) + " " + unit;
}

const char* TargetInputUnit(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return "kg";
    case TargetInput::H1:
    case TargetInput::V1:
    case TargetInput::H2:
    case TargetInput::V2: return "cm";
    case TargetInput::A1:
    case TargetInput::A2: return "度";
    case TargetInput::F: return "回/分";
    case TargetInput::LD: return "時間";
    case TargetInput::Coupling: return "";
    }
    return "";
}

const char* CouplingText(int coupling)
{
    switch (coupling) {
    case 1: return "良好";
    case 2: return "普通";
    case 3: return "不良";
    default: return "－";
    }
}

const char* ScText(int sc) { return sc == 1 ? "あり" : "なし"; }

std::string TargetValueText(const InputTarget& target)
{
    if (!target.value)
        return kNoTargetText;
    // The coupling target is held as a float code and truncated to int to look up its word.
    if (target.input == TargetInput::Coupling)
        return CouplingText(static_cast<int>(*target.value));
    return MeasureText(*target.value, TargetInputUnit(target.input));
}

std::string TargetCurrentText(const InputTarget& target)
{
    if (target.input == TargetInput::Coupling)
        return CouplingText(static_cast<int>(target.current));
    return MeasureText(target.current, TargetInputUnit(target.input));
}

std::vector<std::string> LiMissingReasons(const TaskRecord& task, const RedesignTargets& targets)
{
    std::vector<std::string> out;
    // Zero-multiplier reasons, when there are any, are returned alone. Only without them are the
    // missing inputs (joined into one line) and a missing coupling listed, each as its own line,
    // with a generic line as the last resort.
    if (targets.li >= 0)
        return out;
    for (const ZeroMultiplier& z : targets.zeros)
        out.push_back(ZeroMultiplierReason(task, z));
    if (!out.empty())
        return out;
    std::string names;
    for (Measure m : targets.missing)
        names += (names.empty() ? "" : "、") + std::string(MeasureName(m));
    if (!names.empty())
        out.push_back(names + " が未入力のため計算できません");
    if (targets.couplingMissing)
        out.push_back("荷物の持ちやすさの区分がないため計算できません");
    if (out.empty())
        out.push_back("計算できません");
    return out;
}

std::vector<float> CumulativeFrequencies(const Engine& engine)
{
    const CompositeResult& c = engine.composite;
    // One slot per rank plus index 0, which stays 0. For example, F of 2, 1 and 0.5 for ranks 1 to
    // 3 gives {0, 2, 3, 3.5}. A negative valid count gives a single zero.
    std::vector<float> sum(static_cast<std::size_t>(std::max<int>(c.valid, 0)) + 1, 0.0f);
    float s = 0;
    for (int k = 1; k <= c.valid; ++k) {
        s += engine.table.task(c.rank[static_cast<std::size_t>(k)]).F;
        sum[static_cast<std::size_t>(k)] = s;
    }
    return sum;
}

std::vector<std::string> CliNotes(const Engine& engine)
{
    const CompositeResult& c = engine.composite;
    if (c.valid < 1)
        return {
            "有効なタスク（使用するタスクで LI と Lmax のあるもの）がないため、CLI "
            "は計算できません。"};
    if (c.valid == 1) {
        const float stli = c.STLI[1];
        return {"有効なタスクは " + TaskLabel(engine, c.rank[1]) +
                " だけなので、CLI は計算できません。判定指数はその STLI（" + TwoDecimalText(stli) +
                "）です。"};
    }
    std::vector<std::string> out;
    const std::vector<float> sumF = CumulativeFrequencies(engine);
    // Only ranks with a negative increment get a reason. The heading goes in front once any exist,
    // so an empty result with two or more valid tasks means every increment was computed.
    for (int k = 2; k <= c.valid; ++k)
        if (c.dltLI[static_cast<std::size_t>(k)] < 0)
            out.push_back(IncrementReason(engine, sumF, k));
    if (!out.empty())
        out.insert(out.begin(), "増分 ΔLI を計算できない順位があるため、CLI は計算できません。");
    return out;
}

std::vector<DerivationRow> CliDerivation(const Engine& engine)
{
    const CompositeResult& c = engine.composite;
    std::vector<DerivationRow> rows;
    if (c.valid < 2)
        return rows;
    const std::vector<float> sumF = CumulativeFrequencies(engine);
    // Rank 1's row shows STLI1 as both its increment and its running sum.
    float running = c.STLI[1];
    for (int k = 1; k <= c.valid; ++k) {
        const std::size_t uk = static_cast<std::size_t>(k);
        DerivationRow r{k,         c.rank[uk],  engine.table.task(c.rank[uk]).F,
                        sumF[uk],  c.cumFM[uk], c.FILI[uk],
                        c.STLI[1], running};
        if (k > 1) {
            r.increment = c.dltLI[uk];
            // The addition is done in double and narrowed back. For example, 0.85 then 0.04 gives
            // 0.89. A negative increment sets running to kMissing, and the check on running
            // carries that to every later rank.
            running = (r.increment >= 0 && running >= 0)
                          ? static_cast<float>(static_cast<double>(running) + r.increment)
                          : kMissing;
            r.running = running;
        }
        rows.push_back(r);
    }
    return rows;
}

std::string CliSumText(const Engine& engine)
{
    const CompositeResult& c = engine.composite;
    std::string sum = TwoDecimalText(c.STLI[1]);
    for (int k = 2; k <= c.valid; ++k) {
        const float d = c.dltLI[static_cast<std::size_t>(k)];
        // Each missing increment prints as "*" while later ones still print their values. The
        // total comes from c.CLI, not from this sum.
        sum += " + " + (d >= 0 ? TwoDecimalText(d) : std::string("*"));
    }
    return "CLI = " + sum + " = " +
           (c.CLI >= 0 ? TwoDecimalText(c.CLI) : std::string("計算できません"));
}

std::string DateText(int year, int month, int day)
{
    // No zero padding is added: 2026, 1, 5 gives "2026年1月5日".
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

}  // namespace kaz
