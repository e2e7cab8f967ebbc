#pragma once

#include <string>

#include "engine/analysis.h"

namespace kaz {

// The multi-task report, from the last AnalyseComposite.
std::string BuildCompositeReport(const Engine& engine);
// The same with the "【注意】" block appended when the job's verdict needs more than the
// report says: what the result window, kaz-report and the printout show.
std::string BuildCompositeReportWithNotes(const Engine& engine);

// Table cell: one space, then the two-decimal text right-aligned in five characters.
// Wider texts widen the cell instead of losing their leading digits.
std::string ValueField(float value);

}  // namespace kaz
