/*
 * Runs kaz-report through RunReportCommand with captured output and error streams, and checks the
 * multi, single, JSON, CSV, targets and summary output, the exit status (0 on success, 1 when a
 * file can't be read, 2 for wrong arguments), the error and warning messages, options given in any
 * order, and the choice of language from the locale variables. Most cases read the two-task
 * example. Files with particular contents are written as a TempFile, which is removed when it goes
 * out of scope.
 */
#include <charconv>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
    // Report lines end in CRLF. In the dltLI2 line, 1/0.55 - 1/0.65 = 0.2797, and times 0.82 that
    // gives 0.23; added to the top task's 0.67, this makes the CLI 0.89.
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
    // Task 3 of the example has no computable LI, so its report is the header and one sentence.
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
    // dltLI is null for the first-ranked task, whose STLI enters the CLI whole.
    EXPECT_NE(r.out.find("\"cumFM\": [0.65, 0.55], \"dltLI\": [null, "), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("}}\n"));

    // Every number reads back as the stored 32-bit value.
    const auto at = r.out.find("\"CLI\": ") + 7;
    float cli = 0;
    const char* end = r.out.data() + r.out.size();
    ASSERT_EQ(ReadFloat(r.out.data() + at, end, cli).ec, std::errc());
    std::ifstream in(kExample, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    ASSERT_EQ(ReadTaskFile(bytes.str(), e.table), ReadStatus::Ok);
    AnalyseComposite(e);
    // Exact equality shows that the printed digits read back to the very 32-bit float the engine
    // computed.
    EXPECT_EQ(cli, e.composite.CLI);
    EXPECT_NEAR(cli, 0.894869, 1e-6);
    // The whole output is ResultsJson followed by one newline.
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
    // Each case gives the text that ends the composite object and the whole assessment object; the
    // output must end with both, in that order.
    const struct {
        std::string file;
        const char* composite;  // how the composite object ends
        const char* assessment;
    } cases[] = {
        // The worked example: two valid tasks of 8 h, nothing left out: the CLI decides.
        {kExample, "\"CLI\": 0.89486897}",
         "{\"verdict\": \"許容範囲\", \"basis\": 0.89486897, \"at_least\": false, "
         "\"excluded\": [], \"frequency_beyond_table\": false, \"durations\": [8], "
         "\"cli_at_longest_duration\": null, \"reason\": \"index\"}"},
        // Task 5 has H2 64 cm with SC あり: HM 0 at the destination, left out, urgent; the
        // four valid tasks of 1 h give the CLI as basis.
        {data + "/seven-tasks.kaz", "\"CLI\": 0.833556}",
         "{\"verdict\": \"早急な改善が必要\", \"basis\": 0.833556, \"at_least\": false, "
         "\"excluded\": [{\"task\": 5, \"reason\": \"limits\", \"what\": [\"HM\"]}], "
         "\"frequency_beyond_table\": false, \"durations\": [1], "
         "\"cli_at_longest_duration\": null, \"reason\": \"limits\"}"},
        // Task 1 has nothing entered and task 2 is not used; task 3 lacks Lav and Lmax.
        {data + "/missing-values.kaz", "\"CLI\": -1}",
         "{\"verdict\": \"判定できません\", \"basis\": null, \"at_least\": false, "
         "\"excluded\": [{\"task\": 3, \"reason\": \"missing\", \"what\": [\"Lav\", "
         "\"Lmax\"]}], \"frequency_beyond_table\": false, \"durations\": [], "
         "\"cli_at_longest_duration\": null, \"reason\": \"missing\"}"},
        {durations.path, "\"CLI\": -1}",
         "{\"verdict\": \"許容範囲\", \"basis\": 0.49776733, \"at_least\": false, "
         "\"excluded\": [], \"frequency_beyond_table\": false, \"durations\": [1, 2, 8], "
         "\"cli_at_longest_duration\": 0.49776733, \"reason\": \"index\"}"},
    };
    // In the durations file the tasks' durations differ, so the CLI is -1, and the basis is the
    // CLI at the longest duration, 0.49776733.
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
    // The default table has one valid task, so the composite ranks only task 1, cumFM and dltLI
    // are empty, and the CLI is -1.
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
        // A case with a null err is an argument error, and only the usage line is checked for it.
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err.find("usage: kaz-report"), std::string::npos);
    }
    // Help is not an error: it exits 0 and prints to the output stream.
    const Outcome help = Call({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.out.find("--single K FILE"), std::string::npos);
}

// A value outside a window's range is used as the windows use it, missing, with a warning on
// the error output.
TEST(KazReport, OutOfRangeValuesAreWarnedAbout)
{
    const std::string data = " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n";
    std::string ld9 = data;
    // The only " 8 " in the row is LD, so task 2 differs from task 1 only by an LD of 9, which is
    // outside the range.
    ld9.replace(ld9.find(" 8 "), 3, " 9 ");
    TempFile f("kaz090\r\n\r\n 2 \r\n\r\n" + data + "\r\n" + ld9);
    const std::string warning = "タスク 2 の LD 9 は範囲外です。未入力として扱います。\n";
    for (const char* mode : {"--multi", "--json", "--csv"}) {
        SCOPED_TRACE(mode);
        const Outcome r = Call({mode, f.path});
        EXPECT_EQ(r.rc, 0);
        EXPECT_FALSE(r.out.empty());
        EXPECT_EQ(r.err, warning);
    }
    Outcome r = Call({"--single", "2", f.path});
    EXPECT_EQ(r.rc, 0);
    EXPECT_NE(r.out.find("持ち上げ指数"), std::string::npos);
    EXPECT_EQ(r.err, warning);
    r = Call({"--targets", "1", f.path});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, warning);
    // In summary mode several files are read, so the warning is prefixed with its file's path; the
    // example file adds no warning.
    r = Call({"--summary", f.path, kExample});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, f.path + ": " + warning);
}

// Options may stand before or after the file; the output is the same byte for byte.
TEST(KazReport, OptionsBeforeOrAfterTheFile)
{
    // The canonical order produces the reference output, and each other order, including the
    // --li=0.5 form, must match it byte for byte.
    const struct {
        std::vector<std::string> canonical;
        std::vector<std::vector<std::string>> others;
    } cases[] = {
        {{"--targets", "2", kExample, "--li", "0.5"},
         {{"--targets", "2", "--li", "0.5", kExample},
          {kExample, "--targets", "2", "--li", "0.5"},
          {"--li", "0.5", kExample, "--targets", "2"},
          {"--li=0.5", "--targets", "2", kExample}}},
        {{"--single", "2", kExample}, {{kExample, "--single", "2"}}},
        {{"--multi", kExample}, {{kExample, "--multi"}}},
        {{"--json", kExample}, {{kExample, "--json"}}},
        {{"--csv", kExample}, {{kExample, "--csv"}}},
        {{"--summary", kExample, kExample}, {{kExample, "--summary", kExample}}},
    };
    for (const auto& c : cases) {
        const Outcome want = Call(c.canonical);
        // Requiring a zero status and non-empty output keeps the comparison from passing on two
        // empty outputs.
        ASSERT_EQ(want.rc, 0) << c.canonical[0];
        ASSERT_FALSE(want.out.empty());
        for (const auto& args : c.others) {
            std::string line;
            for (const std::string& a : args)
                line += a + " ";
            SCOPED_TRACE(line);
            const Outcome r = Call(args);
            EXPECT_EQ(r.rc, 0);
            EXPECT_EQ(r.out, want.out);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(KazReport, LanguageFollowsTheLocale)
{
    // lcAll is checked first, then lcMessages, then lang, and an empty value counts as unset. The
    // first set value decides, and one that begins with "ja" gives Japanese, even "jam". Any other
    // value, or nothing set, gives English.
    const struct {
        const char *lcAll, *lcMessages, *lang;
        Language want;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "ja", Language::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
        {"", "", "ja_JP.eucJP", Language::Japanese},  // empty counts as unset
        {"ja_JP.UTF-8", "C", "C", Language::Japanese},
        {nullptr, nullptr, "jam", Language::Japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// The usage text in each language, which must follow the one-line error exactly.
const char* const kUsageEnglish =
    "usage: kaz-report --multi FILE\n"
    "       kaz-report --single K FILE\n"
    "       kaz-report --json FILE\n"
    "       kaz-report --targets K FILE [--li T]\n"
    "       kaz-report --compare [--json] BEFORE AFTER [--li T]\n"
    "       kaz-report --csv FILE\n"
    "       kaz-report --summary FILE...\n"
    "       kaz-report --help\n";
const char* const kUsageJapanese =
    "使い方: kaz-report --multi FILE\n"
    "        kaz-report --single K FILE\n"
    "        kaz-report --json FILE\n"
    "        kaz-report --targets K FILE [--li T]\n"
    "        kaz-report --compare [--json] BEFORE AFTER [--li T]\n"
    "        kaz-report --csv FILE\n"
    "        kaz-report --summary FILE...\n"
    "        kaz-report --help\n";

// Usage and argument errors: one line that says what is wrong, then the usage, in English or
// in Japanese; always exit status 2 and nothing on the output.
TEST(KazReport, ArgumentErrorsInBothLanguages)
{
    const struct {
        std::vector<std::string> args;
        const char* english;
        const char* japanese;
    } cases[] = {
        {{},
         "kaz-report: give one of --multi, --single, --json, --targets, --compare, --csv, "
         "--summary\n",
         "kaz-report: --multi、--single、--json、--targets、--compare、--csv、--summary のどれか一つを"
         "指定してください\n"},
        {{"--multi", "--json", kExample},
         "kaz-report: give one of --multi, --single, --json, --targets, --compare, --csv, "
         "--summary\n",
         "kaz-report: --multi、--single、--json、--targets、--compare、--csv、--summary のどれか一つを"
         "指定してください\n"},
        {{"--frobnicate", kExample},
         "kaz-report: unknown argument: --frobnicate\n",
         "kaz-report: 知らない引数です: --frobnicate\n"},
        {{"--targets", "1", kExample, "--li"},
         "kaz-report: --li needs a value\n",
         "kaz-report: --li の後に値を指定してください\n"},
        {{"--single", "1", "--single", "2", kExample},
         "kaz-report: --single may be given only once\n",
         "kaz-report: --single は一度だけ指定してください\n"},
        {{"--csv", kExample, kExample},
         "kaz-report: --csv takes one file\n",
         "kaz-report: --csv にはファイルを一つ指定してください\n"},
        {{"--summary"},
         "kaz-report: --summary takes at least one file\n",
         "kaz-report: --summary にはファイルを一つ以上指定してください\n"},
        {{"--multi", kExample, "--li", "2"},
         "kaz-report: --li goes with --targets or --compare\n",
         "kaz-report: --li は --targets か --compare と一緒に指定します\n"},
        {{"--single", "x", kExample},
         "kaz-report: K must be a task number\n",
         "kaz-report: K にはタスク番号を指定してください\n"},
        {{"--targets", "1", kExample, "--li", "4"},
         "kaz-report: T must be a number from 0.5 to 3\n",
         "kaz-report: T には 0.5〜3 の数値を指定してください\n"},
        {{"--single", "6", kExample},
         "kaz-report: the file has tasks 1 to 5\n",
         "kaz-report: このファイルのタスクは 1〜5 です\n"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        // The language is passed in directly, so the locale of the environment running the tests
        // doesn't affect these cases.
        for (const Language language : {Language::English, Language::Japanese}) {
            std::ostringstream out, err;
            EXPECT_EQ(RunReportCommand(c.args, out, err, language), 2);
            EXPECT_EQ(out.str(), "");
            const bool ja = language == Language::Japanese;
            EXPECT_EQ(err.str(), std::string(ja ? c.japanese : c.english) +
                                     (ja ? kUsageJapanese : kUsageEnglish));
        }
    }
    std::ostringstream out, err;
    // The Japanese help says that options may go before or after the file, and it ends with a
    // blank line and then the usage.
    EXPECT_EQ(RunReportCommand({"--help"}, out, err, Language::Japanese), 0);
    EXPECT_NE(out.str().find("オプションはファイルの前にも後にも書けます。"), std::string::npos);
    EXPECT_TRUE(out.str().ends_with(std::string("\n\n") + kUsageJapanese)) << out.str();
}

// The help says the same in both languages: every mode of the usage has its entry, and the
// modes that print the job's verdict say so.
TEST(KazReport, HelpExplainsEveryModeInBothLanguages)
{
    // The lines of one option's entry: from "  --json" up to the next entry or empty line.
    const auto entry = [](const std::string& help, const std::string& option) {
        // An entry begins on a line that opens with two spaces, the option name and a space.
        const std::size_t start = help.find("\n  " + option + " ");
        if (start == std::string::npos)
            return std::string();
        // end starts just past the entry's own newline. Each step jumps to the next newline, and
        // while the following line opens with 20 spaces, it steps over that line too, so the entry
        // takes in its indented continuation lines.
        std::size_t end = start + 1;
        while ((end = help.find('\n', end)) != std::string::npos &&
               help.compare(end + 1, 20, std::string(20, ' ')) == 0)
            ++end;
        // The result runs from the two-space indent through the newline that ends the entry's last
        // line; when no newline follows, end is npos and substr runs to the end of the help.
        return help.substr(start + 1, end - start);
    };
    const struct {
        Language language;
        const char* verdict;
    } languages[] = {{Language::English, "verdict"}, {Language::Japanese, "判定"}};
    for (const auto& l : languages) {
        std::ostringstream out, err;
        ASSERT_EQ(RunReportCommand({"--help"}, out, err, l.language), 0);
        const std::string help = out.str();
        for (const char* option :
             {"--multi", "--single", "--json", "--targets", "--compare", "--csv", "--summary"})
            EXPECT_NE(entry(help, option), "") << option << "\n" << help;
        // These modes print the job's verdict, so their entries must mention it in the help's
        // language.
        for (const char* option : {"--json", "--summary", "--compare"})
            EXPECT_NE(entry(help, option).find(l.verdict), std::string::npos)
                << option << ": " << entry(help, option);
        // The CSV entry must not mention a verdict.
        EXPECT_EQ(entry(help, "--csv").find(l.verdict), std::string::npos);
    }
}
