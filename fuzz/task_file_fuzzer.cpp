// libFuzzer target: the task file reader and the field rules must never crash, never leave a
// half-read table behind, and anything they accept must survive a write and a second read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/task_table.h"
#include "files/task_file.h"
#include "text/field_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    kaz::TaskTable table;
    kaz::InitTaskTable(table);
    const kaz::TaskTable before = table;
    const kaz::ReadStatus status = kaz::ReadTaskFile(bytes, table);
    if (status != kaz::ReadStatus::Ok) {
        if (!(table == before))
            std::abort();
    } else {
        if (table.taskCount < 1 || table.taskCount > kaz::kSlotCount)
            std::abort();
        kaz::TaskTable again;
        if (kaz::ReadTaskFile(kaz::WriteTaskFile(table), again) != kaz::ReadStatus::Ok ||
            again.taskCount != table.taskCount)
            std::abort();
    }

    const std::string_view field = bytes.substr(0, 64);
    for (kaz::Measure m : kaz::kAllMeasures) {
        const kaz::Range r = kaz::MeasureRange(m);
        for (float v : {kaz::MeasureOrMissing(m, kaz::ParseWholeField(field)),
                        kaz::MeasureOrMissing(m, kaz::ParseLeadingNumberField(field))})
            if (!(v == kaz::kMissing || (v >= r.lowest && v <= r.highest)))
                std::abort();
    }
    return 0;
}
