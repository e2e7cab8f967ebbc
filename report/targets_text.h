#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/redesign.h"

namespace kaz {

// The texts of the 改善目標 window for one task: its redesign targets for the target LI and
// the weight rules for its Lmax, in the window's Japanese.
struct TargetsText {
    struct TargetRow {
        std::string current;  // the stored value with its unit
        std::string target;   // the value, 変更不要, or why there is none
        std::string li;       // the LI with the target in place; empty without a target
    };
    struct RuleRow {
        std::string who;           // "女性 満18歳以上"
        std::string intermittent;  // "20 kg 未満 ✓"
        std::string continuous;    // "12 kg 未満 ✗"
    };
    std::string task;   // "No.1　name"
    std::string liNow;  // the task's LI; empty when it cannot be analysed
    std::string note;   // what the target values are
    std::array<TargetRow, kTargetInputs.size()> targets;
    std::vector<std::string> zeros;  // why a multiplier is 0, one line each
    std::string rulesCaption;        // with Lmax when it is there
    std::string noRules;             // empty when the rules are shown
    std::vector<RuleRow> rules;      // none when Lmax is missing
    std::string bodyMen, bodyWomen;  // the body weights the guideline's share allows
};

// "平均荷物重量 Lav", "結合タイプ C", ...: an input as the window's first column names it.
const char* TargetInputLabel(TargetInput input);

TargetsText BuildTargetsText(int task, const TaskRecord& record, const RedesignTargets& targets,
                             const std::optional<WeightRules>& rules);

}  // namespace kaz
