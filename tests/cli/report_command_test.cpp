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
        {{"--multi", wrong.path},
         1,
         "対応できない形式のファイルが指定されました\n行 1: 「kaz090」ではありません\n"},
        {{"--json", shortFile.path},
         1,
         "ファイル名が正しく指定されていません\n行 4: ファイルが途中で終わっています\n"},
        {{"--multi", "/nonexistent/file.kaz"},
         1,
         "ファイル名が正しく指定されていません\nファイルが見つかりません\n"},
        {{"--multi", "/"}, 1, "ファイル名が正しく指定されていません\nフォルダです\n"},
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
