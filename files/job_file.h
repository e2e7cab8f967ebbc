#pragma once

// The one way a task file becomes a job, for the windows (start-up, kaz FILE, 読込, 比較),
// kaz --pdf and kaz-report alike: the same file gives the same numbers everywhere.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis.h"
#include "files/task_file.h"

namespace kaz {

// A value of the file that the windows cannot show, and the value used in its place.
enum class StoredItem { Measure, Coupling, Sc, Use };
struct ValueUsedInPlace {
    int task = 0;
    StoredItem item = StoredItem::Measure;
    Measure measure = Measure::LD;  // for StoredItem::Measure
    float stored = 0, used = 0;
    bool operator==(const ValueUsedInPlace&) const = default;
};

// "タスク 2 の LD 9 は範囲外です。未入力として扱います。"
std::string UsedInPlaceSentence(const ValueUsedInPlace& value);

// Tasks 1 .. task count take the values RecordAsUsed gives; the table keeps each such task's
// record as stored, for a save. The values replaced, by task, then in the order of the
// file's fields (use, Lav .. LD, coupling, SC).
std::vector<ValueUsedInPlace> UseAsTheWindowsWould(TaskTable& table);

struct JobReading {
    TaskFileReading read;
    std::vector<ValueUsedInPlace> replaced;  // on Ok
    bool Ok() const { return read.status == ReadStatus::Ok; }
    // One sentence a value replaced.
    std::vector<std::string> Notes() const;
    // The loader's message and, on the line below, its reason; empty on Ok.
    std::string FailureText(const char* lineBreak) const;
};

// A new job: the frequency table and the start-up task table.
void StartJob(Engine& engine);

// Reads the task file at `path` into `table` (left as it was on failure), as ReadTaskFileAt,
// then UseAsTheWindowsWould.
JobReading ReadJobAt(const std::string& path, TaskTable& table,
                     const std::function<bool()>& askUtf8 = {});

// ReadJobAt for a file's bytes already read (the web page's files).
JobReading ReadJob(std::string_view bytes, TaskTable& table,
                   const std::function<bool()>& askUtf8 = {});

// StartJob, ReadJobAt, and on Ok AnalyseComposite: what kaz-report, kaz --pdf and 比較
// report on.
JobReading LoadJob(const std::string& path, Engine& engine,
                   const std::function<bool()>& askUtf8 = {});
// LoadJob for a file's bytes already read.
JobReading LoadJobBytes(std::string_view bytes, Engine& engine,
                        const std::function<bool()>& askUtf8 = {});

}  // namespace kaz
