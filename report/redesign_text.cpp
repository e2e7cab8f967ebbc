// TEMPORARY stand-in, replaced by the real reason texts at merge.
#include "redesign_text.h"

#include "number_text.h"

namespace kaz {

std::string ZeroMultiplierReason(const TaskRecord& task, const ZeroMultiplier& zero)
{
    const bool origin = zero.location == 1;
    switch (zero.multiplier) {
    case ZeroFactor::HM:
        return std::string(origin ? "H1" : "H2") + " が 63 cm を超えているため HM = 0";
    case ZeroFactor::VM:
        return std::string(origin ? "V1" : "V2") + " が 175 cm を超えているため VM = 0";
    case ZeroFactor::DM:
        return "V1 と V2 の差が 175 cm を超えているため DM = 0";
    case ZeroFactor::AM:
        return std::string(origin ? "A1" : "A2") + " が 135 度を超えているため AM = 0";
    case ZeroFactor::FM:
        return "F " + PlainNumberText(task.F) + " 回/分、LD " + PlainNumberText(task.LD) +
               " 時間では FM = 0";
    }
    return {};
}

} // namespace kaz
