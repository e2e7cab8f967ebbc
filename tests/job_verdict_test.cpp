#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "report/composite_report.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "task_fixtures.h"
#include "text/number_text.h"

using namespace kaz;

// Expected values below are worked by hand (and checked against a separate float32 model).
// Unless a case says otherwise a task is the ranking base task: Lav 5, Lmax 10, every
// multiplier 1 but FM, V1 = 75 (vertical class 2), F 1, LD 1, SC 2. Then
//   FIRWL = 23.1336, FILI = 10 / 23.1336 = 0.432272, STLI = 5 / (23.1336 x FM),
// and the FM of the frequency table: LD 1 h: F 1 0.94, 2 0.91, 5 0.80, 6 0.75, 10 0.45,
// 11 0.41, 12 0.37, 16 0; LD 2 h: F 1 0.88; LD 8 h: F 1 0.75, 2 0.65, 3 0.55, 12 0.

namespace {

TaskRecord Base() { return test::RankingBaseTask(); }

template <typename Edit>
TaskRecord With(Edit edit)
{
    TaskRecord t = Base();
    edit(t);
    return t;
}

Engine Job(const std::vector<TaskRecord>& tasks)
{
    Engine e = test::FreshEngine();
    ClearTaskTable(e.table);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        e.table.task(static_cast<int>(i) + 1) = tasks[i];
    AnalyseComposite(e);
    return e;
}

struct Excluded {
    int task;
    ExclusionReason reason;
    std::vector<std::string> what;
};

struct JobCase {
    const char* name;
    std::vector<TaskRecord> tasks;
    const char* verdict;
    std::optional<float> basis;
    bool atLeast;
    std::vector<Excluded> excluded;
    bool beyond;
    std::vector<float> durations;
    std::optional<float> cliAtLongest;
};

void ExpectNear(std::optional<float> got, std::optional<float> want, const char* what,
                const char* name)
{
    ASSERT_EQ(got.has_value(), want.has_value()) << name << ": " << what;
    if (want) {
        EXPECT_NEAR(*got, *want, 5e-6) << name << ": " << what;
    }
}

}  // namespace

TEST(AssessJob, EveryRuleOnSmallTaskSets)
{
    const auto h1Beyond = [](TaskRecord& t) { t.H1 = 70; };  // HM 0 at the origin
    const JobCase cases[] = {
        // 2 x STLI 5 / (23.1336 x 0.94) = 0.229932; cumulative FM 0.94, 0.91:
        // 0.229932 + 0.432272 x (1/0.91 - 1/0.94) = 0.229932 + 0.015160 = 0.245092.
        {"a zero multiplier excludes the task and the job is urgent",
         {Base(), Base(), With(h1Beyond)},
         kVerdictUrgent,
         0.245092f,
         false,
         {{3, ExclusionReason::Limits, {"HM"}}},
         false,
         {1},
         std::nullopt},
        // SC 1 counts the destination: A1 140 gives AM 0 at the origin, H2 70 HM 0 at the
        // destination; the origin is named first.
        {"zero multipliers are named origin first",
         {Base(), With([](TaskRecord& t) {
              t.SC = 1;
              t.A1 = 140;
              t.H2 = 70;
          })},
         kVerdictUrgent,
         0.229932f,
         false,
         {{2, ExclusionReason::Limits, {"AM", "HM"}}},
         false,
         {1},
         std::nullopt},
        // V1 0, V2 180: DM 0 at both locations (one multiplier, named once), VM 0 at the
        // destination after it.
        {"a distance beyond the limit names DM once",
         {Base(), With([](TaskRecord& t) {
              t.SC = 1;
              t.V1 = 0;
              t.V2 = 180;
          })},
         kVerdictUrgent,
         0.229932f,
         false,
         {{2, ExclusionReason::Limits, {"DM", "VM"}}},
         false,
         {1},
         std::nullopt},
        // One valid task, basis its STLI 0.229932; a task lacking data keeps a low basis from
        // being called acceptable. Missing measures in the fixed order, then the coupling.
        {"a missing measure with a low basis cannot be judged",
         {Base(), With([](TaskRecord& t) {
              t.Lmax = kMissing;
              t.H2 = kMissing;
              t.coupling = 4;
          })},
         kVerdictUnknown,
         0.229932f,
         false,
         {{2, ExclusionReason::Missing, {"Lmax", "H2", "coupling"}}},
         false,
         {1},
         std::nullopt},
        // Lav 30: STLI 30 / 21.745584 = 1.379590, above 1: at least 改善が必要.
        {"a missing measure with a higher basis: at least",
         {With([](TaskRecord& t) { t.Lav = 30; }), With([](TaskRecord& t) {
              t.Lav = kMissing;
              t.F = kMissing;
          })},
         kVerdictImprove,
         1.379590f,
         true,
         {{2, ExclusionReason::Missing, {"Lav", "F"}}},
         false,
         {1},
         std::nullopt},
        // Lav 80: 80 / 21.745584 = 3.678908, above 3.
        {"a missing measure with a basis above 3 is urgent",
         {With([](TaskRecord& t) { t.Lav = 80; }), With([](TaskRecord& t) { t.LD = kMissing; })},
         kVerdictUrgent,
         3.678908f,
         false,
         {{2, ExclusionReason::Missing, {"LD"}}},
         false,
         {1},
         std::nullopt},
        {"one valid task is judged by its STLI",
         {With([](TaskRecord& t) { t.Lav = 30; })},
         kVerdictImprove,
         1.379590f,
         false,
         {},
         false,
         {1},
         std::nullopt},
        {"no task in use", {}, kVerdictUnknown, std::nullopt, false, {}, false, {}, std::nullopt},
        {"no valid task, one lacking data",
         {With([](TaskRecord& t) { t.V1 = kMissing; })},
         kVerdictUnknown,
         std::nullopt,
         false,
         {{1, ExclusionReason::Missing, {"V1"}}},
         false,
         {},
         std::nullopt},
        {"no valid task, one beyond the limits",
         {With(h1Beyond)},
         kVerdictUrgent,
         std::nullopt,
         false,
         {{1, ExclusionReason::Limits, {"HM"}}},
         false,
         {},
         std::nullopt},
        // F 10 (FM 0.45, STLI 5 / 10.41012 = 0.480302) first, F 6 (STLI 0.288181) second:
        // the sum 16 has FM 0, so the basis stays at 0.480302.
        {"the frequency sum is beyond the table at rank 2",
         {With([](TaskRecord& t) { t.F = 10; }), With([](TaskRecord& t) { t.F = 6; })},
         kVerdictUrgent,
         0.480302f,
         false,
         {},
         true,
         {1},
         std::nullopt},
        // F 5, 5, 6: STLI 0.270170, 0.270170, 0.288181, ranks task 3, 2, 1. Sums 6, 11, 16:
        // FM 0.75, 0.41, 0. 0.288181 + 0.432272 x (1/0.41 - 1/0.75) = 0.288181 + 0.477959 =
        // 0.766140, then stop.
        {"the frequency sum is beyond the table at rank 3",
         {With([](TaskRecord& t) { t.F = 5; }), With([](TaskRecord& t) { t.F = 5; }),
          With([](TaskRecord& t) { t.F = 6; })},
         kVerdictUrgent,
         0.766140f,
         false,
         {},
         true,
         {1},
         std::nullopt},
        // LD 1, 2, 8: the composite index is -1 (FM 0.75, 0.84, 0.88 rises). At 8 h for all:
        // STLI 0.288181 each (a tie, F equal: task order); sums 1, 2, 3: FM 0.75, 0.65, 0.55.
        // 0.288181 + 0.432272 x (1/0.65 - 1/0.75) + 0.432272 x (1/0.55 - 1/0.65)
        // = 0.288181 + 0.088671 + 0.120915 = 0.497767.
        {"durations 1, 2 and 8 hours are taken at 8 hours",
         {With([](TaskRecord& t) { t.LD = 1; }), With([](TaskRecord& t) { t.LD = 2; }),
          With([](TaskRecord& t) { t.LD = 8; })},
         kVerdictAcceptable,
         0.497767f,
         false,
         {},
         false,
         {1, 2, 8},
         0.497767f},
        // Lav 20, Lmax 40 (FILI 40 / 23.1336 = 1.729087). Task 1 F 0.5, LD 2: FM 0.92,
        // STLI 20 / 21.282912 = 0.939720; task 2 F 6, LD 0.5: FM 0.75, STLI 1.152725, first.
        // Composite: sums 6 (LD 0.5) 0.75, 6.5 (LD 2) 0.50 + 0.5 x (0.42 - 0.50) = 0.46:
        // 1.152725 + 1.729087 x (1/0.46 - 1/0.75) = 1.152725 + 1.453438 = 2.606160.
        // At 2 h: task 2 FM 0.50, STLI 1.729087, first; sums 6, 6.5: FM 0.50, 0.46:
        // 1.729087 + 1.729087 x (1/0.46 - 1/0.50) = 1.729087 + 0.300711 = 2.029798.
        // The composite index is the larger and decides.
        {"the composite index when it is larger than the index at the longest duration",
         {With([](TaskRecord& t) {
              t.Lav = 20;
              t.Lmax = 40;
              t.F = 0.5f;
              t.LD = 2;
          }),
          With([](TaskRecord& t) {
              t.Lav = 20;
              t.Lmax = 40;
              t.F = 6;
              t.LD = 0.5f;
          })},
         kVerdictImprove,
         2.606160f,
         false,
         {},
         false,
         {0.5f, 2},
         2.029798f},
        // Task 2 F 12 at LD 1 is valid (FM 0.37, STLI 5 / 8.559432 = 0.584151), but at 8 h
        // its own FM is 0: beyond the table, basis the largest STLI 0.584151.
        {"a task alone beyond the table at the longest duration",
         {With([](TaskRecord& t) { t.LD = 8; }), With([](TaskRecord& t) { t.F = 12; })},
         kVerdictUrgent,
         0.584151f,
         false,
         {},
         true,
         {1, 8},
         std::nullopt},
        // F 1 and F 0: cumulative FM 0.94 twice, the composite index -1; the increment
        // counts 0, basis STLI 0.229932.
        {"an equal cumulative FM adds nothing",
         {Base(), With([](TaskRecord& t) { t.F = 0; })},
         kVerdictAcceptable,
         0.229932f,
         false,
         {},
         false,
         {1},
         std::nullopt},
        // STLI 0.229932, 0.229932, 0.459863: ranks 3, 2, 1; sums 1, 2, 3: FM 0.94, 0.91, 0.88:
        // 0.459863 + 0.015160 + 0.432272 x (1/0.88 - 1/0.91) = 0.459863 + 0.015160 + 0.016194
        // = 0.491218, the composite index itself.
        {"ties ranked as the composite index ranks them",
         {Base(), Base(), With([](TaskRecord& t) { t.Lav = 10; })},
         kVerdictAcceptable,
         0.491218f,
         false,
         {},
         false,
         {1},
         std::nullopt},
        // Task 1 F 0.1, Lmax 20, LD 8; task 2 F 0.2, LD 1. At 8 h both have FM 0.85 and
        // STLI 5 / 19.66356 = 0.254277: the higher F (task 2) ranks first, so task 1's FILI
        // 20 / 23.1336 = 0.864543 enters: sums 0.2, 0.3: FM 0.85, 0.85 + (1/3) x (0.81 -
        // 0.85) = 0.836667; 0.254277 + 0.864543 x (1/0.836667 - 1/0.85) = 0.254277 +
        // 0.016209 = 0.270486 (task 1 first would give 0.262381).
        {"a tie at the longest duration goes by frequency",
         {With([](TaskRecord& t) {
              t.F = 0.1f;
              t.Lmax = 20;
              t.LD = 8;
          }),
          With([](TaskRecord& t) { t.F = 0.2f; })},
         kVerdictAcceptable,
         0.270486f,
         false,
         {},
         false,
         {1, 8},
         0.270486f},
    };
    for (const JobCase& c : cases) {
        const Engine e = Job(c.tasks);
        const JobAssessment a = AssessJob(e);
        EXPECT_STREQ(a.verdict, c.verdict) << c.name;
        ExpectNear(a.basis, c.basis, "basis", c.name);
        EXPECT_EQ(a.atLeast, c.atLeast) << c.name;
        ASSERT_EQ(a.excluded.size(), c.excluded.size()) << c.name;
        for (std::size_t i = 0; i < c.excluded.size(); ++i) {
            EXPECT_EQ(a.excluded[i].task, c.excluded[i].task) << c.name;
            EXPECT_EQ(a.excluded[i].reason, c.excluded[i].reason) << c.name;
            EXPECT_EQ(a.excluded[i].what, c.excluded[i].what) << c.name;
        }
        EXPECT_EQ(a.frequencyBeyondTable, c.beyond) << c.name;
        EXPECT_EQ(a.durations, c.durations) << c.name;
        ExpectNear(a.cliAtLongestDuration, c.cliAtLongest, "CLI at the longest LD", c.name);
    }
}

TEST(AssessJob, LeavesTheEngineAlone)
{
    const Engine e = Job({With([](TaskRecord& t) { t.LD = 8; }), Base()});
    const Engine before = e;
    (void)AssessJob(e);
    EXPECT_EQ(e.table, before.table);
    EXPECT_EQ(e.composite.CLI, before.composite.CLI);
    EXPECT_EQ(e.composite.rank, before.composite.rank);
    EXPECT_EQ(e.composite.cumFM, before.composite.cumFM);
}

TEST(AssessTask, ItsLiOrWhyThereIsNone)
{
    Engine e = test::FreshEngine();
    const auto task = [&](TaskRecord t) {
        e.table.task(1) = t;
        AnalyseTask(e, 1);
        return AssessTask(e, 1);
    };
    // The default task: LI 0.547775 at the destination.
    const JobAssessment ok = task(DefaultTask());
    EXPECT_STREQ(ok.verdict, kVerdictAcceptable);
    ExpectNear(ok.basis, 0.547775f, "LI", "default task");
    EXPECT_TRUE(ok.excluded.empty());
    EXPECT_TRUE(TaskNotes(e, ok).empty());

    // Lmax and the use flag play no part in one task's LI.
    const JobAssessment noLmax = task(With([](TaskRecord& t) {
        t.Lmax = kMissing;
        t.use = 0;
    }));
    EXPECT_STREQ(noLmax.verdict, kVerdictAcceptable);

    const JobAssessment h1 = task(With([](TaskRecord& t) { t.H1 = 70; }));
    EXPECT_STREQ(h1.verdict, kVerdictUrgent);
    EXPECT_FALSE(h1.basis);
    EXPECT_EQ(TaskNotes(e, h1), (std::vector<std::string>{
                                    "H1 が 63 cm を超えているため HM = 0 です。",
                                    "判定: 早急な改善が必要（HM = 0）",
                                }));

    const JobAssessment gaps = task(With([](TaskRecord& t) {
        t.Lmax = kMissing;
        t.V2 = kMissing;
        t.coupling = 0;
    }));
    EXPECT_STREQ(gaps.verdict, kVerdictUnknown);
    ASSERT_EQ(gaps.excluded.size(), 1u);
    EXPECT_EQ(gaps.excluded[0].what, (std::vector<std::string>{"V2", "coupling"}));
    EXPECT_EQ(TaskNotes(e, gaps),
              (std::vector<std::string>{
                  "入力されていない項目があります: 移動先荷物垂直位置V2、結合タイプC",
                  "判定: 判定できません（未入力の項目あり）",
              }));
}

TEST(JobNotes, OnePointEachAndTheVerdictLast)
{
    const auto notes = [](const std::vector<TaskRecord>& tasks) {
        const Engine e = Job(tasks);
        return JobNotes(e, AssessJob(e));
    };
    // An ordinary job has nothing to tell.
    EXPECT_TRUE(notes({Base(), With([](TaskRecord& t) { t.F = 2; })}).empty());
    EXPECT_TRUE(notes({}).empty());
    // One acceptable task is the ordinary one-task job; one at risk is told.
    EXPECT_TRUE(notes({Base()}).empty());
    EXPECT_EQ(
        notes({With([](TaskRecord& t) { t.Lav = 30; })}),
        (std::vector<std::string>{
            "有効なタスクは No.1 だけなので、CLI は計算できません。判定指数はその STLI（1.38）"
            "です。",
            "判定指数 = 1.38（有効なタスク No.1 の STLI）",
            "判定: 改善が必要",
        }));

    TaskRecord named = With([](TaskRecord& t) { t.H1 = 70; });
    named.name = "箱";
    TaskRecord gaps = With([](TaskRecord& t) {
        t.Lmax = kMissing;
        t.coupling = 9;
    });
    EXPECT_EQ(notes({Base(), Base(), named, gaps}),
              (std::vector<std::string>{
                  "No.3[箱] は限界を超える値があるため、CLI に含めていません: H1 が 63 cm "
                  "を超えているため HM = 0",
                  "No.4 は入力されていない項目があるため、CLI に含めていません: "
                  "最大荷物重量Lmax、結合タイプC",
                  "判定指数 = 0.25（CLI）",
                  "判定: 早急な改善が必要（限界を超えるタスクあり）",
              }));

    EXPECT_EQ(
        notes({With([](TaskRecord& t) { t.Lav = 30; }),
               With([](TaskRecord& t) { t.Lav = kMissing; })}),
        (std::vector<std::string>{
            "No.2 は入力されていない項目があるため、CLI に含めていません: 平均荷物重量Lav",
            "有効なタスクは No.1 だけなので、CLI は計算できません。判定指数はその STLI（1.38）"
            "です。",
            "判定指数 = 1.38（有効なタスク No.1 の STLI）",
            "判定: 少なくとも改善が必要",
        }));

    EXPECT_EQ(notes({With([](TaskRecord& t) { t.F = 5; }), With([](TaskRecord& t) { t.F = 5; }),
                     With([](TaskRecord& t) { t.F = 6; })}),
              (std::vector<std::string>{
                  "順位3（No.1）までの頻度の合計 ΣF = 16 回/分は、作業時間 1 時間では頻度表の範囲を"
                  "超えます（FM = 0）。その前までの合計は 0.77 です。",
                  "判定指数 = 0.77（頻度表の範囲を超える前までを合計した値）",
                  "判定: 早急な改善が必要（頻度が頻度表の範囲外）",
              }));

    EXPECT_EQ(notes({With([](TaskRecord& t) { t.LD = 8; }), With([](TaskRecord& t) { t.F = 12; })}),
              (std::vector<std::string>{
                  "No.2 の頻度 F = 12 回/分は、作業時間 8 時間では頻度表の範囲を超えます（FM = "
                  "0）。",
                  "作業時間の異なるタスクがあります（1、8 時間）。",
                  "判定指数 = 0.58（タスクごとの STLI の最大値）",
                  "判定: 早急な改善が必要（頻度が頻度表の範囲外）",
              }));

    EXPECT_EQ(notes({With([](TaskRecord& t) { t.LD = 1; }), With([](TaskRecord& t) { t.LD = 2; }),
                     With([](TaskRecord& t) { t.LD = 8; })}),
              (std::vector<std::string>{
                  "作業時間の異なるタスクがあります（1、2、8 時間）。すべて最も長い 8 "
                  "時間として求めた値は 0.50 です。",
                  "判定指数 = 0.50（作業時間をすべて 8 時間として求めた値）",
                  "判定: 許容範囲",
              }));

    EXPECT_EQ(notes({Base(), With([](TaskRecord& t) { t.F = 0; })}),
              (std::vector<std::string>{
                  "頻度の合計が増えても FM の下がらない順位は、増分を 0 として判定しています。",
                  "判定指数 = 0.23（FM の下がらない順位の増分を 0 として求めた値）",
                  "判定: 許容範囲",
              }));
}

TEST(NoteBlock, AnEmptyLineTheHeadingAndOneLinePerPoint)
{
    EXPECT_EQ(NoteBlock({}), "");
    EXPECT_EQ(NoteBlock({"a", "判定: 許容範囲"}), "\r\n【注意】\r\n・a\r\n・判定: 許容範囲\r\n");
}

TEST(MeasureCaption, TheWindowCaptionWithoutItsUnit)
{
    EXPECT_EQ(MeasureCaption(Measure::LD), "作業時間 LD");
    EXPECT_EQ(MeasureCaption(Measure::Lmax), "最大荷物重量Lmax");
    EXPECT_EQ(MeasureCaption(Measure::H1), "移動元荷物水平位置H1");
    EXPECT_EQ(MeasureCaption(Measure::F), "取り扱い頻度F");
}

TEST(ReportsWithNotes, TheBlockFollowsTheReportOnlyWhenThereIsSomethingToTell)
{
    Engine e = test::FreshEngine();
    AnalyseComposite(e);  // the start-up table: one acceptable task
    EXPECT_EQ(BuildCompositeReportWithNotes(e), BuildCompositeReport(e));
    EXPECT_EQ(BuildSingleTaskTextWithNotes(e, 1), BuildSingleTaskText(e, 1));
    EXPECT_EQ(BuildSingleTaskTextWithNotes(e, 2), BuildSingleTaskText(e, 2));  // nothing entered

    e.table.task(1).H1 = 64;
    e.table.task(1).SC = 2;
    AnalyseTask(e, 1);
    EXPECT_EQ(BuildSingleTaskTextWithNotes(e, 1),
              "【単一タスク解析：No.1】\r\n\r\n持ち上げ指数LIは計算できませんでした。\r\n"
              "\r\n【注意】\r\n"
              "・H1 が 63 cm を超えているため HM = 0 です。\r\n"
              "・判定: 早急な改善が必要（HM = 0）\r\n");

    const Engine job = Job({Base(), Base(), With([](TaskRecord& t) { t.H1 = 70; })});
    EXPECT_EQ(BuildCompositeReportWithNotes(job),
              BuildCompositeReport(job) +
                  "\r\n【注意】\r\n"
                  "・No.3 は限界を超える値があるため、CLI に含めていません: H1 が 63 cm "
                  "を超えているため HM = 0\r\n"
                  "・判定指数 = " +
                  TwoDecimalText(job.composite.CLI) +
                  "（CLI）\r\n"
                  "・判定: 早急な改善が必要（限界を超えるタスクあり）\r\n");
}

TEST(VerdictLabels, TextColourAndPoints)
{
    Engine e = test::FreshEngine();
    AnalyseComposite(e);
    EXPECT_EQ(JobVerdictLabel(e), (VerdictLabel{"判定: 許容範囲", VerdictTone::Green, ""}));
    EXPECT_EQ(TaskVerdictLabel(e, 1), (VerdictLabel{"判定: 許容範囲", VerdictTone::Green, ""}));
    EXPECT_EQ(TaskVerdictLabel(e, 2), VerdictLabel{});  // nothing entered

    e.table.task(1).H1 = 70;
    e.table.task(1).A2 = 140;  // with SC あり the destination counts too
    AnalyseTask(e, 1);
    EXPECT_EQ(TaskVerdictLabel(e, 1),
              (VerdictLabel{"⚠ 判定: 早急な改善が必要（HM・AM = 0）", VerdictTone::Red,
                            "・H1 が 63 cm を超えているため HM = 0 です。\n"
                            "・A2 が 135° を超えているため AM = 0 です。"}));

    // Lav 30 and a task without Lmax: at least 改善が必要, amber.
    const Engine job = Job(
        {With([](TaskRecord& t) { t.Lav = 30; }), With([](TaskRecord& t) { t.Lmax = kMissing; })});
    EXPECT_EQ(JobVerdictLabel(job),
              (VerdictLabel{"⚠ 判定: 少なくとも改善が必要", VerdictTone::Amber,
                            "・No.2 は入力されていない項目があるため、CLI に含めていません: "
                            "最大荷物重量Lmax\n"
                            "・有効なタスクは No.1 だけなので、CLI は計算できません。判定指数は"
                            "その STLI（1.38）です。\n"
                            "・判定指数 = 1.38（有効なタスク No.1 の STLI）"}));
    const Engine unknown = Job({With([](TaskRecord& t) { t.F = kMissing; })});
    EXPECT_EQ(JobVerdictLabel(unknown).tone, VerdictTone::None);
    EXPECT_EQ(JobVerdictLabel(unknown).text, "⚠ 判定: 判定できません（未入力の項目あり）");
}
