#include "task_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "cp932.h"
#include "text/field_parse.h"
#include "text/lines.h"
#include "text/number_text.h"

namespace kaz {

std::string NumberItem(float value)
{
    std::string digits = PlainNumberText(value);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    if (digits.starts_with("0."))
        digits.erase(0, 1);  // .5, as the format has always written fractions
    return (negative ? "-" : " ") + digits + " ";
}

std::string NumberItem(std::int16_t value)
{
    const int v = value;
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

std::string WriteTaskFile(const TaskTable& table)
{
    std::string out;
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    line(kFormatMark);
    line(Utf8ToCp932(table.comment));
    line(NumberItem(table.taskCount));
    const int count = std::min<int>(table.taskCount, kSlotCount);
    for (int k = 1; k <= count; ++k) {
        const TaskRecord& t = table.task(k);
        line(Utf8ToCp932(t.name));
        std::string data;
        for (const std::string& item :
             {NumberItem(t.use), NumberItem(t.Lav), NumberItem(t.Lmax), NumberItem(t.H1),
              NumberItem(t.V1), NumberItem(t.H2), NumberItem(t.V2), NumberItem(t.A1),
              NumberItem(t.A2), NumberItem(t.F), NumberItem(t.LD), NumberItem(t.coupling),
              NumberItem(t.SC)}) {
            if (!data.empty())
                data += ",";
            data += item;
        }
        line(data);
    }
    if (!table.details.Empty()) {
        line(kDetailsMark);
        for (const DetailField& f : kDetailFields) {
            std::string value = Utf8ToCp932(table.details.*f.member);
            std::replace_if(
                value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            line(std::string(f.key) + "=" + value);
        }
    }
    return out;
}

namespace {

std::string_view TrimItem(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<float> FloatItem(std::string_view item)
{
    double v = 0;
    if (!ParseDecimalNumber(TrimItem(item), v))
        return std::nullopt;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<std::int16_t> IntItem(std::string_view item)
{
    double v = 0;
    if (!ParseDecimalNumber(TrimItem(item), v))
        return std::nullopt;
    if (v != std::floor(v) || v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

bool ReadDataLine(std::string_view line, TaskRecord& t)
{
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t comma = line.find(',');
        items.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    if (items.size() != 13)
        return false;
    const auto use = IntItem(items[0]);
    const auto coupling = IntItem(items[11]);
    const auto sc = IntItem(items[12]);
    if (!use || !coupling || !sc)
        return false;
    t.use = *use;
    t.coupling = *coupling;
    t.SC = *sc;
    float* floats[] = {&t.Lav, &t.Lmax, &t.H1, &t.V1, &t.H2, &t.V2, &t.A1, &t.A2, &t.F, &t.LD};
    for (std::size_t i = 0; i < 10; ++i) {
        const auto v = FloatItem(items[i + 1]);
        if (!v)
            return false;
        *floats[i] = *v;
    }
    return true;
}

// The details among the lines that follow the tasks; none without the marker.
AssessmentDetails ReadDetails(std::span<const std::string_view> rest)
{
    AssessmentDetails d;
    const auto mark = std::find(rest.begin(), rest.end(), kDetailsMark);
    if (mark == rest.end())
        return d;
    for (auto it = mark + 1; it != rest.end(); ++it) {
        const std::size_t eq = it->find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = it->substr(0, eq);
        for (const DetailField& f : kDetailFields)
            if (key == f.key)
                if (auto value = Cp932ToUtf8(it->substr(eq + 1)))
                    d.*f.member = std::move(*value);
    }
    return d;
}

}  // namespace

const char* ReadFailureMessage(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Ok: return "";
    case ReadStatus::BadFormat: return kMsgBadFormat;
    case ReadStatus::ReadError: return kMsgReadError;
    }
    return kMsgReadError;
}

ReadStatus ReadTaskFile(std::string_view bytes, TaskTable& table)
{
    if (bytes.size() > kMaxTaskFileBytes)
        return ReadStatus::ReadError;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty())
        return ReadStatus::ReadError;
    if (lines[0] != kFormatMark)
        return ReadStatus::BadFormat;
    if (lines.size() < 3)
        return ReadStatus::ReadError;

    TaskTable fresh = table;  // commit only once everything has been read
    const auto comment = Cp932ToUtf8(lines[1]);
    const auto count = IntItem(lines[2]);
    if (!comment || !count || *count < 1 || *count > kSlotCount)
        return ReadStatus::ReadError;
    if (lines.size() < 3 + 2 * static_cast<std::size_t>(*count))
        return ReadStatus::ReadError;
    fresh.comment = *comment;
    fresh.taskCount = *count;
    for (int k = 1; k <= *count; ++k) {
        const std::size_t at = 3 + 2 * static_cast<std::size_t>(k - 1);
        const auto name = Cp932ToUtf8(lines[at]);
        if (!name || !ReadDataLine(lines[at + 1], fresh.task(k)))
            return ReadStatus::ReadError;
        fresh.task(k).name = *name;
    }
    const std::size_t end = 3 + 2 * static_cast<std::size_t>(*count);
    fresh.details = ReadDetails(std::span(lines).subspan(end));
    table = std::move(fresh);
    return ReadStatus::Ok;
}

}  // namespace kaz
