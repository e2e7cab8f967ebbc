// kaz-report --compare: the job before and after a change, as text and as JSON.

#include <gtest/gtest.h>

#include "cli/compare_command.h"
#include "cli_test_support.h"
#include "engine/analysis.h"

using namespace kaz;
using namespace kaz::test;

namespace {

const std::string kData = KAZ_CLI_DATA_DIR;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Before: the two-task example (task 1 LI 0.547775, task 2 LI 0.6650333, CLI 0.894869).
// After: task 1 with H1 70 cm (HM 0 at the origin: left out, urgent), task 2 no longer used,
// and a new task 3 that is the start-up default task (LI 0.547775), the one valid task, so
// the index is its STLI and the CLI cannot be computed.
TEST(KazReportCompare, TextAndJsonByteForByte)
{
    const std::string after = kData + "/compare-after.kaz";
    const Outcome text = Call({"--compare", kExample, after});
    ASSERT_EQ(text.rc, 0) << text.err;
    EXPECT_EQ(text.out, FileBytes(kData + "/compare.txt"));
    EXPECT_EQ(text.err, "");
    const Outcome json = Call({"--compare", "--json", kExample, after});
    ASSERT_EQ(json.rc, 0) << json.err;
    EXPECT_EQ(json.out, FileBytes(kData + "/compare.json"));

    // The target LI only changes what is still needed: task 3 (0.55) is above 0.5.
    const Outcome half = Call({"--compare", kExample, after, "--li", "0.5"});
    ASSERT_EQ(half.rc, 0);
    EXPECT_NE(half.out.find("改善後もなお必要な目標（目標 LI = 0.50）\r\n"), std::string::npos);
    EXPECT_NE(half.out.find("・No.3[新しい棚]（LI 0.55）: "), std::string::npos) << half.out;
    EXPECT_NE(half.out.find("・作業全体の判定指数は 0.55 で、目標 0.50 を超えています。\r\n"),
              std::string::npos);

    // The same file on both sides: nothing changed, nothing still needed.
    const Outcome same = Call({"--compare", kExample, kExample});
    EXPECT_NE(same.out.find("No.1\r\n　LI: 0.55（許容範囲） → 0.55（許容範囲）\r\n　変更なし\r\n"),
              std::string::npos)
        << same.out;
    EXPECT_TRUE(same.out.ends_with("・ありません。すべてのタスクと作業全体が目標以下です。\r\n"));
}

TEST(KazReportCompare, ChangedInputsWithMissingValuesAndCodes)
{
    Engine before, after;
    for (Engine* e : {&before, &after}) {
        InitFmTable(e->fm);
        InitTaskTable(e->table);
    }
    before.table.task(1).name = "say \"hi\" \\ ok";
    after.table.task(1).name = before.table.task(1).name;
    after.table.task(1).Lmax = kMissing;  // 10 kg -> missing
    after.table.task(1).coupling = 3;     // 良好 -> 不良
    after.table.task(1).SC = 2;           // あり -> なし
    before.table.task(2).Lav = -5;        // missing in both, however stored: no change
    before.table.task(2).F = 1;           // a measure given makes task 2 in use before
    AnalyseComposite(before);
    AnalyseComposite(after);
    const std::string json = ComparisonJson(before, after);
    EXPECT_NE(json.find("{\"task\": 1, \"name\": \"say \\\"hi\\\" \\\\ ok\", \"changed\": ["
                        "{\"input\": \"Lmax\", \"before\": 10, \"after\": null}, "
                        "{\"input\": \"coupling\", \"before\": 1, \"after\": 3}, "
                        "{\"input\": \"SC\", \"before\": 1, \"after\": 2}], "),
              std::string::npos)
        << json;
    // Task 2 only before (in use there with F alone, so no LI), not after.
    EXPECT_NE(json.find("{\"task\": 2, \"name\": \"\", \"changed\": [], \"li_before\": null, "
                        "\"li_after\": null, \"verdict_before\": \"判定できません\", "
                        "\"verdict_after\": \"使用しない\"}]}"),
              std::string::npos)
        << json;
}

TEST(KazReportCompare, WrongArgumentsAndRejectedFiles)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--compare"},
             {"--compare", kExample},
             {"--compare", kExample, kExample, kExample},
             {"--compare", "--json"},
             {"--compare", kExample, kExample, "--li"},
             {"--compare", kExample, kExample, "--li", "0.4"},
             {"--compare", kExample, kExample, "--li", "x"},
         }) {
        const Outcome r = Call(args);
        EXPECT_EQ(r.rc, 2) << args.size();
        EXPECT_NE(r.err.find("\nusage: kaz-report"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Outcome bad = Call({"--compare", kExample, kData + "/bad-format.kaz"});
    EXPECT_EQ(bad.rc, 1);
    EXPECT_TRUE(bad.err.starts_with("対応できない形式のファイルが指定されました\n")) << bad.err;
    EXPECT_EQ(bad.out, "");
    const Outcome missing = Call({"--compare", kData + "/none.kaz", kExample});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err, "ファイル名が正しく指定されていません\nファイルが見つかりません\n");
    // Options may stand between the files.
    const Outcome between = Call({"--compare", kExample, "--json", kExample});
    EXPECT_EQ(between.rc, 0);
    EXPECT_TRUE(between.out.starts_with("{\"before\": ")) << between.out;
    EXPECT_EQ(between.out, Call({"--compare", "--json", kExample, kExample}).out);
}
