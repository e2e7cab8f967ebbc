#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

struct Engine;
struct RedesignTargets;
struct WeightRules;

// T of --li as the window's spin would hold it: a 32-bit float within 0.5 to 3.
bool ParseTarget(const std::string& text, float& target);

// kaz-report --targets K FILE [--li T], once the file is loaded and K checked: the redesign
// targets of task K as one JSON line.
void WriteTargets(const Engine& engine, int task, float target, std::ostream& out);

std::string TargetsJson(int task, const RedesignTargets& targets, const WeightRules* rules);

}  // namespace kaz
