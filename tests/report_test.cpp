/*
 * Checks the text reports built from an Engine: the single-task report with its advice part and
 * header, and the composite report for several tasks. Most tests take a Fresh engine, change the
 * task table, run AnalyseTask or AnalyseComposite so that the results are filled in, and compare
 * the built text against the worked examples or lines of kDefaultTaskBody joined by Lines. Some
 * tests fill a TaskResult or CompositeResult by hand instead, so the wording and layout rules are
 * checked apart from the multiplier arithmetic.
 */
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "report/composite_report.h"
#include "report/task_report.h"
#include "tests/worked_examples.h"

using namespace kaz;

namespace {

// Every line, the last one too, gets a trailing CRLF as the reports end them, so an empty list
// gives an empty string and a trailing empty element gives a blank last line.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

// Fills the frequency table and the default task table but analyses nothing, so each test still
// calls an analysis before building text.
Engine Fresh()
{
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    return e;
}

using examples::kDefaultTaskBody;

}  // namespace

TEST(TaskReport, DefaultTaskIsExactly25Lines)
{
    Engine e = Fresh();
    AnalyseTask(e, 1);
    const std::string text = BuildSingleTaskText(e, 1);
    // The whole text, header included, must equal the 25-line worked example.
    EXPECT_EQ(text, examples::DefaultTaskText());
}

TEST(TaskReport, WithoutSignificantControlTheOriginGoverns)
{
    Engine e = Fresh();
    // With SC 2 the origin governs: LI becomes 0.34 and RWL 14.6 kg, so the 5 kg average load
    // leaves 14.6 − 5 = 9.6 kg, and the advice lists three multipliers with no closing
    // significant-control line.
    e.table.task(1).SC = 2;
    AnalyseTask(e, 1);
    const auto& b = kDefaultTaskBody;
    EXPECT_EQ(BuildTaskReport(e, 1),
              Lines({b[0], b[1], "・持ち上げ指数LI=0.34", b[3], "・推奨重量限界RWL=14.6 kg",
                     "　荷物平均重量は5kgなので、RWLまで9.6kg重余裕があります。", b[6], b[7], b[8],
                     "1) 持ち上げ頻度と作業時間(FM=0.8)", b[13], b[14], "2) 荷物の移動距離(DM=0.9)",
                     b[16], b[17], "3) 荷物の高さ(VM=0.9)", b[19], b[20], ""}));
}

TEST(TaskReport, AdviceAloneIsTheReportWithoutItsStatements)
{
    Engine e = Fresh();
    AnalyseTask(e, 1);
    const auto& b = kDefaultTaskBody;
    // Lead line, empty line, the four numbered entries, then the significant-control line.
    std::vector<std::string> want(b.begin() + 7, b.begin() + 21);
    // The range copies b[7] to b[20]; b[21] is left out and b[22] added, so the advice is the
    // report minus its summary statements and that one line.
    want.push_back(b[22]);
    EXPECT_EQ(BuildAdviceText(e.table, e.results[1], 1), Lines(want));

    // Horizontal 25, vertical 75 at both ends, F 0.2 and LD 1 with significant control off bring
    // every multiplier to 1, so nothing is left to advise.
    e.table.task(1).SC = 2;
    e.table.task(1).H1 = e.table.task(1).H2 = 25;
    e.table.task(1).V1 = e.table.task(1).V2 = 75;
    e.table.task(1).F = 0.2f;
    e.table.task(1).LD = 1;
    AnalyseTask(e, 1);
    ASSERT_EQ(e.results[1].FM[0], 1.0f);
    EXPECT_EQ(BuildAdviceText(e.table, e.results[1], 1), "");  // every multiplier 1

    // H1 64 is past the 63 cm limit, so HM is zero and LI cannot be computed; the advice is then
    // empty as well.
    e.table.task(1).H1 = 64;
    AnalyseTask(e, 1);
    EXPECT_EQ(BuildAdviceText(e.table, e.results[1], 1), "");  // LI not computable
}

TEST(TaskReport, AdviceOnPaperNamesMultipliersWithTwoDecimals)
{
    Engine e = Fresh();
    e.table.task(1).V1 = 72;  // VM 0.991 at both ends: "1.0" with one decimal; DM 1
    e.table.task(1).V2 = 78;
    AnalyseTask(e, 1);
    // Guards the premise: VM must be just under 1 so that one decimal shows 1.0 while two decimals
    // show 0.99.
    ASSERT_LT(e.results[1].VM[0], 1.0f);
    // The numbered entries (HM, FM, VM as ranked); every other line as in the report.
    const struct {
        AdviceDecimals decimals;
        std::array<std::string, 3> entries;
    } cases[] = {
        {AdviceDecimals::One,
         {"1) 荷物との水平距離(HM=0.6)", "2) 持ち上げ頻度と作業時間(FM=0.8)",
          "3) 荷物の高さ(VM=1.0)"}},
        {AdviceDecimals::Two,
         {"1) 荷物との水平距離(HM=0.63)", "2) 持ち上げ頻度と作業時間(FM=0.75)",
          "3) 荷物の高さ(VM=0.99)"}},
    };
    const auto& b = kDefaultTaskBody;
    // Only the three numbered entries change with the decimals; the lead line, spacing and detail
    // lines are the same b[] lines in both cases.
    for (const auto& c : cases)
        EXPECT_EQ(BuildAdviceText(e.table, e.results[1], 1, c.decimals),
                  Lines({b[7], b[8], c.entries[0], b[10], b[11], c.entries[1], b[13], b[14],
                         c.entries[2], b[19], b[20], b[22]}));
    // The report keeps one decimal.
    EXPECT_EQ(BuildAdviceText(e.table, e.results[1], 1),
              BuildAdviceText(e.table, e.results[1], 1, AdviceDecimals::One));
    // The full task report uses the one-decimal form, so its VM entry reads 1.0.
    EXPECT_NE(BuildTaskReport(e, 1).find("3) 荷物の高さ(VM=1.0)\r\n"), std::string::npos);
}

// Past the horizontal limit the single-task text is only the header and one line saying LI could
// not be computed, with no summary or advice.
TEST(TaskReport, NotComputable)
{
    Engine e = Fresh();
    e.table.task(1).H1 = 64;
    e.table.task(1).SC = 2;
    AnalyseTask(e, 1);
    EXPECT_EQ(BuildSingleTaskText(e, 1),
              Lines({"【単一タスク解析：No.1】", "", "持ち上げ指数LIは計算できませんでした。"}));
}

TEST(TaskReport, RiskThresholdsAndWeightComparison)
{
    // A hand-made result isolates the wording rules from the multipliers.
    TaskTable t;
    InitTaskTable(t);
    TaskResult r;
    // Every multiplier 1 at index 0 leaves no entry to advise, so only the two empty lines stand
    // where the advice would be.
    for (auto* q : {&r.HM, &r.VM, &r.DM, &r.AM, &r.FM, &r.CM})
        (*q)[0] = 1;
    r.RWL[0] = 5;
    // LI exactly 1 takes the low-risk wording and a load exactly at RWL takes the matching
    // wording, so both boundaries belong to the lower side.
    r.LI[0] = 1;
    t.task(1).Lav = 5;
    std::string text = BuildTaskReport(t, r, 1);
    EXPECT_EQ(text,
              Lines({"結果の要約", "", "・持ち上げ指数LI=1.00",
                     "　LIが１以下なので、腰痛の発生リスクは低いです。", "・推奨重量限界RWL=5.0 kg",
                     "　荷物平均重量は5kgなので、ちょうどRWLに一致します。", "", "",
                     kDefaultTaskBody.back()}));

    // Just past each boundary: LI 1.01 takes the risk wording, HM 0.5 brings in the advice, and
    // Lav 5.02 is 0.02 kg over RWL, printed as 0.0 kg but still worded as too heavy.
    r.LI[0] = 1.01f;
    r.HM[0] = 0.5f;
    t.task(1).Lav = 5.02f;
    text = BuildTaskReport(t, r, 1);
    EXPECT_NE(text.find("　LIが１より大きいので、腰痛の発生リスクがあります。\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("RWLより0.0kg重すぎます。\r\n"), std::string::npos);
    EXPECT_NE(
        text.find("\r\n現在の腰痛リスクを低減するには、以下の点を優先的に改善してください。\r\n"),
        std::string::npos);

    // 4.99 kg is 0.01 under, again printed as 0.0 kg, so the wording follows the sign of the
    // difference and not its rounded value.
    t.task(1).Lav = 4.99f;
    EXPECT_NE(BuildTaskReport(t, r, 1).find("RWLまで0.0kg重余裕があります。"), std::string::npos);
}

// HM and VM tie at 0.5 and DM is lowest; the expected order DM, VM, HM puts the smallest first
// and, of the tied pair, VM before HM.
TEST(TaskReport, TiesFollowTheExchangeSort)
{
    TaskTable t;
    InitTaskTable(t);
    t.task(1).SC = 2;
    TaskResult r;
    r.HM[0] = 0.5f;
    r.VM[0] = 0.5f;
    r.DM[0] = 0.3f;
    r.AM[0] = r.FM[0] = r.CM[0] = 1;
    r.RWL[0] = 10;
    r.LI[0] = 0.5f;
    const std::string text = BuildTaskReport(t, r, 1);
    const auto dm = text.find("1) 荷物の移動距離(DM=0.3)");
    const auto vm = text.find("2) 荷物の高さ(VM=0.5)");
    const auto hm = text.find("3) 荷物との水平距離(HM=0.5)");
    ASSERT_NE(dm, std::string::npos);
    ASSERT_NE(vm, std::string::npos);
    ASSERT_NE(hm, std::string::npos);
    EXPECT_LT(dm, vm);
    EXPECT_LT(vm, hm);
    // With significant control off the text ends on the last ranked entry's final line and one
    // empty line.
    EXPECT_TRUE(text.ends_with("足下の物をどける。\r\n\r\n"));
}

// Half-width and full-width blanks around the name are trimmed while the inner blank stays; a name
// of blanks only drops the brackets altogether.
TEST(TaskReport, HeaderName)
{
    TaskTable t;
    InitTaskTable(t);
    t.task(1).name = "  箱 ";
    EXPECT_EQ(BuildTaskHeader(t, 1), "【単一タスク解析：No.1[箱]】\r\n\r\n");
    t.task(1).name = "   ";
    EXPECT_EQ(BuildTaskHeader(t, 1), "【単一タスク解析：No.1】\r\n\r\n");
    t.task(3).name = "　棚 入れ　";  // full-width blanks are trimmed too
    EXPECT_EQ(BuildTaskHeader(t, 3), "【単一タスク解析：No.3[棚 入れ]】\r\n\r\n");
}

namespace {

// Task 1 keeps the default and task 2 becomes the shelving example before the composite analysis
// runs over both.
Engine TwoTaskExample()
{
    Engine e = Fresh();
    e.table.task(2) = examples::ShelvingTask();
    AnalyseComposite(e);
    return e;
}

}  // namespace

TEST(CompositeReport, TwoTaskExampleIsExactly33Lines)
{
    const Engine e = TwoTaskExample();
    const CompositeResult& c = e.composite;
    // The arrays are indexed by rank; CLI is STLI at rank 1 plus dltLI at rank 2, 0.6650333 +
    // 0.2298357 = 0.894869.
    EXPECT_FLOAT_EQ(c.FIRWL[1], 23.1336f);
    EXPECT_FLOAT_EQ(c.FILI[1], 0.518726f);
    EXPECT_FLOAT_EQ(c.STRWL[1], 15.03684f);
    EXPECT_FLOAT_EQ(c.STLI[1], 0.6650333f);
    EXPECT_FLOAT_EQ(c.FIRWL[2], 12.17044f);
    EXPECT_FLOAT_EQ(c.FILI[2], 0.8216628f);
    EXPECT_FLOAT_EQ(c.dltLI[2], 0.2298357f);
    EXPECT_FLOAT_EQ(c.CLI, 0.894869f);

    const std::vector<std::string>& want = examples::kTwoTaskReport;
    // Checking the count first makes a missing or extra line show apart from a changed one.
    ASSERT_EQ(want.size(), 33u);
    EXPECT_EQ(BuildCompositeReport(e), Lines(want));
}

TEST(CompositeReport, NoValidTaskIsFourLines)
{
    Engine e = Fresh();
    ClearTaskTable(e.table);
    AnalyseComposite(e);
    // With no valid task the report is the title, two empty lines and one line saying it cannot be
    // analysed.
    EXPECT_EQ(BuildCompositeReport(e),
              Lines({"【複数タスク解析結果】", "", "", "有効なタスクがないので解析できません。"}));
}

TEST(CompositeReport, OneValidTaskIs14Lines)
{
    Engine e = Fresh();
    AnalyseComposite(e);
    // The same ruler line opens and closes the table rows.
    const std::string ruler = "　 ------------------------------------";
    // The default table has one valid task: its row and STLI1 are printed, but CLI is reported as
    // not computable and the report stops after it.
    EXPECT_EQ(BuildCompositeReport(e),
              Lines({"【複数タスク解析結果】", "", "結果の要約", "",
                     "総合持ち上げ指数CLIは計算できませんでした。", "", "複数タスク解析結果",
                     "　　タスクNo. FIRWL  FILI STRWL  STLI", ruler,
                     "　　   1      12.17  0.82  9.13  0.55", ruler, "　　STLI1 = 0.55",
                     "　　CLI = *(計算不可)", ""}));
}

TEST(CompositeReport, CliNotComputableStopsAfterTheTable)
{
    Engine e = TwoTaskExample();
    e.table.task(2).F = 1;
    e.table.task(1).F = 1;
    e.table.task(1).LD = 1;  // a later rank with a shorter duration raises the FM
    e.table.task(2).LD = 8;
    // A negative CLI marks it as not computable: the failed term prints as " *", the text ends
    // with the CLI placeholder after the table, and the section on which task to improve first is
    // left out.
    AnalyseComposite(e);
    ASSERT_EQ(e.composite.valid, 2);
    ASSERT_LT(e.composite.CLI, 0);
    const std::string text = BuildCompositeReport(e);
    EXPECT_NE(text.find("\r\n総合持ち上げ指数CLIは計算できませんでした。\r\n"), std::string::npos);
    EXPECT_NE(text.find(") =  *\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n　　CLI = *(計算不可)\r\n\r\n"));
    EXPECT_EQ(text.find("優先的に改善すべきタスクの"), std::string::npos);
}

TEST(CompositeReport, FormulaPlaceholdersAndWideFields)
{
    Engine e = Fresh();
    CompositeResult& c = e.composite;
    // A hand-filled result with -1 wherever a value is not computable, so the layout is checked
    // apart from the analysis.
    c.valid = 2;
    c.rank[1] = 10;
    c.rank[2] = 3;
    e.table.taskCount = 10;
    c.FIRWL[1] = 1234.5f;
    c.FILI[1] = 250;
    c.STRWL[1] = 0.52f;
    c.STLI[1] = -1;
    c.FIRWL[2] = 23.13f;
    c.FILI[2] = -1;
    c.STRWL[2] = 100;
    c.STLI[2] = 5;
    c.cumFM[1] = -1;
    c.cumFM[2] = -1;
    c.dltLI[2] = -1;
    c.CLI = -1;
    const std::string text = BuildCompositeReport(e);
    // A value of 100 or more widens its field instead of losing leading digits.
    EXPECT_NE(text.find("\r\n　　  10      1234.50 250.00  0.52 -1.00\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n　　   3      23.13 -1.00 100.00  5.00\r\n"), std::string::npos)
        << text;
    // In the formula lines a -1 becomes " *" instead of a number, while the table rows above print
    // it as -1.00.
    EXPECT_NE(text.find("\r\n　　STLI1 =  *(計算不可)\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n　　  dltLI2 =  * * * ) =  *\r\n"), std::string::npos);
}

TEST(CompositeReport, ValueField)
{
    // Values are right-aligned in six characters with two decimals; one that needs six or more,
    // such as 123.45 or 1234.50, keeps every digit behind a single leading space.
    EXPECT_EQ(ValueField(0.52f), "  0.52");
    EXPECT_EQ(ValueField(23.13f), " 23.13");
    EXPECT_EQ(ValueField(-1), " -1.00");
    EXPECT_EQ(ValueField(123.45f), " 123.45");
    EXPECT_EQ(ValueField(1234.5f), " 1234.50");
    EXPECT_EQ(ValueField(250), " 250.00");
}
