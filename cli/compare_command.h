#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

struct Engine;

// kaz-report --compare [--json] BEFORE AFTER [--li T], once both files are loaded: the job
// before and after a change, as text (CR LF lines) or as one JSON object.
void WriteComparison(Engine& before, Engine& after, const std::string& beforePath,
                     const std::string& afterPath, bool json, float target, std::ostream& out);

// {"before": {...}, "after": {...}, "tasks": [...]}: both engines after AnalyseComposite.
std::string ComparisonJson(const Engine& before, const Engine& after);

}  // namespace kaz
