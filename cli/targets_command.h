#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

struct RedesignTargets;
struct WeightRules;

// kaz-report --targets K FILE [--li T]: the redesign targets of task K as one JSON object.
// `usage` is printed on wrong arguments. Exit codes as RunReportCommand.
int RunTargetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const char* usage);

// T as the 改善目標 window's spin would hold it: a 32-bit float within 0.5 to 3.
bool ParseTargetLi(const std::string& text, float& out);

std::string TargetsJson(int task, const RedesignTargets& targets, const WeightRules* rules);

}  // namespace kaz
