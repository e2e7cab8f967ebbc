#include <gtest/gtest.h>

#include "engine/task_table.h"
#include "report/targets_text.h"

using namespace kaz;

namespace {

TargetsText TextOf(int task, const TaskRecord& r, float target)
{
    FmTable fm;
    InitFmTable(fm);
    return BuildTargetsText(task, r, FindRedesignTargets(r, fm, target), CheckWeightRules(r.Lmax));
}

}  // namespace

// A task within the target: nothing to change, and the weight rules for its Lmax.
TEST(TargetsText, TaskWithinTheTargetAndItsWeightRules)
{
    const TargetsText t = TextOf(1, DefaultTask(), 1.0f);
    EXPECT_EQ(t.task, "No.1");
    EXPECT_EQ(t.liNow, "0.55");
    EXPECT_EQ(t.note, "ほかの項目は今のままで、その項目だけを変えて LI を 1.00 以下にする値です。");
    for (const TargetsText::TargetRow& row : t.targets) {
        EXPECT_EQ(row.target, "変更不要");
        EXPECT_EQ(row.li, "0.55");
    }
    EXPECT_EQ(t.targets[0].current, "5 kg");
    EXPECT_EQ(t.targets[9].current, "良好");
    EXPECT_EQ(t.zeros, std::vector<std::string>{"0 になる係数はありません。"});
    // Lmax 10 kg: within every rule but the 8 kg of girls under 16 in continuous work.
    EXPECT_EQ(t.rulesCaption, "重量の基準（最大荷物重量 Lmax = 10 kg）");
    EXPECT_EQ(t.noRules, "");
    ASSERT_EQ(t.rules.size(), 5u);
    EXPECT_EQ(t.rules[0].who, "女性 満18歳以上");
    EXPECT_EQ(t.rules[0].intermittent, "30 kg 未満 ✓");
    EXPECT_EQ(t.rules[2].intermittent, "12 kg 未満 ✓");
    EXPECT_EQ(t.rules[2].continuous, "8 kg 未満 ✗");
    EXPECT_EQ(t.bodyMen,
              "腰痛予防対策指針: 男性は体重 25.0 kg 以上なら目安（体重の 40%）の内です。");
    EXPECT_EQ(t.bodyWomen,
              "腰痛予防対策指針: 女性は体重 41.7 kg 以上なら目安（体重の 24%）の内です。");
}

// Beyond a limit: why the multiplier is 0, and the one input that can bring the LI back.
TEST(TargetsText, ZeroMultiplierAndTheOnlyTarget)
{
    TaskRecord r = DefaultTask();
    r.H1 = 70;
    const TargetsText t = TextOf(2, r, 1.0f);
    EXPECT_EQ(t.zeros, std::vector<std::string>{"H1 が 63 cm を超えているため HM = 0"});
    EXPECT_EQ(t.liNow, "");
    EXPECT_EQ(t.targets[1].current, "70 cm");
    EXPECT_EQ(t.targets[1].target, "63 cm");
    EXPECT_EQ(t.targets[1].li, "0.86");
    EXPECT_EQ(t.targets[0].target, "この項目だけでは達成できません");
    EXPECT_EQ(t.targets[0].li, "");
}

// Fields missing: each other input names what to enter first; no rules without Lmax.
TEST(TargetsText, MissingFieldsAreNamedAndRulesNeedLmax)
{
    TaskRecord r = DefaultTask();
    r.name = " 荷役 ";
    r.V1 = kMissing;
    r.Lmax = kMissing;
    r.coupling = 0;
    const TargetsText t = TextOf(3, r, 1.0f);
    EXPECT_EQ(t.task, "No.3　荷役");
    EXPECT_EQ(t.liNow, "");
    EXPECT_EQ(t.targets[0].target, "V1 が入力されていません、結合タイプCが選ばれていません");
    EXPECT_EQ(t.targets[2].current, "未入力");
    EXPECT_EQ(t.targets[2].target, "0 cm");  // V1 itself is what is searched
    EXPECT_EQ(t.targets[9].target, "V1 が入力されていません");
    EXPECT_EQ(t.rulesCaption, "重量の基準");
    EXPECT_EQ(t.noRules, "Lmax が未入力のため判定できません。");
    EXPECT_TRUE(t.rules.empty());
    EXPECT_EQ(t.bodyMen, "");
}
