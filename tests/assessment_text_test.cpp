/*
 * Tests the Japanese assessment texts: the verdict word for each index band, which task rows count
 * as in use, why an LI is missing, how target values are worded, and the notes that explain an
 * unusual CLI. Most CLI cases build an engine through TwoTasks, which holds exactly the two given
 * tasks and has its composite analysis already run. CliNotes and the other text functions only
 * read that analysed engine, so each case must analyse before it asks for text.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "engine/analysis.h"
#include "files/task_file.h"
#include "report/assessment_text.h"
#include "report/redesign_text.h"
#include "report/verdict.h"
#include "task_fixtures.h"

using namespace kaz;

namespace {

Engine Fresh() { return test::FreshEngine(); }

TaskRecord Base() { return test::RankingBaseTask(); }

// The table is cleared first so that no default task joins the composite and changes the ranking
// or the valid count.
Engine TwoTasks(TaskRecord a, TaskRecord b)
{
    Engine e = Fresh();
    ClearTaskTable(e.table);
    e.table.task(1) = a;
    e.table.task(2) = b;
    AnalyseComposite(e);
    return e;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(LiftingVerdict, BandsIncludeTheirUpperBound)
{
    // Values just above 1 and 3 show that each band includes its upper bound; -1 checks the word
    // for an index that cannot be computed.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "許容範囲"},
        {1.0f, "許容範囲"},
        {1.0001f, "改善が必要"},
        {3.0f, "改善が必要"},
        {3.0001f, "早急な改善が必要"},
        {12.0f, "早急な改善が必要"},
        {-1.0f, "計算できません"},
    };
    for (const auto& [li, word] : cases)
        EXPECT_STREQ(LiftingVerdict(li), word) << li;
}

TEST(TasksInUse, SkipsClearedRowsAndUnusedTasks)
{
    Engine e = Fresh();
    // Binary mode passes the file's CRLF line ends to ReadTaskFile unchanged.
    std::ifstream in(std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(ReadTaskFile(bytes, e.table), ReadStatus::Ok);
    EXPECT_EQ(TasksInUse(e.table), (std::vector<int>{1, 2}));
    // With use set to 0, task 1 drops out even though its measures remain.
    e.table.task(1).use = 0;
    e.table.task(4).Lmax = 3;  // one measure makes a row a task
    EXPECT_EQ(TasksInUse(e.table), (std::vector<int>{2, 4}));
}

TEST(LiMissingReasons, ZeroMultiplierReasonReplacesTheVerdict)
{
    TaskRecord t = DefaultTask();
    // The assertion below shows that H1 of 70 drives a multiplier to zero, and each zero then
    // becomes one reason in place of a verdict.
    t.H1 = 70;
    FmTable fm;
    InitFmTable(fm);
    const RedesignTargets targets = FindRedesignTargets(t, fm, 1.0f);
    ASSERT_FALSE(targets.zeros.empty());
    const auto reasons = LiMissingReasons(t, targets);
    ASSERT_EQ(reasons.size(), targets.zeros.size());
    EXPECT_EQ(reasons[0], ZeroMultiplierReason(t, targets.zeros[0]));

    // Two missing inputs give a single reason that names both, not one reason per input.
    TaskRecord gaps = DefaultTask();
    gaps.V2 = kMissing;
    gaps.F = kMissing;
    const auto missing = LiMissingReasons(gaps, FindRedesignTargets(gaps, fm, 1.0f));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("V2"), std::string::npos);
    EXPECT_NE(missing[0].find("F"), std::string::npos);
    EXPECT_NE(missing[0].find("が未入力のため計算できません"), std::string::npos);
    // The default task has every input and no zero multiplier, so no reason is given.
    EXPECT_TRUE(
        LiMissingReasons(DefaultTask(), FindRedesignTargets(DefaultTask(), fm, 1.0f)).empty());
}

TEST(TargetTexts, UnitsWordsAndNoTarget)
{
    InputTarget lav{TargetInput::Lav, 12.5f, 9.5f, 0.98f};
    EXPECT_EQ(TargetValueText(lav), "9.5 kg");
    EXPECT_EQ(TargetCurrentText(lav), "12.5 kg");
    // A std::nullopt target is worded as kNoTargetText, while the current value keeps its unit.
    InputTarget f{TargetInput::F, 4, std::nullopt, kMissing};
    EXPECT_EQ(TargetValueText(f), kNoTargetText);
    EXPECT_EQ(TargetCurrentText(f), "4 回/分");
    // Coupling codes are shown as words: current 3 reads 不良 and target 1 reads 良好.
    InputTarget c{TargetInput::Coupling, 3, 1.0f, 0.9f};
    EXPECT_EQ(TargetValueText(c), "良好");
    EXPECT_EQ(TargetCurrentText(c), "不良");
    EXPECT_EQ(MeasureText(kMissing, "cm"), "未入力");
    EXPECT_EQ(MeasureText(0.5f, "時間"), "0.5 時間");
}

TEST(CliNotes, SayWhyTheCliIsNotTheUsualSum)
{
    // The usual case has no note.
    TaskRecord a = Base(), b = Base();
    // These differ only in F, so the CLI is the usual sum and needs no note.
    a.F = 0.1f;
    b.F = 0.2f;
    EXPECT_TRUE(CliNotes(TwoTasks(a, b)).empty());

    // One valid task: no CLI; the index is its STLI, and no note says the CLI is.
    Engine one = Fresh();
    // A fresh engine's table has exactly one valid task, as asserted next.
    AnalyseComposite(one);
    ASSERT_EQ(one.composite.valid, 1);
    const auto oneNotes = CliNotes(one);
    ASSERT_EQ(oneNotes.size(), 1u);
    EXPECT_EQ(
        oneNotes[0],
        "有効なタスクは No.1 だけなので、CLI は計算できません。判定指数はその STLI（0.55）です。");

    struct Case {
        const char* name;
        float F1, LD1, F2, LD2;
        const char* why;
    };
    // In each case the CLI becomes negative and two notes follow: the first says the CLI cannot be
    // computed, and a later one contains the why text.
    const Case cases[] = {
        {"different durations", 1, 8, 1, 1, "作業時間が No.1 の 8 時間と異なる区分（1 時間）"},
        {"a task with F 0", 1, 1, 0, 1, "頻度 F が 0 回/分"},
        {"cumulative frequency reaches FM 0", 10, 1, 6, 1, "頻度の合計 16 回/分"},
        {"frequencies at or below 0.2", 0.1f, 1, 0.1f, 1, "FM が前の順位と同じ"},
    };
    for (const Case& c : cases) {
        TaskRecord x = Base(), y = Base();
        x.F = c.F1;
        x.LD = c.LD1;
        y.F = c.F2;
        y.LD = c.LD2;
        const Engine e = TwoTasks(x, y);
        ASSERT_LT(e.composite.CLI, 0) << c.name;
        const auto notes = CliNotes(e);
        ASSERT_EQ(notes.size(), 2u) << c.name;
        EXPECT_NE(notes[0].find("CLI は計算できません"), std::string::npos) << c.name;
        // The reason may be in any note, so every line is searched.
        EXPECT_TRUE(AnyContains(notes, c.why)) << c.name << ": " << notes[1];
    }

    // Even with no tasks at all, a note about valid tasks is given.
    Engine none = Fresh();
    ClearTaskTable(none.table);
    AnalyseComposite(none);
    EXPECT_TRUE(AnyContains(CliNotes(none), "有効なタスク"));
}
