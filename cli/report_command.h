#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

// kaz-report: loads a task data file and prints a report or every computed value.
// Returns the process exit code: 0 done, 1 file rejected, 2 wrong arguments.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Engine;
// Every computed value after AnalyseComposite, as one JSON object.
std::string ResultsJson(const Engine& engine);

}  // namespace kaz
