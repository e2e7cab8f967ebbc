#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

struct Engine;

// kaz-report --compare [--json] BEFORE AFTER [--li T]: the job before and after a change, as
// text (CR LF lines) or as one JSON object. `usage` is printed on wrong arguments. Exit codes
// as RunReportCommand.
int RunCompareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const char* usage);

// {"before": {...}, "after": {...}, "tasks": [...]}: both engines after AnalyseComposite.
std::string ComparisonJson(const Engine& before, const Engine& after);

}  // namespace kaz
