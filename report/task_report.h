#pragma once

#include <string>

#include "engine/analysis.h"

namespace kaz {

inline constexpr const char* kCrLf = "\r\n";

// "[" + trimmed name + "]", or nothing for an empty trimmed name.
std::string BracketedName(const TaskTable& table, int task);

// "【単一タスク解析：No.n[name]】" followed by an empty line.
std::string BuildTaskHeader(const TaskTable& table, int task);

// The report body for one analysed task slot (location 0 of its result).
std::string BuildTaskReport(const TaskTable& table, const TaskResult& result, int task);
std::string BuildTaskReport(const Engine& engine, int task);
// How the advice entries write a multiplier: with one decimal as the report does ("(VM=0.9)"),
// or with two as the printed tables do ("(VM=0.99)"), so that a heading never reads 1.0 for
// a factor below 1.
enum class AdviceDecimals { One, Two };
// The improvement points of that report without its statement lines: the advice block
// (lead line, empty line, numbered entries) and the significant-control line, as CR LF
// lines; empty when LI is not computable or nothing is to be improved.
std::string BuildAdviceText(const TaskTable& table, const TaskResult& result, int task,
                            AdviceDecimals decimals = AdviceDecimals::One);

// Header and body together: what the result window shows in the single-task view.
std::string BuildSingleTaskText(const Engine& engine, int task);
// The same with the "【注意】" block appended when the task's LI cannot be computed: what the
// result window, kaz-report and the printout show.
std::string BuildSingleTaskTextWithNotes(const Engine& engine, int task);

}  // namespace kaz
