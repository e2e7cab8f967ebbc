/*
 * Turns a zero multiplier found by the redesign analysis into a sentence that names the input and
 * the bound it passes, and words a missing measure. For FM the sentence asks a private copy of the
 * frequency table where FM becomes 0 for the task's LD and V1, then quotes that frequency.
 */
#include "report/redesign_text.h"

#include <cmath>

#include "text/number_text.h"

namespace kaz {

namespace {

// The frequency table is fixed, so the reason can read its own copy.
const FmTable& PublishedFmTable()
{
    // A function-local static is initialised once, on the first call, so the table is built a
    // single time and every later call shares it.
    static const FmTable table = [] {
        FmTable t;
        InitFmTable(t);
        return t;
    }();
    return table;
}

std::string FrequencyReason(const TaskRecord& task)
{
    const FmZeroLimit limit = FmZeroFrequency(PublishedFmTable(), task.LD, task.V1);
    std::string where;
    // An inclusive limit depends on which side of 75 cm V1 lies and starts at the frequency itself
    // (以上). Otherwise the zero range starts just above it (超).
    if (limit.inclusive)
        where = std::string("V1 ") + (task.V1 < 75 ? "75 cm 未満" : "75 cm 以上") + "では F " +
                PlainNumberText(limit.frequency) + " 回/分 以上";
    else
        where = "F " + PlainNumberText(limit.frequency) + " 回/分 超";
    return "F " + PlainNumberText(task.F) + " 回/分・LD " + PlainNumberText(task.LD) +
           " 時間は頻度表の 0 の範囲（" + where + "）にあるため FM = 0";
}

}  // namespace

std::string ZeroMultiplierReason(const TaskRecord& task, const ZeroMultiplier& zero)
{
    // Any location other than 2 counts as the origin, so only location 2 names the destination
    // input.
    const bool origin = zero.location != 2;
    switch (zero.multiplier) {
    case ZeroFactor::HM:
        return std::string(origin ? "H1" : "H2") + " が 63 cm を超えているため HM = 0";
    case ZeroFactor::VM:
        return std::string(origin ? "V1" : "V2") + " が 175 cm を超えているため VM = 0";
    case ZeroFactor::DM: {
        // The difference is taken in double and made absolute, so V1 10 and V2 200 give 190 either
        // way round.
        const float d = static_cast<float>(std::fabs(static_cast<double>(task.V1) - task.V2));
        return "V1 と V2 の差 " + PlainNumberText(d) + " cm が 175 cm を超えているため DM = 0";
    }
    case ZeroFactor::AM:
        return std::string(origin ? "A1" : "A2") + " が 135° を超えているため AM = 0";
    case ZeroFactor::FM: return FrequencyReason(task);
    }
    return "";
}

std::string MissingMeasureText(Measure measure)
{
    return std::string(MeasureName(measure)) + " が入力されていません";
}

}  // namespace kaz
