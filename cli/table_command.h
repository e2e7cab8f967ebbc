#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kaz {

struct Engine;

// kaz-report --csv FILE and --summary FILE...: tables for spreadsheet programs, in UTF-8
// with a byte-order mark and CR LF line ends. Each returns the exit code: 0 done, 1 a file
// was rejected.
int RunCsvCommand(const std::string& path, std::ostream& out, std::ostream& err);
int RunSummaryCommand(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

// After AnalyseComposite: the header row, then one row per task 1 .. task count.
std::string TaskTableCsv(const Engine& engine);

// The header row, then one row per file in the order given; a rejected file gets the
// loader's message in the last column (also written to err). Returns false when any file
// was rejected.
bool SummaryCsv(const std::vector<std::string>& paths, std::string& csv, std::ostream& err);

}  // namespace kaz
