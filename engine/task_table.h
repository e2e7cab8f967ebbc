#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kaz {

// A measure below 0 means "not given / not computable"; tests use < 0, never == -1.
inline constexpr float kMissing = -1.0f;
inline constexpr int kSlotCount = 10;
// Tasks 1 to 5 are the ones shown and edited, and a new table holds five; a file may bring
// up to kSlotCount.
inline constexpr int kShownTaskCount = 5;

struct TaskRecord {
    std::string name;
    std::int16_t use = 0;
    float LD = 0, F = 0, Lav = 0, Lmax = 0;
    std::int16_t coupling = 0, SC = 0;
    float H1 = 0, H2 = 0, V1 = 0, V2 = 0, A1 = 0, A2 = 0;

    bool operator==(const TaskRecord&) const = default;
};

// Who, where and when of an assessment: free text, one line each, kept with the task set
// so that a printout can say whose job it judged.
struct AssessmentDetails {
    std::string site;      // 事業場
    std::string place;     // 作業場所・工程
    std::string worker;    // 作業者
    std::string assessor;  // 評価者
    std::string date;      // 測定日
    std::string note;      // 備考

    bool Empty() const
    {
        return site.empty() && place.empty() && worker.empty() && assessor.empty() &&
               date.empty() && note.empty();
    }
    bool operator==(const AssessmentDetails&) const = default;
};

struct TaskTable {
    // Index 0 is unused so that task numbers index the array directly.
    std::array<TaskRecord, kSlotCount + 1> slots{};
    std::int16_t currentTask = 1;
    std::int16_t taskCount = kShownTaskCount;
    std::string comment;
    AssessmentDetails details;
    // A task read from a file with values the analyses use in another form (files/job_file.h):
    // the record as the file has it, so that a save writes those values back unchanged while
    // the task still holds the values used in their place.
    std::array<std::optional<TaskRecord>, kSlotCount + 1> asStored{};

    TaskRecord& task(int n) { return slots.at(static_cast<std::size_t>(n)); }
    const TaskRecord& task(int n) const { return slots.at(static_cast<std::size_t>(n)); }
    bool operator==(const TaskTable&) const = default;
};

TaskRecord ClearedRecord();
TaskRecord DefaultTask();

void InitTaskTable(TaskTable& table);
void ClearTaskRecord(TaskTable& table, int task);
void ClearTaskTable(TaskTable& table);

// The ten measures that windows edit, with their valid ranges.
enum class Measure { LD, F, A1, A2, Lav, Lmax, H1, H2, V1, V2 };
inline constexpr std::array<Measure, 10> kAllMeasures{
    Measure::LD,   Measure::F,  Measure::A1, Measure::A2, Measure::Lav,
    Measure::Lmax, Measure::H1, Measure::H2, Measure::V1, Measure::V2};

struct Range {
    float lowest;
    float highest;
};
Range MeasureRange(Measure m);
// The range the task grid's spins step within: the measure's, except that Lav steps to 200
// (a Lav above 100 is then stored as missing).
Range GridSpinRange(Measure m);
float& MeasureRef(TaskRecord& r, Measure m);
float MeasureValue(const TaskRecord& r, Measure m);
// The short name users see beside the field: "Lav", "H1", ...
const char* MeasureName(Measure m);

// A value given for measure `m` as stored: within the measure's range and finite as a float,
// otherwise kMissing; nothing given is kMissing as well.
float MeasureOrMissing(Measure m, std::optional<double> value);

}  // namespace kaz
