/*
 * Builds the texts of the improvement-target window for one task from its redesign targets and
 * optional weight rules. BuildTargetsText fills one row per target input, pairing text.targets[i]
 * with targets.inputs[i] by position. TargetText decides each row's target cell: 変更不要, a value, or
 * the missing fields. It then lists the zero-multiplier reasons, followed by either the
 * weight-rule rows or a note that Lmax is missing. TargetInputLabel gives the first-column label
 * for each input.
 */
#include "report/targets_text.h"

#include "report/assessment_text.h"
#include "report/redesign_text.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz {

const char* TargetInputLabel(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return "平均荷物重量 Lav";
    case TargetInput::H1: return "移動元水平位置 H1";
    case TargetInput::V1: return "移動元垂直位置 V1";
    case TargetInput::H2: return "移動先水平位置 H2";
    case TargetInput::V2: return "移動先垂直位置 V2";
    case TargetInput::A1: return "移動元ひねり角 A1";
    case TargetInput::A2: return "移動先ひねり角 A2";
    case TargetInput::F: return "取り扱い頻度 F";
    case TargetInput::LD: return "作業時間 LD";
    case TargetInput::Coupling: return "結合タイプ C";
    }
    return "";
}

namespace {

// The measure an input edits; none for the coupling.
std::optional<Measure> MeasureOf(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return Measure::Lav;
    case TargetInput::H1: return Measure::H1;
    case TargetInput::V1: return Measure::V1;
    case TargetInput::H2: return Measure::H2;
    case TargetInput::V2: return Measure::V2;
    case TargetInput::A1: return Measure::A1;
    case TargetInput::A2: return Measure::A2;
    case TargetInput::F: return Measure::F;
    case TargetInput::LD: return Measure::LD;
    case TargetInput::Coupling: return std::nullopt;
    }
    return std::nullopt;
}

// The target column: nothing to change while the task meets the target, else the value, or
// why there is none. A field the analysis needs that is missing (other than the input itself,
// which the search fills in) is named, since entering it is the first thing to do.
std::string TargetText(const InputTarget& t, const RedesignTargets& all)
{
    // An acceptable task shows 変更不要 in every row, even where a value was found.
    if (all.acceptable)
        return kNoChangeText;
    if (t.value)
        return TargetValueText(t);
    std::string why;
    // With H1 and V1 missing, the H1 row reads only "V1 が入力されていません", while the Lav row lists both,
    // joined by "、". When nothing is left to name, the row falls back to kNoTargetText.
    for (Measure m : all.missing)
        if (MeasureOf(t.input) != m)
            why += (why.empty() ? "" : "、") + MissingMeasureText(m);
    // The coupling row does not report a missing coupling, because the coupling is the value that
    // row searches for.
    if (all.couplingMissing && t.input != TargetInput::Coupling)
        why += (why.empty() ? "" : "、") + std::string(kCouplingMissingText);
    return why.empty() ? kNoTargetText : why;
}

std::string LimitText(float limit, bool ok)
{
    return PlainNumberText(limit) + " kg 未満 " + (ok ? "✓" : "✗");
}

}  // namespace

TargetsText BuildTargetsText(int task, const TaskRecord& record, const RedesignTargets& targets,
                             const std::optional<WeightRules>& rules)
{
    TargetsText text;
    const std::string name = TrimBlanks(record.name);
    text.task = "No." + std::to_string(task) + (name.empty() ? "" : "　" + name);
    // A negative LI means the task could not be analysed, so the cell stays empty.
    text.liNow = targets.li >= 0 ? TwoDecimalText(targets.li) : std::string();
    text.note = "ほかの項目は今のままで、その項目だけを変えて LI を " +
                TwoDecimalText(targets.target) + " 以下にする値です。";
    // targets.inputs must hold at least one entry per window row, in the same order as the rows.
    for (std::size_t i = 0; i < text.targets.size(); ++i) {
        TargetsText::TargetRow& row = text.targets[i];
        const InputTarget& in = targets.inputs[i];
        row.current = TargetCurrentText(in);
        row.target = TargetText(in, targets);
        row.li = in.value ? TwoDecimalText(in.li) : std::string();
    }
    for (const ZeroMultiplier& z : targets.zeros)
        text.zeros.push_back(ZeroMultiplierReason(record, z));
    // A placeholder line keeps the zero list from ever being empty.
    if (text.zeros.empty())
        text.zeros.push_back("0 になる係数はありません。");
    // Without rules, the function returns here, leaving rules, bodyMen and bodyWomen empty.
    if (!rules) {
        text.rulesCaption = "重量の基準";
        text.noRules = "Lmax が未入力のため判定できません。";
        return text;
    }
    text.rulesCaption = "重量の基準（最大荷物重量 Lmax = " + MeasureText(rules->lmax, "kg") + "）";
    for (const WeightLimit& l : rules->limits)
        text.rules.push_back({l.who, LimitText(l.intermittent, l.intermittentOk),
                              LimitText(l.continuous, l.continuousOk)});
    text.bodyMen = "腰痛予防対策指針: 男性は体重 " + OneDecimalText(rules->minBodyWeightMen) +
                   " kg 以上なら目安（体重の 40%）の内です。";
    text.bodyWomen = "腰痛予防対策指針: 女性は体重 " + OneDecimalText(rules->minBodyWeightWomen) +
                     " kg 以上なら目安（体重の 24%）の内です。";
    return text;
}

}  // namespace kaz
