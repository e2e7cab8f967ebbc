#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cli/report_command.h"
#include "cli_test_support.h"
#include "engine/analysis.h"
#include "files/task_file.h"

using namespace kaz;
using namespace kaz::test;

TEST(KazReport, MultiAndSingleReports)
{
    Outcome r = Call({"--multi", kExample});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(
        "【複数タスク解析結果】\r\n\r\n結果の要約\r\n\r\n・総合持ち上げ指数CLI=0.89\r\n"));
    EXPECT_NE(r.out.find("\r\n　　  dltLI2 = 0.82 X (1/0.55 - 1/0.65) = 0.23\r\n"),
              std::string::npos);

    r = Call({"--single", "1", kExample});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.out.starts_with(
        "【単一タスク解析：No.1】\r\n\r\n結果の要約\r\n\r\n・持ち上げ指数LI=0.55\r\n"));
    r = Call({"--single", "2", kExample});
    EXPECT_TRUE(r.out.starts_with(
        "【単一タスク解析：No.2[棚入れ]】\r\n\r\n結果の要約\r\n\r\n・持ち上げ指数LI=0.67\r\n"));
    r = Call({"--single", "3", kExample});
    EXPECT_EQ(r.out, "【単一タスク解析：No.3】\r\n\r\n持ち上げ指数LIは計算できませんでした。\r\n");
}

TEST(KazReport, JsonHoldsEveryValueExactly)
{
    const Outcome r = Call({"--json", kExample});
    ASSERT_EQ(r.rc, 0);
    EXPECT_TRUE(
        r.out.starts_with("{\"tasks\": [{\"task\": 1, \"governing\": 2, \"HM\": [0.625, 1, 0.625], "
                          "\"VM\": [0.925, 0.925, 0.925], "))
        << r.out;
    EXPECT_NE(r.out.find("{\"task\": 3, \"governing\": 1, \"HM\": [-1, -1, -1], "),
              std::string::npos);
    EXPECT_NE(
        r.out.find("], \"composite\": {\"valid\": 2, \"rank\": [2, 1], \"FIRWL\": [23.1336, "),
        std::string::npos);
    EXPECT_NE(r.out.find("\"cumFM\": [0.65, 0.55], \"dltLI\": [null, "), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("}}\n"));

    // Every number reads back as the stored 32-bit value.
    const auto at = r.out.find("\"CLI\": ") + 7;
    float cli = 0;
    const char* end = r.out.data() + r.out.size();
    ASSERT_EQ(std::from_chars(r.out.data() + at, end, cli).ec, std::errc());
    std::ifstream in(kExample, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    ASSERT_EQ(ReadTaskFile(bytes.str(), e.table), ReadStatus::Ok);
    AnalyseComposite(e);
    EXPECT_EQ(cli, e.composite.CLI);
    EXPECT_NEAR(cli, 0.894869, 1e-6);
    EXPECT_EQ(r.out, ResultsJson(e) + "\n");
}

TEST(KazReport, JsonEndsWithTheJobsAssessment)
{
    const std::string data = KAZ_CLI_DATA_DIR;
    // Three tasks alike but for LD 1, 2 and 8 h: every multiplier 1 but FM. At 8 h for all,
    // STLI 5 / (23.1336 x 0.75) = 0.288181 each, cumulative FM 0.75, 0.65, 0.55:
    // 0.288181 + 0.088671 + 0.120915 = 0.497767 (as a 32-bit float 0.49776733).
    TempFile durations(
        "kaz090\r\n\r\n 3 \r\n"
        "\r\n 1 , 5 , 10 , 25 , 75 , 25 , 75 , 0 , 0 , 1 , 1 , 1 , 2 \r\n"
        "\r\n 1 , 5 , 10 , 25 , 75 , 25 , 75 , 0 , 0 , 1 , 2 , 1 , 2 \r\n"
        "\r\n 1 , 5 , 10 , 25 , 75 , 25 , 75 , 0 , 0 , 1 , 8 , 1 , 2 \r\n");
    const struct {
        std::string file;
        const char* composite;  // how the composite object ends
        const char* assessment;
    } cases[] = {
        // The worked example: two valid tasks of 8 h, nothing left out: the CLI decides.
        {kExample, "\"CLI\": 0.89486897}",
         "{\"verdict\": \"許容範囲\", \"basis\": 0.89486897, \"at_least\": false, "
         "\"excluded\": [], \"frequency_beyond_table\": false, \"durations\": [8], "
         "\"cli_at_longest_duration\": null}"},
        // Task 5 has H2 64 cm with SC あり: HM 0 at the destination, left out, urgent; the
        // four valid tasks of 1 h give the CLI as basis.
        {data + "/seven-tasks.kaz", "\"CLI\": 0.833556}",
         "{\"verdict\": \"早急な改善が必要\", \"basis\": 0.833556, \"at_least\": false, "
         "\"excluded\": [{\"task\": 5, \"reason\": \"limits\", \"what\": [\"HM\"]}], "
         "\"frequency_beyond_table\": false, \"durations\": [1], "
         "\"cli_at_longest_duration\": null}"},
        // Task 1 has nothing entered and task 2 is not used; task 3 lacks Lav and Lmax.
        {data + "/missing-values.kaz", "\"CLI\": -1}",
         "{\"verdict\": \"判定できません\", \"basis\": null, \"at_least\": false, "
         "\"excluded\": [{\"task\": 3, \"reason\": \"missing\", \"what\": [\"Lav\", "
         "\"Lmax\"]}], \"frequency_beyond_table\": false, \"durations\": [], "
         "\"cli_at_longest_duration\": null}"},
        {durations.path, "\"CLI\": -1}",
         "{\"verdict\": \"許容範囲\", \"basis\": 0.49776733, \"at_least\": false, "
         "\"excluded\": [], \"frequency_beyond_table\": false, \"durations\": [1, 2, 8], "
         "\"cli_at_longest_duration\": 0.49776733}"},
    };
    for (const auto& c : cases) {
        const Outcome r = Call({"--json", c.file});
        ASSERT_EQ(r.rc, 0) << c.file;
        const std::string tail =
            std::string(c.composite) + ", \"assessment\": " + c.assessment + "}\n";
        EXPECT_TRUE(r.out.ends_with(tail)) << c.file << "\n" << r.out;
        // The key is the last one and appears once.
        EXPECT_EQ(r.out.find("\"assessment\""), r.out.rfind("\"assessment\"")) << c.file;
    }
}

TEST(KazReport, JsonWithFewerThanTwoValidTasks)
{
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    AnalyseComposite(e);
    const std::string json = ResultsJson(e);
    EXPECT_NE(json.find("\"composite\": {\"valid\": 1, \"rank\": [1], \"FIRWL\": [12.17044"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"cumFM\": [], \"dltLI\": [], \"CLI\": -1}"), std::string::npos) << json;
}

TEST(KazReport, BadInputAndArguments)
{
    TempFile wrong("KAZ090\r\n");
    TempFile shortFile("kaz090\r\n\r\n 5 \r\n");
    const struct {
        std::vector<std::string> args;
        int rc;
        const char* err;
    } cases[] = {
        {{"--multi", wrong.path}, 1, "対応できない形式のファイルが指定されました\n"},
        {{"--json", shortFile.path}, 1, "ファイル名が正しく指定されていません\n"},
        {{"--multi", "/nonexistent/file.kaz"}, 1, "ファイル名が正しく指定されていません\n"},
        {{"--single", "6", kExample}, 2, nullptr},
        {{"--single", "0", kExample}, 2, nullptr},
        {{"--single", "x", kExample}, 2, nullptr},
        {{}, 2, nullptr},
        {{"--multi"}, 2, nullptr},
        {{"--frobnicate", kExample}, 2, nullptr},
    };
    for (const auto& c : cases) {
        const Outcome r = Call(c.args);
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_EQ(r.out, "");
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err.find("usage: kaz-report"), std::string::npos);
    }
    const Outcome help = Call({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.out.find("--single K FILE"), std::string::npos);
}
