// libFuzzer target: the task file reader and the field rules must never crash, never leave a
// half-read table behind, and anything they accept must survive a write and a second read
// byte for byte. Every accepted table is then analysed and turned into every report, label
// and chart the windows show, so that no file can lead to a fault further on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/analysis.h"
#include "engine/task_table.h"
#include "files/task_file.h"
#include "report/composite_report.h"
#include "report/display_model.h"
#include "report/task_report.h"
#include "text/field_parse.h"

namespace {

// Names the broken expectation before aborting, so a crash file explains itself.
#define Check(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);                        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

bool MissingOr(float v, float lowest, float highest)
{
    return v == kaz::kMissing || (v >= lowest && v <= highest);
}

// A value that may grow without bound (a load divided by a small limit) but is never NaN.
bool MissingOrNotNegative(float v) { return v == kaz::kMissing || v >= 0; }

bool HasNaN(const std::string& text) { return text.find("NaN") != std::string::npos; }

void CheckTaskResult(const kaz::TaskResult& r)
{
    Check(r.governing == 1 || r.governing == 2);
    for (int loc = 0; loc < 3; ++loc) {
        for (const auto* m : {&r.HM, &r.VM, &r.DM, &r.AM, &r.FM, &r.CM})
            Check(MissingOr((*m)[loc], 0, 1));
        Check(MissingOr(r.RWL[loc], 0, static_cast<float>(kaz::kLoadConstant) + 1e-3f));
        Check(MissingOrNotNegative(r.LI[loc]));
    }
}

void CheckChart(const kaz::ChartModel& m)
{
    Check(m.scaleWidth > 0 && m.scaleHeight > 0);
    for (const kaz::ChartLine& l : m.grid)
        Check(std::isfinite(l.x0) && std::isfinite(l.y0) && std::isfinite(l.x1) &&
              std::isfinite(l.y1));
    for (const kaz::ChartBar& b : m.bars)
        Check(std::isfinite(b.right) && b.right > 0 && b.top >= 0 && b.top < b.bottom &&
              b.bottom <= m.scaleHeight);
}

void CheckAllOutputs(const kaz::TaskTable& table)
{
    kaz::Engine e;
    e.table = table;
    kaz::InitFmTable(e.fm);
    for (int t = 1; t <= kaz::kSlotCount; ++t) {
        kaz::AnalyseTask(e, t);
        CheckTaskResult(e.results[static_cast<std::size_t>(t)]);
    }
    kaz::AnalyseComposite(e);
    const kaz::CompositeResult& c = e.composite;

    // A number text never reads "NaN"; only a name or the comment may, as typed.
    bool typedNaN = HasNaN(table.comment);
    for (const kaz::TaskRecord& rec : table.slots)
        typedNaN = typedNaN || HasNaN(rec.name);
    const auto NoNaN = [typedNaN](const std::string& text) { return typedNaN || !HasNaN(text); };

    Check(c.valid >= 0 && c.valid <= table.taskCount);
    Check(c.valid >= 2 || c.CLI == kaz::kMissing);
    Check(!std::isnan(c.CLI));
    for (int k = 1; k <= c.valid; ++k) {
        Check(c.rank[k] >= 1 && c.rank[k] <= table.taskCount);
        for (float v : {c.FIRWL[k], c.STRWL[k]})
            Check(v > 0 && v <= kaz::kLoadConstant + 1e-3);
        for (float v : {c.FILI[k], c.STLI[k], c.cumFM[k], c.dltLI[k]})
            Check(!std::isnan(v));
    }

    for (int t = 1; t <= kaz::kSlotCount; ++t) {
        const kaz::TaskResult& r = e.results[static_cast<std::size_t>(t)];
        const std::string text = kaz::BuildSingleTaskText(e, t);
        Check(!text.empty() && NoNaN(text));
        for (const std::string& label : kaz::SingleTaskLabels(r))
            Check(NoNaN(label));
        CheckChart(kaz::MultiplierChart(r));
        CheckChart(kaz::RwlChart(r));
        CheckChart(kaz::LiChart(r));
    }
    const std::string report = kaz::BuildCompositeReport(e);
    Check(!report.empty() && NoNaN(report));
    CheckChart(kaz::StliChart(e));
    CheckChart(kaz::CliChart(c));
    const kaz::CompositeLabels labels = kaz::CompositeDisplay(e);
    for (const auto& row : labels.rows)
        for (const std::string& label : row)
            Check(NoNaN(label));
    for (const std::string& label : labels.rank)
        Check(NoNaN(label));
    for (const std::string& label : labels.gstli)
        Check(NoNaN(label));
    Check(NoNaN(labels.gcli));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    kaz::TaskTable table;
    kaz::InitTaskTable(table);
    const kaz::TaskTable before = table;
    const kaz::ReadStatus status = kaz::ReadTaskFile(bytes, table);
    if (status != kaz::ReadStatus::Ok) {
        Check(table == before);
    } else {
        Check(table.taskCount >= 1 && table.taskCount <= kaz::kSlotCount);
        // Slots above the count keep what they held, so the second read starts from the
        // same table as the first.
        const std::string written = kaz::WriteTaskFile(table);
        kaz::TaskTable again = before;
        Check(kaz::ReadTaskFile(written, again) == kaz::ReadStatus::Ok);
        Check(again.taskCount == table.taskCount);
        Check(kaz::WriteTaskFile(again) == written);
        CheckAllOutputs(table);
    }

    const std::string_view field = bytes.substr(0, 64);
    for (kaz::Measure m : kaz::kAllMeasures) {
        const kaz::Range r = kaz::MeasureRange(m);
        for (float v : {kaz::MeasureOrMissing(m, kaz::ParseWholeField(field)),
                        kaz::MeasureOrMissing(m, kaz::ParseLeadingNumberField(field))})
            Check(v == kaz::kMissing || (v >= r.lowest && v <= r.highest));
    }
    return 0;
}
