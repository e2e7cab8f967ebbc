#pragma once

// The job before and after a change, side by side: what changed in each task, its lifting
// index and verdict on both sides, the job's verdict on both sides, and what the job after
// the change still needs.

#include <optional>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "report/job_verdict.h"

namespace kaz {

struct InputChange {
    const char* input;    // "Lav", "Lmax", "H1", "V1", "H2", "V2", "A1", "A2", "F", "LD",
                          // "coupling", "SC"
    float before, after;  // as stored: below 0 is missing; coupling and SC their codes
};

struct TaskComparison {
    int task = 0;
    std::string name;  // trimmed; the name after the change when the task is in use then
    bool inBefore = false, inAfter = false;  // in use (use flag 1 and a measure given)
    std::vector<InputChange> changed;        // only for a task in use on both sides
    std::optional<float> liBefore, liAfter;  // at the governing location, when computable
    std::string verdictBefore, verdictAfter;
};

struct JobComparison {
    JobAssessment before, after;
    std::vector<TaskComparison> tasks;  // every task number in use on either side, ascending
};

// Both engines after AnalyseComposite.
JobComparison CompareJobs(const Engine& before, const Engine& after);

// The verdict shown for a task not in use on that side.
inline constexpr const char* kNotInUse = "使用しない";

// "平均荷物重量Lav 5 kg → 4 kg"; a missing value as "未入力", codes as their words.
std::string ChangeText(const InputChange& change);
// "0.86（許容範囲）", or "LIなし（判定できません）"; kNotInUse for a task not in use.
std::string TaskStateText(const std::optional<float>& li, const std::string& verdict, bool inUse);
// One side of the comparison, labelled: the verdict line (with its reason), the index
// (判定指数 and how it was obtained, or that there is none) and the CLI.
std::vector<std::string> JobStateLines(const Engine& engine, const JobAssessment& assessment);
// Where the index and the verdict move in opposite directions, why (the side whose verdict is
// not read from the index); empty otherwise.
std::string OppositeDirectionText(const JobComparison& comparison);
// What the job after the change still needs to reach `target` (without a leading "・"):
// for each task in use whose LI is above it, the value of each input alone that brings it
// there; for a task without an LI, why; for a job index still above 1, that. Empty when
// nothing is needed.
std::vector<std::string> TargetsStillNeeded(const Engine& after, const JobAssessment& assessment,
                                            float target);

// The comparison as text, CR LF after every line, as kaz-report --compare prints it.
std::string BuildComparisonText(const Engine& before, const Engine& after,
                                const std::string& beforeName, const std::string& afterName,
                                float target);

}  // namespace kaz
