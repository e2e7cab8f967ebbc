/*
 * Writes the --targets result: the redesign targets of one task for a chosen LI, and the weight
 * rules for its Lmax, as one JSON line. It also parses T for --li, which both --targets and
 * --compare use. FindRedesignTargets and CheckWeightRules compute the values, and TargetsJson
 * writes them with floats in the shortest form that reads back the same (JsonFloat).
 */
#include "cli/targets_command.h"

#include <charconv>
#include <cmath>

#include "cli/report_command.h"
#include "engine/analysis.h"
#include "engine/redesign.h"
#include "text/float_chars.h"

namespace kaz {

namespace {

// Both bounds are inclusive.
constexpr float kLowestTarget = 0.5f;
constexpr float kHighestTarget = 3.0f;

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// An input without a reachable value writes null for both "value" and "li".
std::string InputJson(const InputTarget& t)
{
    return "{\"input\": " + Quoted(TargetInputName(t.input)) +
           ", \"current\": " + JsonFloat(t.current) +
           ", \"value\": " + (t.value ? JsonFloat(*t.value) : "null") +
           ", \"li\": " + (t.value ? JsonFloat(t.li) : "null") + "}";
}

std::string RulesJson(const WeightRules& w)
{
    std::string s = "{\"lmax\": " + JsonFloat(w.lmax) +
                    ", \"min_body_weight_men\": " + JsonFloat(w.minBodyWeightMen) +
                    ", \"min_body_weight_women\": " + JsonFloat(w.minBodyWeightWomen) +
                    ", \"limits\": [";
    for (std::size_t i = 0; i < w.limits.size(); ++i) {
        const WeightLimit& l = w.limits[i];
        s += std::string(i > 0 ? ", " : "") + "{\"who\": " + Quoted(l.who) +
             ", \"intermittent\": " + JsonFloat(l.intermittent) +
             ", \"continuous\": " + JsonFloat(l.continuous) +
             ", \"intermittent_ok\": " + Bool(l.intermittentOk) +
             ", \"continuous_ok\": " + Bool(l.continuousOk) + "}";
    }
    return s + "]}";
}

}  // namespace

// A null `rules` writes "rules": null.
std::string TargetsJson(int task, const RedesignTargets& t, const WeightRules* rules)
{
    std::string s = "{\"task\": " + std::to_string(task) + ", \"target\": " + JsonFloat(t.target) +
                    ", \"li\": " + JsonFloat(t.li) + ", \"targets\": [";
    for (std::size_t i = 0; i < t.inputs.size(); ++i)
        s += (i > 0 ? ", " : "") + InputJson(t.inputs[i]);
    s += "], \"zero\": [";
    for (std::size_t i = 0; i < t.zeros.size(); ++i)
        s += std::string(i > 0 ? ", " : "") +
             "{\"location\": " + std::to_string(t.zeros[i].location) +
             ", \"multiplier\": " + Quoted(ZeroFactorName(t.zeros[i].multiplier)) + "}";
    s += "], \"rules\": ";
    s += rules ? RulesJson(*rules) : "null";
    return s + "}";
}

// The text is read as a double and must be consumed whole and be finite. It is then narrowed to
// float, and the range is checked on the float, so "3.0000001" rounds to 3 and is accepted. `out`
// is written before the range check, so a false return can leave the rejected value in it.
bool ParseTarget(const std::string& text, float& out)
{
    double v = 0;
    const auto res = DoubleFromChars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = static_cast<float>(v);
    return out >= kLowestTarget && out <= kHighestTarget;
}

// K must already be checked against the file's task count; the targets use the Engine's `fm`.
void WriteTargets(const Engine& e, int k, float target, std::ostream& out)
{
    const TaskRecord& task = e.table.task(k);
    const RedesignTargets targets = FindRedesignTargets(task, e.fm, target);
    const std::optional<WeightRules> rules = CheckWeightRules(task.Lmax);
    out << TargetsJson(k, targets, rules ? &*rules : nullptr) << "\n";
}

}  // namespace kaz
