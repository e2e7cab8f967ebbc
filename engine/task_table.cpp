#include "task_table.h"

#include <charconv>
#include <cmath>

namespace kaz {

TaskRecord ClearedRecord()
{
    TaskRecord r;
    r.use = 1;
    r.LD = r.F = r.Lav = r.Lmax = kMissing;
    r.H1 = r.H2 = r.V1 = r.V2 = r.A1 = r.A2 = kMissing;
    r.coupling = 1;
    r.SC = 1;
    return r;
}

TaskRecord DefaultTask()
{
    TaskRecord r = ClearedRecord();
    r.Lav = 5;
    r.Lmax = 10;
    r.H1 = 20;
    r.V1 = 50;
    r.H2 = 40;
    r.V2 = 100;
    r.A1 = 0;
    r.A2 = 0;
    r.F = 1;
    r.LD = 8;
    return r;
}

void InitTaskTable(TaskTable& table)
{
    table.taskCount = kWindowTasks;
    for (int t = 1; t <= kWindowTasks; ++t)
        table.task(t) = ClearedRecord();
    table.task(1) = DefaultTask();
    table.currentTask = 1;
}

void ClearTaskRecord(TaskTable& table, int task)
{
    if (task >= 1 && task <= kSlotCount)
        table.task(task) = ClearedRecord();
}

void ClearTaskTable(TaskTable& table)
{
    table.taskCount = kWindowTasks;
    table.comment.clear();
    for (int t = 1; t <= kWindowTasks; ++t)
        table.task(t) = ClearedRecord();
    table.currentTask = 1;
}

Range MeasureRange(Measure m)
{
    switch (m) {
    case Measure::LD: return {0, 8};
    case Measure::F: return {0, 200};
    case Measure::A1:
    case Measure::A2: return {0, 180};
    case Measure::Lav:
    case Measure::Lmax: return {0, 100};
    case Measure::H1:
    case Measure::H2: return {0, 200};
    case Measure::V1:
    case Measure::V2: return {0, 300};
    }
    return {0, 0};
}

float& MeasureRef(TaskRecord& r, Measure m)
{
    switch (m) {
    case Measure::LD: return r.LD;
    case Measure::F: return r.F;
    case Measure::A1: return r.A1;
    case Measure::A2: return r.A2;
    case Measure::Lav: return r.Lav;
    case Measure::Lmax: return r.Lmax;
    case Measure::H1: return r.H1;
    case Measure::H2: return r.H2;
    case Measure::V1: return r.V1;
    case Measure::V2: return r.V2;
    }
    return r.LD;
}

float MeasureValue(const TaskRecord& r, Measure m)
{
    return MeasureRef(const_cast<TaskRecord&>(r), m);
}

std::string TrimBlanks(std::string_view text)
{
    static constexpr std::string_view kWide = "\xE3\x80\x80";  // U+3000
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kWide))
            text.remove_prefix(kWide.size());
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kWide))
            text.remove_suffix(kWide.size());
        else
            break;
    }
    return std::string(text);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of `s` that is a decimal number:
// [+|-] digits [. digits] with at least one digit, optionally followed by an exponent.
std::size_t DecimalPrefix(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j])) { ++j; ++expDigits; }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

// Parses a complete decimal number; false when the text is anything else.
bool ParseDecimal(std::string_view s, double& out)
{
    if (s.empty() || DecimalPrefix(s) != s.size())
        return false;
    if (s.front() == '+')
        s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) {
        out = (s.front() == '-') ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    return ec == std::errc() && ptr == s.data() + s.size();
}

float StoreInRange(double value, Measure m)
{
    const float f = static_cast<float>(value);
    const Range r = MeasureRange(m);
    if (!std::isfinite(f) || f < r.lowest || f > r.highest)
        return kMissing;
    return f;
}

}  // namespace

bool ParseDecimalNumber(std::string_view text, double& out) { return ParseDecimal(text, out); }

float TakeSingleField(std::string_view text, Measure m)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return kMissing;
    double v = 0;
    if (!ParseDecimal(t, v))
        return kMissing;  // "12kg" is not a number as a whole: treat like an empty field
    return StoreInRange(v, m);
}

float TakeMultiField(std::string_view text, Measure m)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return kMissing;
    double v = 0;
    const std::size_t n = DecimalPrefix(t);
    if (n > 0 && !ParseDecimal(std::string_view(t).substr(0, n), v))
        v = 0;
    return StoreInRange(v, m);
}

}  // namespace kaz
