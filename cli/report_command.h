#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "files/language.h"

namespace kaz {

// kaz-report: loads a task data file and prints a report or every computed value. `args`
// are the arguments after the program name; options may stand before or after the files.
// Returns the process exit code: 0 done, 1 file rejected, 2 wrong arguments.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     Language language = Language::English);

struct Engine;
struct JobAssessment;
// The job's verdict as the "assessment" key of the JSON holds it.
std::string AssessmentJson(const JobAssessment& assessment);
// Every computed value after AnalyseComposite, and the job's verdict last, as one JSON object.
std::string ResultsJson(const Engine& engine);

// For the other modes: the shortest text that reads back as the same 32-bit float ("null" when
// not finite).
std::string JsonFloat(float value);

}  // namespace kaz
