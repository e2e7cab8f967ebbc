#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <unistd.h>

#include "cli/csv_writer.h"
#include "cli/report_command.h"
#include "cli_test_support.h"
#include "engine/analysis.h"
#include "files/disk.h"
#include "files/job_file.h"
#include "files/task_file.h"

using namespace kaz;
using namespace kaz::test;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KAZ_CLI_DATA_DIR) + "/";
const std::string kBom = "\xEF\xBB\xBF";

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using Rows = std::vector<std::vector<std::string>>;

// An independent RFC 4180 reader: every row must end with CR LF, and a bare CR or LF may
// stand only inside quotes.
Rows ParseCsv(std::string_view s)
{
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < s.size() && s[i + 1] == '"')
                field += s[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            row.push_back(std::exchange(field, {}));
            rows.push_back(std::exchange(row, {}));
        } else {
            EXPECT_TRUE(c != '\r' && c != '\n' && c != '"') << "stray character at byte " << i;
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(row.empty() && field.empty()) << "the last row lacks its CR LF";
    return rows;
}

// A missing value is an empty field; anything else reads back as exactly the stored float.
void ExpectNumber(const std::string& field, float stored, const std::string& what)
{
    if (stored < 0) {
        EXPECT_EQ(field, "") << what;
        return;
    }
    float back = std::numeric_limits<float>::quiet_NaN();
    const auto res = ReadFloat(field.data(), field.data() + field.size(), back);
    EXPECT_TRUE(res.ec == std::errc() && res.ptr == field.data() + field.size())
        << what << ": \"" << field << "\"";
    EXPECT_EQ(std::memcmp(&back, &stored, sizeof back), 0) << what << ": \"" << field << "\"";
}

// The file as every front end uses it: through the one loader, analysed.
Engine Analysed(const std::string& path)
{
    Engine e;
    EXPECT_TRUE(LoadJob(path, e).Ok()) << path;
    return e;
}

struct TempCopy {
    std::string dir = Utf8FromPath(fs::temp_directory_path());
    std::string path;
    TempCopy(const std::string& from, const std::string& name)
    {
        path = dir + "/kaz-csv-" + ProcessTag() + name;
        fs::copy_file(from, PathFromUtf8(path), fs::copy_options::overwrite_existing);
    }
    ~TempCopy() { fs::remove(PathFromUtf8(path)); }
};

#ifdef _WIN32
// Windows file names hold no double quote; the comma alone asks for quotes.
const std::string kOddName = "-「棚」,A.kaz", kOddField = "-「棚」,A.kaz";
#else
const std::string kOddName = "-\"棚\",A.kaz", kOddField = "-\"\"棚\"\",A.kaz";
#endif

}  // namespace

TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"箱A", "箱A"},
        {" 前後の空白 ", " 前後の空白 "},
        {"a,b", "\"a,b\""},
        {"棚\"A\",上段", "\"棚\"\"A\"\",上段\""},
        {"\"", "\"\"\"\""},
        {"一行目\r\n二行目", "\"一行目\r\n二行目\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;

    std::string row;
    AppendCsvRow(row, {"1", "a,b", "", "x"});
    AppendCsvRow(row, {""});
    EXPECT_EQ(row, "1,\"a,b\",,x\r\n\r\n");
}

TEST(CsvWriter, TextCellsCannotBeFormulas)
{
    const struct {
        const char* text;
        const char* cell;  // what the row holds, quoting included
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@A1", "'@A1"},
        {"\tA1", "'\tA1"},
        {"\rA1", "\"'\rA1\""},
        {"-", "'-"},
        // The apostrophe comes first, then the field is quoted as usual.
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"@a,b", "\"'@a,b\""},
        {"\r\n=1", "\"'\r\n=1\""},
        // Only the first character counts.
        {"a=b+c-d@e\tf", "a=b+c-d@e\tf"},
        {" =1", " =1"},
        {"箱=1", "箱=1"},
        {"'=1", "'=1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string row;
        AppendCsvRow(row, {CsvText(c.text)});
        EXPECT_EQ(row, std::string(c.cell) + "\r\n") << c.text;
    }
}

TEST(CsvWriter, NumbersAreShortestAndMissingIsEmpty)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.65f, "0.65"},  // not 0.649999976, which the float holds
        {23.1336f, "23.1336"},
        {0, "0"},
        {8, "8"},
        {12.5f, "12.5"},
        {0.2f, "0.2"},
        {1e10f, "1e+10"},
        {-1, ""},
        {-0.5f, ""},
        {std::numeric_limits<float>::quiet_NaN(), ""},
        {std::numeric_limits<float>::infinity(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvNumber(c.value), c.text) << c.value;
}

TEST(KazReportCsv, ExampleByteForByte)
{
    const Outcome r = Call({"--csv", kExample});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, Slurp(kData + "two-tasks.csv"));
    // The header names the columns in order; task 1 is the start-up default task.
    EXPECT_TRUE(
        r.out.starts_with(kBom + "タスクNo.,タスク名,使用(1:使用 0:不使用),平均荷物重量Lav(kg),"));
    EXPECT_NE(r.out.find("\r\n1,,1,5,10,20,50,40,100,0,0,1,8,1,1,1,0.925,0.91,1,0.75,1,14.604531,"),
              std::string::npos);
}

TEST(KazReportCsv, EveryFieldReadsBackAsTheValueUsed)
{
    for (const std::string& path :
         {kExample, kData + "seven-tasks.kaz", kData + "missing-values.kaz"}) {
        SCOPED_TRACE(path);
        const Outcome r = Call({"--csv", path});
        ASSERT_EQ(r.rc, 0);
        ASSERT_TRUE(r.out.starts_with(kBom));
        const Rows rows = ParseCsv(std::string_view(r.out).substr(kBom.size()));
        const Engine e = Analysed(path);
        ASSERT_EQ(rows.size(), 1u + static_cast<std::size_t>(e.table.taskCount));
        ASSERT_EQ(rows[0].size(), 38u);
        EXPECT_EQ(rows[0][31], "評価位置(1:移動元 2:移動先)");
        EXPECT_EQ(rows[0][37], "順位");
        int ranked = 0;
        for (int t = 1; t <= e.table.taskCount; ++t) {
            const std::vector<std::string>& f = rows[static_cast<std::size_t>(t)];
            ASSERT_EQ(f.size(), 38u) << "task " << t;
            const TaskRecord& in = e.table.task(t);
            const TaskResult& res = e.results[static_cast<std::size_t>(t)];
            EXPECT_EQ(f[0], std::to_string(t));
            EXPECT_EQ(f[1], in.name);
            EXPECT_EQ(f[2], std::to_string(in.use));
            const float inputs[] = {in.Lav, in.Lmax, in.H1, in.V1, in.H2,
                                    in.V2,  in.A1,   in.A2, in.F,  in.LD};
            for (std::size_t i = 0; i < 10; ++i)
                ExpectNumber(f[3 + i], inputs[i],
                             "task " + std::to_string(t) + " input " + std::to_string(i));
            EXPECT_EQ(f[13], std::to_string(in.coupling));
            EXPECT_EQ(f[14], std::to_string(in.SC));
            std::size_t col = 15;
            for (const std::size_t loc : {1u, 2u})
                for (const auto* q :
                     {&res.HM, &res.VM, &res.DM, &res.AM, &res.FM, &res.CM, &res.RWL, &res.LI}) {
                    ExpectNumber(f[col], (*q)[loc],
                                 "task " + std::to_string(t) + " column " + std::to_string(col));
                    ++col;
                }
            EXPECT_EQ(f[31], std::to_string(res.governing));
            ExpectNumber(f[32], res.LI[0], "LI");
            int k = 0;
            for (int p = 1; p <= e.composite.valid; ++p)
                if (e.composite.rank[static_cast<std::size_t>(p)] == t)
                    k = p;
            if (k == 0) {
                for (std::size_t i = 33; i < 38; ++i)
                    EXPECT_EQ(f[i], "") << "unranked task " << t << " column " << i;
                continue;
            }
            ++ranked;
            const auto at = static_cast<std::size_t>(k);
            ExpectNumber(f[33], e.composite.FIRWL[at], "FIRWL");
            ExpectNumber(f[34], e.composite.FILI[at], "FILI");
            ExpectNumber(f[35], e.composite.STRWL[at], "STRWL");
            ExpectNumber(f[36], e.composite.STLI[at], "STLI");
            EXPECT_EQ(f[37], std::to_string(k));
        }
        EXPECT_EQ(ranked, e.composite.valid);
    }
}

TEST(KazReportCsv, SevenTaskFile)
{
    const Outcome r = Call({"--csv", kData + "seven-tasks.kaz"});
    ASSERT_EQ(r.rc, 0);
    const Rows rows = ParseCsv(std::string_view(r.out).substr(kBom.size()));
    ASSERT_EQ(rows.size(), 8u);
    // A name with a comma and double quotes is quoted in the text and comes back whole.
    EXPECT_NE(r.out.find("\r\n2,\"棚\"\"A\"\",上段\",1,5,15,"), std::string::npos);
    EXPECT_EQ(rows[2][1], "棚\"A\",上段");
    // Use flag 0, and 2 used as 0 (as the windows read it), leave their tasks unranked; a zero
    // RWL at the governing destination leaves LI empty.
    EXPECT_EQ(rows[4][2], "0");
    EXPECT_EQ(rows[7][2], "0");
    EXPECT_EQ(rows[5][31], "2");
    EXPECT_EQ(rows[5][29], "0");
    EXPECT_EQ(rows[5][32], "");
    const char* ranks[] = {"", "4", "3", "1", "", "", "2", ""};
    for (std::size_t t = 1; t <= 7; ++t)
        EXPECT_EQ(rows[t][37], ranks[t]) << "task " << t;
}

TEST(KazReportSummary, OneRowPerFileInArgumentOrder)
{
    TempCopy odd(kData + "seven-tasks.kaz", kOddName);
    const std::string missing = kData + "no-such-file.kaz";
    const Outcome r =
        Call({"--summary", kExample, kData + "seven-tasks.kaz", kData + "missing-values.kaz",
              kData + "bad-format.kaz", kData + "short.kaz", missing, odd.path});
    EXPECT_EQ(r.rc, 1);
    const std::string quotedOdd = "\"" + odd.dir + "/kaz-csv-" + ProcessTag() + kOddField + "\"";
    // Judged: the seven-task file has task 5 beyond the limits (H2 64 cm, SC あり); the file
    // with missing values has no valid task, and task 3 lacks Lav and Lmax. Its task 1 is
    // ticked but empty: no task in use. A rejected file's cell holds the message and the
    // reason, as the error output gives them.
    const std::string sevenRow = "7,5,0.833556,0.66980237,3,,早急な改善が必要\r\n";
    EXPECT_EQ(r.out, kBom +
                         "ファイル名,コメント,タスク数,使用タスク数,総合持ち上げ指数CLI,"
                         "最大持ち上げ指数LI,最大LIのタスクNo.,エラー,判定\r\n" +
                         kExample + ",倉庫の入出庫作業,5,2,0.89486897,0.66503334,2,,許容範囲\r\n" +
                         kData + "seven-tasks.kaz,\"出荷場, \"\"午前\"\"の作業\"," + sevenRow +
                         kData + "missing-values.kaz,,3,1,,,,,判定できません\r\n" + kData +
                         "bad-format.kaz,,,,,,,対応できない形式のファイルが指定されました："
                         "行 1: 「kaz090」ではありません,\r\n" +
                         kData +
                         "short.kaz,,,,,,,ファイル名が正しく指定されていません："
                         "行 6: ファイルが途中で終わっています,\r\n" +
                         missing +
                         ",,,,,,,ファイル名が正しく指定されていません："
                         "ファイルが見つかりません,\r\n" +
                         quotedOdd + ",\"出荷場, \"\"午前\"\"の作業\"," + sevenRow);
    // Each message with its reason on the next line, both under the file's name; the value
    // used in place of a stored one likewise.
    const std::string useTwo =
        ": タスク 7 の使用 2 は 0 でも 1 でもありません。使用しないタスクとして扱います。\n";
    EXPECT_EQ(r.err, kData + "seven-tasks.kaz" + useTwo + kData +
                         "bad-format.kaz: 対応できない形式のファイルが指定されました\n" + kData +
                         "bad-format.kaz: 行 1: 「kaz090」ではありません\n" + kData +
                         "short.kaz: ファイル名が正しく指定されていません\n" + kData +
                         "short.kaz: 行 6: ファイルが途中で終わっています\n" + missing +
                         ": ファイル名が正しく指定されていません\n" + missing +
                         ": ファイルが見つかりません\n" + odd.path + useTwo);

    // The CLI column is the engine's value; in the seven-task file tasks 3 and 6 tie for the
    // largest LI (task 3 is named), while tasks 4 and 7 have larger LIs but use flags 0 and 2.
    const Engine seven = Analysed(kData + "seven-tasks.kaz");
    ExpectNumber("0.833556", seven.composite.CLI, "CLI");
    EXPECT_EQ(seven.results[3].LI[0], seven.results[6].LI[0]);
    EXPECT_GT(seven.results[4].LI[0], seven.results[3].LI[0]);
    EXPECT_GT(seven.results[7].LI[0], seven.results[3].LI[0]);
}

// Names, a comment and file names that a spreadsheet program would run as formulas, in
// files the tables are written from; numbers beginning with "-" stay numbers.
TEST(KazReportTables, TextCellsCannotBeFormulas)
{
    const std::string line = " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n";
    const std::string names[] = {"=SUM(A1)", "+1",   "-2",        "@A1",
                                 "\ttab",    "\rcr", "a=b+c-d@e", "=a,\"b\""};
    std::string bytes = "kaz090\r\n=1+2\r\n 9 \r\n";
    for (const std::string& name : names)
        bytes += name + "\r\n" + line;
    // Use flag and coupling -1, as a file may hold them: numbers, written as used (use 0,
    // coupling missing).
    bytes += "-1\r\n -1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , -1 , 1 \r\n";
    TempFile file(bytes);

    const Outcome r = Call({"--csv", file.path});
    ASSERT_EQ(r.rc, 0);
    const std::string rows = r.out.substr(r.out.find("\r\n1,"));
    const char* cells[] = {"1,'=SUM(A1),1,5,10,",
                           "2,'+1,1,5,10,",
                           "3,'-2,1,5,10,",
                           "4,'@A1,1,5,10,",
                           "5,'\ttab,1,5,",
                           "6,\"'\rcr\",1,5,",
                           "7,a=b+c-d@e,1,5,",
                           "8,\"'=a,\"\"b\"\"\",1,5,",
                           "9,'-1,0,5,10,20,50,40,100,0,0,1,8,-1,1,"};
    for (const char* cell : cells)
        EXPECT_NE(rows.find(std::string("\r\n") + cell), std::string::npos) << cell;
    const Rows parsed = ParseCsv(std::string_view(r.out).substr(kBom.size()));
    ASSERT_EQ(parsed.size(), 10u);
    for (std::size_t t = 1; t <= 8; ++t) {
        EXPECT_EQ(parsed[t].size(), 38u);
        const bool risky = std::string("=+-@\t\r").find(names[t - 1][0]) != std::string::npos;
        EXPECT_EQ(parsed[t][1], (risky ? "'" : "") + names[t - 1]);
    }

    // --summary: the comment and the file names as given, a rejected one's too; the message
    // on the error output keeps the name as given.
    const fs::path dir = fs::temp_directory_path() / ("kaz-csv-formula-" + ProcessTag());
    fs::create_directories(dir);
    fs::copy_file(file.path, dir / "=x.kaz", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "-bad.kaz", std::ios::binary) << "KAZ090\r\n";
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const Outcome s = Call({"--summary", "=x.kaz", "-bad.kaz", "@x.kaz"});
    fs::current_path(before);
    fs::remove_all(dir);
    EXPECT_EQ(s.rc, 1);
    EXPECT_NE(s.out.find("\r\n'=x.kaz,'=1+2,9,8,"), std::string::npos) << s.out;
    EXPECT_TRUE(s.out.ends_with(
        ",早急な改善が必要\r\n'-bad.kaz,,,,,,,対応できない形式のファイルが指定されました："
        "行 1: 「kaz090」ではありません,\r\n"
        "'@x.kaz,,,,,,,ファイル名が正しく指定されていません：ファイルが見つかりません,\r\n"))
        << s.out;
    EXPECT_EQ(
        s.err,
        "=x.kaz: タスク 9 の使用 -1 は 0 でも 1 でもありません。使用しないタスクとして扱います。\n"
        "-bad.kaz: 対応できない形式のファイルが指定されました\n"
        "-bad.kaz: 行 1: 「kaz090」ではありません\n"
        "@x.kaz: ファイル名が正しく指定されていません\n"
        "@x.kaz: ファイルが見つかりません\n");
}

TEST(KazReportSummary, ExitStatus)
{
    Outcome r = Call({"--summary", kExample, kData + "missing-values.kaz"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ParseCsv(std::string_view(r.out).substr(kBom.size())).size(), 3u);

    r = Call({"--summary", kData + "short.kaz"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(ParseCsv(std::string_view(r.out).substr(kBom.size())).size(), 2u);
}

TEST(KazReportTables, RejectedFileAndWrongArguments)
{
    Outcome r = Call({"--csv", kData + "bad-format.kaz"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "対応できない形式のファイルが指定されました\n行 1: 「kaz090」ではありません\n");
    r = Call({"--csv", kData + "short.kaz"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err,
              "ファイル名が正しく指定されていません\n行 6: ファイルが途中で終わっています\n");

    const std::vector<std::string> wrong[] = {
        {"--csv"}, {"--csv", kExample, kExample}, {"--summary"}, {"--CSV", kExample}};
    for (const auto& args : wrong) {
        r = Call(args);
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("kaz-report --summary FILE..."), std::string::npos);
    }
}

// Hand-edited UTF-8 files: with a byte-order mark or readable only as UTF-8 they are read as
// UTF-8; one that reads both ways is read as CP932, as always, since there is nobody to ask,
// and every mode says so on the error output.
TEST(KazReportTables, Utf8Files)
{
    const auto file = [](const std::string& name, const std::string& prefix = "") {
        return prefix + "kaz090\n\n 1 \n" + name +
               "\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \n";
    };
    const std::string note =
        ": このファイルは CP932 としても UTF-8 としても読めます。CP932 として読み込みました"
        "（UTF-8 として読ませるには先頭に BOM を付けてください）。\n";
    const struct {
        std::string bytes;
        const char* name;
        bool told;
    } cases[] = {
        {file("箱の積み込み", kBom), "箱の積み込み", false},
        {file("あ"), "あ", false},
        {file("箱"), "邂ｱ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile f(c.bytes);
        const Outcome r = Call({"--csv", f.path});
        ASSERT_EQ(r.rc, 0) << r.err;
        const std::string told = c.told ? f.path + note : "";
        EXPECT_EQ(r.err, told);
        const Rows rows = ParseCsv(std::string_view(r.out).substr(kBom.size()));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][1], c.name);
        const std::vector<std::string> others[] = {
            {"--summary", f.path}, {"--multi", f.path},        {"--single", "1", f.path},
            {"--json", f.path},    {"--targets", "1", f.path}, {"--compare", f.path, f.path}};
        for (const auto& args : others) {
            const Outcome o = Call(args);
            EXPECT_EQ(o.rc, 0) << args[0];
            EXPECT_EQ(o.err, args[0] == "--compare" ? told + told : told) << args[0];
        }
    }
}
