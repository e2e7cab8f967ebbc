/*
 * Writes the comparison of two jobs for kaz-report, either as text through BuildComparisonText or
 * as one JSON object. WriteComparison analyses both engines first, and that is the precondition
 * ComparisonJson relies on. The JSON holds each job's assessment from AssessmentJson, then one
 * entry per compared task with its changed inputs, both LIs and both verdicts. Missing values
 * become null: a negative stored input, or an LI without a value.
 */
#include "cli/compare_command.h"

#include <cstdio>
#include <optional>

#include "cli/report_command.h"
#include "cli/targets_command.h"
#include "engine/analysis.h"
#include "report/job_comparison.h"

namespace kaz {

namespace {

std::string JsonText(const std::string& text)
{
    std::string s = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            s += escape;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// A stored value: null where it is missing.
std::string JsonValue(float v) { return v < 0 ? "null" : JsonFloat(v); }
// An LI without a value, such as one that could not be computed, is written as null.
std::string JsonOptionalLi(const std::optional<float>& v) { return v ? JsonFloat(*v) : "null"; }

// The file's name without its directory, as the comparison names it.
std::string BaseName(const std::string& path)
{
    // Only '/' is taken as a separator: "jobs/a.kaz" gives "a.kaz", and a path without '/' is
    // returned whole.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ComparisonJson(const Engine& before, const Engine& after)
{
    const JobComparison c = CompareJobs(before, after);
    std::string s = "{\"before\": " + AssessmentJson(c.before) +
                    ", \"after\": " + AssessmentJson(c.after) + ", \"tasks\": [";
    for (std::size_t i = 0; i < c.tasks.size(); ++i) {
        const TaskComparison& t = c.tasks[i];
        // A ", " goes before every entry but the first, here and in the changed list.
        s += (i > 0 ? ", " : "") + std::string("{\"task\": ") + std::to_string(t.task) +
             ", \"name\": " + JsonText(t.name) + ", \"changed\": [";
        for (std::size_t j = 0; j < t.changed.size(); ++j) {
            const InputChange& ch = t.changed[j];
            s += (j > 0 ? ", " : "") + std::string("{\"input\": \"") + ch.input +
                 "\", \"before\": " + JsonValue(ch.before) + ", \"after\": " + JsonValue(ch.after) +
                 "}";
        }
        s += "], \"li_before\": " + JsonOptionalLi(t.liBefore) +
             ", \"li_after\": " + JsonOptionalLi(t.liAfter) +
             ", \"verdict_before\": " + JsonText(t.verdictBefore) +
             ", \"verdict_after\": " + JsonText(t.verdictAfter) + "}";
    }
    return s + "]}";
}

void WriteComparison(Engine& before, Engine& after, const std::string& beforePath,
                     const std::string& afterPath, bool json, float target, std::ostream& out)
{
    // Both jobs are analysed here, so the JSON and the text always see fresh results; the target
    // is used only by the text form.
    AnalyseComposite(before);
    AnalyseComposite(after);
    if (json)
        out << ComparisonJson(before, after) << "\n";
    else
        out << BuildComparisonText(before, after, BaseName(beforePath), BaseName(afterPath),
                                   target);
}

}  // namespace kaz
