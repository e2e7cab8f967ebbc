/*
 * Converts a task table to and from the text task-file format. Writing produces CP932 lines ended
 * by CR LF. Reading checks the format mark, decodes the comment and names in a chosen encoding,
 * parses each task's thirteen comma-separated items and then picks up the optional details
 * section. Reading fills a copy of the table and moves it into place only after every line has
 * succeeded, so a failure leaves the caller's table as it was. When a file has no UTF-8 byte-order
 * mark and contains non-ASCII bytes, it is read both ways and the two results are compared to pick
 * an encoding. RecordAsUsed and RecordToWrite let a save restore values the file held outside
 * their rules, as long as the value that replaced them has not been changed.
 */
#include "files/task_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "files/cp932.h"
#include "text/field_parse.h"
#include "text/lines.h"
#include "text/number_text.h"

namespace kaz {

// The sign is stripped and put back as a leading '-' or blank, and a zero before the point is
// dropped: a text of "-0.25" becomes "-.25 ", and "3" becomes " 3 ".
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

// The value is widened to int before it is negated, so -32768 gives the digits 32768 without
// overflowing int16. For example, -7 gives "-7 " and 12 gives " 12 ".
std::string NumberItem(std::int16_t value)
{
    const int v = value;
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

TaskRecord RecordAsUsed(const TaskRecord& stored)
{
    // Works on a copy. The range test is written negated, so a NaN measure fails both comparisons
    // and also becomes kMissing.
    TaskRecord r = stored;
    for (Measure m : kAllMeasures) {
        float& v = MeasureRef(r, m);
        const Range range = MeasureRange(m);
        if (!(v >= range.lowest && v <= range.highest))
            v = kMissing;
    }
    // Coupling uses kMissing converted to int16 as its missing marker, while SC and use fall back
    // to a valid code instead.
    if (r.coupling < 1 || r.coupling > 3)
        r.coupling = static_cast<std::int16_t>(kMissing);
    if (r.SC < 1 || r.SC > 2)
        r.SC = 1;
    if (r.use < 0 || r.use > 1)
        r.use = 0;
    return r;
}

namespace {

// Restores the file's value only while the current value still equals the substitute RecordAsUsed
// chose. Any other value means it was edited and is kept. For example, a stored SC of 5 is used as
// 1: if SC is still 1 at save time, 5 is written; if 2 was chosen, 2 is written.
template <typename T>
void KeepStored(T& value, T stored, T used)
{
    if (value == used)
        value = stored;
}

}  // namespace

TaskRecord RecordToWrite(const TaskTable& table, int task)
{
    TaskRecord r = table.task(task);
    // at() throws std::out_of_range for a task beyond asStored. An empty entry means there is no
    // file record to honour, and the current record is written unchanged.
    const std::optional<TaskRecord>& stored = table.asStored.at(static_cast<std::size_t>(task));
    if (!stored)
        return r;
    // The substitutes are recomputed from the stored record, so no second copy has to be kept in
    // step with it.
    const TaskRecord used = RecordAsUsed(*stored);
    for (Measure m : kAllMeasures)
        KeepStored(MeasureRef(r, m), MeasureValue(*stored, m), MeasureValue(used, m));
    KeepStored(r.coupling, stored->coupling, used.coupling);
    KeepStored(r.SC, stored->SC, used.SC);
    KeepStored(r.use, stored->use, used.use);
    return r;
}

std::string WriteTaskFile(const TaskTable& table)
{
    std::string out;
    // Every line, including the last, is ended by CR LF through this lambda.
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    line(kFormatMark);
    line(Utf8ToCp932(table.comment));
    line(NumberItem(table.taskCount));
    // Tasks are numbered from 1, and the loop stops at kSlotCount even when taskCount is larger.
    const int count = std::min<int>(table.taskCount, kSlotCount);
    for (int k = 1; k <= count; ++k) {
        const TaskRecord t = RecordToWrite(table, k);
        line(Utf8ToCp932(t.name));
        std::string data;
        // The order must match ReadDataLine: use, the ten measures, coupling, SC. Each item
        // already carries its sign position and trailing blank, so a line reads like " 1 , 12 , 15
        // ,...".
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
            // A CR or LF inside a value would split its key=value line, so both become blanks.
            std::replace_if(
                value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            line(std::string(f.key) + "=" + value);
        }
    }
    return out;
}

namespace {

// Strips blanks and tabs at both ends, so the padded items written above parse again.
std::string_view TrimItem(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Well-formed UTF-8: no stray continuation byte, overlong form, surrogate or code beyond
// U+10FFFF.
bool ValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned lowest = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets the length: 110xxxxx takes one continuation byte, 1110xxxx two,
        // 11110xxx three. Anything else, including a lone continuation byte, is rejected.
        if ((c & 0xE0) == 0xC0) {
            n = 1, lowest = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, lowest = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, lowest = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The n continuation bytes sit at i+1 .. i+n, so all of them must lie below size.
        // Otherwise the sequence is cut off at the end.
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            // For the bytes E3 81 82, code starts at 3, becomes 3<<6|1 = 0xC1, then 0xC1<<6|2 =
            // 0x3042.
            code = (code << 6) | (t & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// A comment or name line as UTF-8; nothing when it is not valid in `encoding`.
std::optional<std::string> DecodeLine(std::string_view line, TextEncoding encoding)
{
    if (encoding == TextEncoding::Cp932)
        return Cp932ToUtf8(line);
    if (!ValidUtf8(line))
        return std::nullopt;
    return std::string(line);
}

const char* EncodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Cp932 ? "CP932" : "UTF-8";
}

// Why an item is not a number of its kind; empty when it is one.
enum class ItemFault { None, NotNumber, NotWhole, TooLarge };

ItemFault FloatItem(std::string_view item, float& out)
{
    // On any fault `out` is left unchanged. The double is narrowed to float, and a result that is
    // not finite is reported as TooLarge.
    double v = 0;
    if (!ParseDecimalNumber(TrimItem(item), v))
        return ItemFault::NotNumber;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        return ItemFault::TooLarge;
    out = f;
    return ItemFault::None;
}

ItemFault IntItem(std::string_view item, std::int16_t& out)
{
    double v = 0;
    if (!ParseDecimalNumber(TrimItem(item), v))
        return ItemFault::NotNumber;
    // The whole-number test runs on the double first: 2.5 is NotWhole, 40000 is TooLarge, and
    // -32768 is accepted.
    if (v != std::floor(v))
        return ItemFault::NotWhole;
    if (v < -32768 || v > 32767)
        return ItemFault::TooLarge;
    out = static_cast<std::int16_t>(v);
    return ItemFault::None;
}

// The item as the user wrote it, when it can be shown safely: short printable ASCII.
std::string Shown(std::string_view item)
{
    item = TrimItem(item);
    // An empty item, one longer than 24 characters, or one holding a control or non-ASCII byte
    // gives an empty string, so the message then leaves out the quoted item.
    if (item.empty() || item.size() > 24)
        return {};
    for (const char c : item)
        if (c < 0x20 || c > 0x7E)
            return {};
    return "（" + std::string(item) + "）";
}

std::string FaultText(std::string_view field, ItemFault fault, std::string_view item)
{
    // "Lav が", but "タスク数が": a blank only after a Latin name.
    std::string subject(field);
    if (static_cast<unsigned char>(field.back()) < 0x80)
        subject += ' ';
    switch (fault) {
    // None yields an empty text.
    case ItemFault::None: break;
    case ItemFault::NotNumber: return subject + "が数値ではありません" + Shown(item);
    case ItemFault::NotWhole: return subject + "が整数ではありません" + Shown(item);
    case ItemFault::TooLarge: return subject + "の値が大きすぎます" + Shown(item);
    }
    return {};
}

// Indexed by an item's position in a data line, in the same order WriteTaskFile writes the items.
constexpr const char* kFieldNames[13] = {"使用", "Lav", "Lmax", "H1", "V1",         "H2", "V2",
                                         "A1",   "A2",  "F",    "LD", "結合タイプ", "SC"};

// Reads a data line into `t`; on failure returns what is wrong with it.
std::optional<std::string> ReadDataLine(std::string_view line, TaskRecord& t)
{
    std::vector<std::string_view> items;
    // Every comma ends an item, so n commas give n + 1 items and an empty line gives a single
    // empty item. A valid line has exactly twelve commas.
    for (;;) {
        const std::size_t comma = line.find(',');
        items.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    if (items.size() != 13)
        return "項目が " + std::to_string(items.size()) + " 個あります（13 個必要です）";
    // The three whole-number items (0, 11, 12) are checked before the ten measures (1 .. 10), so a
    // fault in them is reported first. `t` may already be partly overwritten when a later item
    // fails.
    std::int16_t* ints[] = {&t.use, &t.coupling, &t.SC};
    const std::size_t intAt[] = {0, 11, 12};
    for (std::size_t i = 0; i < 3; ++i)
        if (const ItemFault f = IntItem(items[intAt[i]], *ints[i]); f != ItemFault::None)
            return FaultText(kFieldNames[intAt[i]], f, items[intAt[i]]);
    float* floats[] = {&t.Lav, &t.Lmax, &t.H1, &t.V1, &t.H2, &t.V2, &t.A1, &t.A2, &t.F, &t.LD};
    for (std::size_t i = 0; i < 10; ++i)
        if (const ItemFault f = FloatItem(items[i + 1], *floats[i]); f != ItemFault::None)
            return FaultText(kFieldNames[i + 1], f, items[i + 1]);
    return std::nullopt;
}

// Line numbers in messages count from 1.
std::string AtLine(std::size_t line, const std::string& what)
{
    return "行 " + std::to_string(line) + ": " + what;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A byte-order mark of UTF-16, or the format mark written in UTF-16 without one.
bool LooksUtf16(std::string_view bytes)
{
    using namespace std::string_view_literals;
    return bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv) ||
           bytes.starts_with("k\0a\0"sv) || bytes.starts_with("\0k\0a"sv);
}

TaskFileReading Failure(ReadStatus status, std::string reason)
{
    return {status, std::move(reason)};
}

// The details among the lines that follow the tasks; none without the marker.
AssessmentDetails ReadDetails(std::span<const std::string_view> rest)
{
    AssessmentDetails d;
    // The marker may appear anywhere after the tasks, and only lines after its first occurrence
    // are read.
    const auto mark = std::find(rest.begin(), rest.end(), kDetailsMark);
    if (mark == rest.end())
        return d;
    // Lines without '=' are skipped, and the key ends at the first '=', so a value may itself
    // contain '='. Values are decoded as CP932 whatever encoding the names used. A repeated key
    // overwrites the earlier value, and a value that does not decode leaves the field as it was.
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
    // Reached only for a status outside the enumerators.
    return kMsgReadError;
}

TaskFileReading ReadTaskFileAs(std::string_view bytes, TextEncoding encoding, TaskTable& table)
{
    // The size check runs before any splitting or decoding.
    if (bytes.size() > kMaxTaskFileBytes)
        return Failure(ReadStatus::ReadError, "ファイルが大きすぎます（1 MiB まで）");
    // The mark is removed only in UTF-8 mode. In CP932 mode it stays, and the first line then
    // fails the mark test.
    if (encoding == TextEncoding::Utf8 && bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty())
        return Failure(ReadStatus::ReadError, "ファイルが空です");
    // The first line must equal the mark exactly. LooksUtf16 only chooses which message explains
    // the failure.
    if (lines[0] != kFormatMark)
        return Failure(ReadStatus::BadFormat, LooksUtf16(bytes)
                                                  ? "UTF-16 で書かれたファイルは読み込めません"
                                                  : AtLine(1, "「kaz090」ではありません"));
    const auto truncated = [&lines] {
        return Failure(ReadStatus::ReadError,
                       AtLine(lines.size() + 1, "ファイルが途中で終わっています"));
    };
    // The mark, the comment and the count need three lines before any task.
    if (lines.size() < 3)
        return truncated();

    TaskTable fresh = table;  // commit only once everything has been read
    const auto comment = DecodeLine(lines[1], encoding);
    if (!comment)
        return Failure(ReadStatus::ReadError,
                       AtLine(2, std::string("コメントに ") + EncodingName(encoding) +
                                     " として読めない文字があります"));
    std::int16_t count = 0;
    if (const ItemFault f = IntItem(lines[2], count); f != ItemFault::None)
        return Failure(ReadStatus::ReadError, AtLine(3, FaultText("タスク数", f, lines[2])));
    // IntItem already bounds the count to int16; this narrows it to 1 .. kSlotCount.
    if (count < 1 || count > kSlotCount)
        return Failure(ReadStatus::ReadError, AtLine(3, "タスク数 " + std::to_string(count) +
                                                            " は読み込めません（1〜10 件）"));
    fresh.comment = *comment;
    fresh.taskCount = count;
    for (int k = 1; k <= count; ++k) {
        // Task k's name is at index 3 + 2(k-1) and its data line right after it: task 1 uses 3 and
        // 4, task 2 uses 5 and 6. Reported lines are index + 1.
        const std::size_t at = 3 + 2 * static_cast<std::size_t>(k - 1);
        if (lines.size() < at + 2)
            return truncated();
        const auto name = DecodeLine(lines[at], encoding);
        if (!name)
            return Failure(ReadStatus::ReadError,
                           AtLine(at + 1, "タスク " + std::to_string(k) + " の名前に " +
                                              EncodingName(encoding) +
                                              " として読めない文字があります"));
        // The data is parsed into fresh's slot, and the name is stored only after that line
        // succeeds.
        if (auto fault = ReadDataLine(lines[at + 1], fresh.task(k)))
            return Failure(ReadStatus::ReadError, AtLine(at + 2, *fault));
        fresh.task(k).name = *name;
    }
    // The index just after the last data line: a count of 2 gives 7.
    const std::size_t end = 3 + 2 * static_cast<std::size_t>(count);
    fresh.details = ReadDetails(std::span(lines).subspan(end));
    fresh.asStored = {};  // what was read is what is stored
    table = std::move(fresh);
    // A default TaskFileReading is Ok with an empty reason.
    return {};
}

namespace {

bool HasNonAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Both readings of a file without a byte-order mark, each into its own copy of `table`.
struct BothReadings {
    TaskTable cp932, utf8;
    TaskFileReading asCp932, asUtf8;
    // Each reading fills its own copy, so one reading's result cannot leak into the other.
    BothReadings(std::string_view bytes, const TaskTable& table) : cp932(table), utf8(table)
    {
        asCp932 = ReadTaskFileAs(bytes, TextEncoding::Cp932, cp932);
        asUtf8 = ReadTaskFileAs(bytes, TextEncoding::Utf8, utf8);
    }
    bool Cp932Ok() const { return asCp932.status == ReadStatus::Ok; }
    bool Utf8Ok() const { return asUtf8.status == ReadStatus::Ok; }
};

}  // namespace

EncodingChoice ChooseEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return EncodingChoice::Utf8;
    if (!HasNonAscii(bytes))  // both readings are the same
        return EncodingChoice::Cp932;
    // Reads into empty tables, because only the comparison of the two results matters here.
    const BothReadings both(bytes, TaskTable{});
    if (both.Utf8Ok() && !both.Cp932Ok())
        return EncodingChoice::Utf8;
    // Either needs both readings to succeed and to produce unequal tables. If neither succeeds, or
    // only CP932 does, the answer is CP932.
    if (both.Utf8Ok() && both.Cp932Ok() && !(both.cp932 == both.utf8))
        return EncodingChoice::Either;
    return EncodingChoice::Cp932;
}

ReadStatus ReadTaskFile(std::string_view bytes, TaskTable& table, std::string* reason)
{
    TaskFileReading r;
    // With a UTF-8 mark or pure ASCII there is only one reading, and it writes straight into
    // `table`.
    if (bytes.starts_with(kUtf8Bom) || !HasNonAscii(bytes)) {
        r = ReadTaskFileAs(
            bytes, bytes.starts_with(kUtf8Bom) ? TextEncoding::Utf8 : TextEncoding::Cp932, table);
    } else {
        // As ChooseEncoding decides, without reading the file a third time.
        BothReadings both(bytes, table);
        // Either resolves to CP932 here, the same as when only CP932 succeeds.
        const bool utf8 = both.Utf8Ok() && !both.Cp932Ok();
        r = utf8 ? both.asUtf8 : both.asCp932;
        // `table` is replaced only on Ok. On failure the chosen reading's reason is passed on.
        if (r.status == ReadStatus::Ok)
            table = utf8 ? std::move(both.utf8) : std::move(both.cp932);
    }
    if (reason != nullptr)
        *reason = std::move(r.reason);
    return r.status;
}

}  // namespace kaz
