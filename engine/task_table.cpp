/*
 * Builds task records and tables in cleared or initial states, and maps each Measure to its field,
 * name and valid range. A cleared record holds kMissing for every measure, while InitTaskTable
 * also puts a filled example task in slot 1. Both InitTaskTable and ClearTaskTable touch only
 * slots 1 to kShownTaskCount and reset every as-stored copy.
 */
#include "engine/task_table.h"

#include <cmath>

namespace kaz {

TaskRecord ClearedRecord()
{
    TaskRecord r;
    // A cleared task is in use, with coupling code 1 and SC 1, so only its measures need entering.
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
    table.taskCount = kShownTaskCount;
    for (int t = 1; t <= kShownTaskCount; ++t)
        table.task(t) = ClearedRecord();
    // Unlike ClearTaskTable, this leaves the comment and assessment details as they were.
    table.task(1) = DefaultTask();
    table.currentTask = 1;
    table.asStored = {};
}

void ClearTaskRecord(TaskTable& table, int task)
{
    if (task >= 1 && task <= kSlotCount) {
        table.task(task) = ClearedRecord();
        // Dropping the as-stored copy makes a later save write the cleared record; task numbers
        // outside 1..kSlotCount are ignored.
        table.asStored.at(static_cast<std::size_t>(task)).reset();
    }
}

void ClearTaskTable(TaskTable& table)
{
    table.taskCount = kShownTaskCount;
    table.comment.clear();
    table.details = {};
    for (int t = 1; t <= kShownTaskCount; ++t)
        table.task(t) = ClearedRecord();
    table.currentTask = 1;
    table.asStored = {};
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

Range GridSpinRange(Measure m) { return m == Measure::Lav ? Range{0, 200} : MeasureRange(m); }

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
    // Reached only for a value outside the enum, which then refers to LD.
    return r.LD;
}

const char* MeasureName(Measure m)
{
    switch (m) {
    case Measure::LD: return "LD";
    case Measure::F: return "F";
    case Measure::A1: return "A1";
    case Measure::A2: return "A2";
    case Measure::Lav: return "Lav";
    case Measure::Lmax: return "Lmax";
    case Measure::H1: return "H1";
    case Measure::H2: return "H2";
    case Measure::V1: return "V1";
    case Measure::V2: return "V2";
    }
    return "";
}

float MeasureValue(const TaskRecord& r, Measure m)
{
    // The cast only lets a const record share MeasureRef; the reference is read, never written.
    return MeasureRef(const_cast<TaskRecord&>(r), m);
}

float MeasureOrMissing(Measure m, std::optional<double> value)
{
    if (!value)
        return kMissing;
    const float f = static_cast<float>(*value);
    const Range r = MeasureRange(m);
    // Lav 150 exceeds 0..100 and becomes kMissing. A double too large for float turns infinite and
    // is rejected the same way.
    if (!std::isfinite(f) || f < r.lowest || f > r.highest)
        return kMissing;
    return f;
}

}  // namespace kaz
