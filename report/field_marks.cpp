/*
 * Turns one task's record and its analysis into a mark and tooltip for each of the ten measure
 * fields. MarkFields works in layers. A task whose measures are all missing gets no marks at all.
 * Otherwise each missing measure is marked with its accepted range. Next, the reasons for each
 * zero multiplier are gathered per source field through SourcesOf, and a field not already missing
 * becomes BeyondLimit. Last, when Lav and Lmax are both present with Lav above Lmax, both fields
 * are overwritten as Inconsistent.
 */
#include "report/field_marks.h"

#include <algorithm>
#include <vector>

#include "engine/redesign.h"
#include "report/redesign_text.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// Each unit carries its own leading space except the degree sign, which follows the number
// directly; a value outside the enum gets no unit.
const char* UnitOf(Measure m)
{
    switch (m) {
    case Measure::LD: return " 時間";
    case Measure::F: return " 回/分";
    case Measure::A1:
    case Measure::A2: return "°";
    case Measure::Lav:
    case Measure::Lmax: return " kg";
    case Measure::H1:
    case Measure::H2:
    case Measure::V1:
    case Measure::V2: return " cm";
    }
    return "";
}

// The fields whose values a zero multiplier comes from.
std::array<Measure, 2> SourcesOf(const ZeroMultiplier& zero, int& count)
{
    // Location 2 selects the destination fields; any other location, 0 included, reads as the
    // origin.
    const bool origin = zero.location != 2;
    // count tells the caller how many entries of the pair are real. It is 1 for HM, VM, AM and FM,
    // whose second entry is only filler; 2 for DM, which comes from V1 and V2 together; and 0 for
    // an unlisted factor. Example: VM zero at location 2 gives {V2, V1} with count 1, so only V2
    // is marked.
    count = 1;
    switch (zero.multiplier) {
    case ZeroFactor::HM: return {origin ? Measure::H1 : Measure::H2, Measure::H1};
    case ZeroFactor::VM: return {origin ? Measure::V1 : Measure::V2, Measure::V1};
    case ZeroFactor::DM: count = 2; return {Measure::V1, Measure::V2};
    case ZeroFactor::AM: return {origin ? Measure::A1 : Measure::A2, Measure::A1};
    case ZeroFactor::FM: return {Measure::F, Measure::F};
    }
    count = 0;
    return {Measure::F, Measure::F};
}

}  // namespace

// MeasureRange's lowest and highest are printed with PlainNumberText, and UnitOf's unit follows
// them; this is the tooltip of a Missing field.
std::string AcceptedRangeText(Measure measure)
{
    const Range r = MeasureRange(measure);
    return PlainNumberText(r.lowest) + "〜" + PlainNumberText(r.highest) + UnitOf(measure) +
           " の数値を入力してください";
}

FieldMarks MarkFields(const TaskRecord& task, const TaskResult& result)
{
    FieldMarks marks;
    // A task with nothing entered (a cleared one) is not yet in use: no field is wrong.
    if (std::all_of(kAllMeasures.begin(), kAllMeasures.end(),
                    [&](Measure m) { return MeasureValue(task, m) < 0; }))
        return marks;
    // Below 0 is the stored form of a missing value, the same test as the cleared-task check
    // above.
    for (Measure m : kAllMeasures) {
        if (MeasureValue(task, m) < 0)
            marks[static_cast<std::size_t>(m)] = {FieldMark::Missing, AcceptedRangeText(m)};
    }
    std::array<std::vector<std::string>, kAllMeasures.size()> reasons;
    // Reasons are collected per field before any mark is set, so a field fed by two zero
    // multipliers (V1 through VM and DM) ends up with both lines.
    for (const ZeroMultiplier& zero : ZeroMultipliers(result, task.SC)) {
        const std::string reason = ZeroMultiplierReason(task, zero);
        int count = 0;
        const auto sources = SourcesOf(zero, count);
        for (int i = 0; i < count; ++i) {
            // The reasons array is indexed by Measure value, matching FieldMarks.
            auto& lines = reasons[static_cast<std::size_t>(sources[std::size_t(i)])];
            // DM and FM are the same at both locations: their reason is given once.
            if (std::find(lines.begin(), lines.end(), reason) == lines.end())
                lines.push_back(reason);
        }
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // A Missing field keeps its range tooltip even if a zero-multiplier reason names it.
        if (marks[i].mark == FieldMark::Missing || reasons[i].empty())
            continue;
        marks[i].mark = FieldMark::BeyondLimit;
        // Lines are joined with a newline, with none before the first.
        for (const std::string& line : reasons[i])
            marks[i].tooltip += (marks[i].tooltip.empty() ? "" : "\n") + line;
    }
    // Both values must be present (not below 0); this runs last, so it replaces whatever mark
    // either field had.
    if (task.Lav >= 0 && task.Lmax >= 0 && task.Lav > task.Lmax)
        for (Measure m : {Measure::Lav, Measure::Lmax})
            marks[static_cast<std::size_t>(m)] = {FieldMark::Inconsistent, kLavAboveLmaxText};
    return marks;
}

}  // namespace kaz
