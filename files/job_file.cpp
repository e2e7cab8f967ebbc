/*
 * Turns task files into jobs the same way for every caller. ReadTaskFileAt or ReadTaskFileBytes
 * fills the table; only when that read is Ok does UseAsTheWindowsWould swap in the values
 * RecordAsUsed gives, keeping each changed record in `asStored`. LoadJob and LoadJobBytes first
 * reset the engine through StartJob and, on Ok, finish with AnalyseComposite. JobReading carries
 * the read result and the replacements, and turns them into the sentences shown to the user.
 */
#include "files/job_file.h"

#include <algorithm>

#include "files/file_session.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// The measures in the order of the file's fields, so the replacements of one task are listed as
// the file holds them, Lav first and LD last.
constexpr Measure kFileOrder[] = {Measure::Lav, Measure::Lmax, Measure::H1, Measure::V1,
                                  Measure::H2,  Measure::V2,   Measure::A1, Measure::A2,
                                  Measure::F,   Measure::LD};

// Truncates toward zero: 2.7 gives "2" and -1.5 gives "-1".
std::string Whole(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

std::string UsedInPlaceSentence(const ValueUsedInPlace& v)
{
    const std::string head = "タスク " + std::to_string(v.task) + " の";
    switch (v.item) {
    case StoredItem::Measure:
        // A negative stored value is called negative; any other replaced measure is called out of
        // range.
        return head + " " + MeasureName(v.measure) + " " + PlainNumberText(v.stored) +
               (v.stored < 0 ? " は負の値です。" : " は範囲外です。") + "未入力として扱います。";
    case StoredItem::Coupling:
        return head + "結合タイプ " + Whole(v.stored) +
               " は 1〜3 のどれでもありません。未入力として扱います。";
    case StoredItem::Sc:
        return head + " SC " + Whole(v.stored) +
               " は 1 でも 2 でもありません。「あり」として扱います。";
    case StoredItem::Use:
        return head + "使用 " + Whole(v.stored) +
               " は 0 でも 1 でもありません。使用しないタスクとして扱います。";
    }
    return {};
}

std::vector<ValueUsedInPlace> UseAsTheWindowsWould(TaskTable& table)
{
    std::vector<ValueUsedInPlace> out;
    // Only tasks up to kSlotCount are checked; tasks past it keep their stored values and get no
    // notes.
    const int count = std::min<int>(table.taskCount, kSlotCount);
    for (int t = 1; t <= count; ++t) {
        TaskRecord& rec = table.task(t);
        const TaskRecord used = RecordAsUsed(rec);
        // An unchanged task adds no notes and leaves its `asStored` entry as it was.
        if (used == rec)
            continue;
        // Adds an entry only for a field whose value changed. Use, Coupling and Sc entries carry
        // Measure::LD, which UsedInPlaceSentence does not print for them.
        const auto note = [&](StoredItem item, Measure m, float stored, float now) {
            if (stored != now)
                out.push_back({t, item, m, stored, now});
        };
        note(StoredItem::Use, Measure::LD, rec.use, used.use);
        for (Measure m : kFileOrder)
            note(StoredItem::Measure, m, MeasureValue(rec, m), MeasureValue(used, m));
        note(StoredItem::Coupling, Measure::LD, rec.coupling, used.coupling);
        note(StoredItem::Sc, Measure::LD, rec.SC, used.SC);
        // The stored record must be kept before `rec` is overwritten on the next line; `at` throws
        // when `asStored` has no entry for `t`.
        table.asStored.at(static_cast<std::size_t>(t)) = rec;
        rec = used;
    }
    return out;
}

std::vector<std::string> JobReading::Notes() const
{
    std::vector<std::string> out;
    for (const ValueUsedInPlace& v : replaced)
        out.push_back(UsedInPlaceSentence(v));
    return out;
}

std::string JobReading::FailureText(const char* lineBreak) const
{
    if (Ok())
        return {};
    std::string text = ReadFailureMessage(read.status);
    if (!read.reason.empty())
        text += lineBreak + read.reason;
    return text;
}

void StartJob(Engine& engine)
{
    InitFmTable(engine.fm);
    InitTaskTable(engine.table);
}

namespace {

JobReading UsedAsTheWindowsWould(TaskFileReading read, TaskTable& table)
{
    JobReading r;
    r.read = std::move(read);
    // On a failed read `replaced` stays empty and the table is not touched here.
    if (r.Ok())
        r.replaced = UseAsTheWindowsWould(table);
    return r;
}

JobReading Analysed(JobReading r, Engine& engine)
{
    // Analysis runs only on a table that was read successfully.
    if (r.Ok())
        AnalyseComposite(engine);
    return r;
}

}  // namespace

JobReading ReadJobAt(const std::string& path, TaskTable& table,
                     const std::function<bool()>& askUtf8)
{
    return UsedAsTheWindowsWould(ReadTaskFileAt(path, table, askUtf8), table);
}

JobReading ReadJob(std::string_view bytes, TaskTable& table, const std::function<bool()>& askUtf8)
{
    return UsedAsTheWindowsWould(ReadTaskFileBytes(bytes, table, askUtf8), table);
}

JobReading LoadJob(const std::string& path, Engine& engine, const std::function<bool()>& askUtf8)
{
    // The reset comes before the read, so a failed read leaves the start-up table rather than the
    // previous job's.
    StartJob(engine);
    return Analysed(ReadJobAt(path, engine.table, askUtf8), engine);
}

JobReading LoadJobBytes(std::string_view bytes, Engine& engine,
                        const std::function<bool()>& askUtf8)
{
    StartJob(engine);
    return Analysed(ReadJob(bytes, engine.table, askUtf8), engine);
}

}  // namespace kaz
