#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "files/job_file.h"
#include "files/task_file.h"
#include "tests/temp_dir.h"

using namespace kaz;

namespace {

// One data line in the file's order: use, Lav, Lmax, H1, V1, H2, V2, A1, A2, F, LD, C, SC.
constexpr const char* kPlain = " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 ";

std::string FileOf(const std::vector<std::string>& lines)
{
    std::string s = "kaz090\r\n\r\n " + std::to_string(lines.size()) + " \r\n";
    for (const std::string& l : lines)
        s += "\r\n" + l + "\r\n";
    return s;
}

}  // namespace

// Values a file may hold but a window cannot show are used as a window would use them, named
// one by one, and written back unchanged by a save while they are still the values used.
TEST(JobFile, OddValuesAreUsedAsTheWindowsWouldAndKeptForASave)
{
    const std::string bytes = FileOf({
        " 2 , 120 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 0 , 3 ",  // use 2, Lav 120, C 0
        " 1 , 5 , 10 , 20 , 50 ,-7 , 100 , 0 , 180.25 , 200.5 , 9 , 4 , 2 ", kPlain,
        " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 ,-1 , 1 ",  // missing already
        kPlain,
        " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 9 , 1 , 1 ",  // a task never shown
    });
    TaskTable table;
    InitTaskTable(table);
    ASSERT_EQ(ReadTaskFile(bytes, table), ReadStatus::Ok);
    const std::vector<ValueUsedInPlace> replaced = UseAsTheWindowsWould(table);
    std::vector<std::string> sentences;
    for (const ValueUsedInPlace& v : replaced)
        sentences.push_back(UsedInPlaceSentence(v));
    EXPECT_EQ(sentences,
              (std::vector<std::string>{
                  "タスク 1 の使用 2 は 0 でも 1 でもありません。使用しないタスクとして扱います。",
                  "タスク 1 の Lav 120 は範囲外です。未入力として扱います。",
                  "タスク 1 の結合タイプ 0 は 1〜3 のどれでもありません。未入力として扱います。",
                  "タスク 1 の SC 3 は 1 でも 2 でもありません。「あり」として扱います。",
                  "タスク 2 の H2 -7 は負の値です。未入力として扱います。",
                  "タスク 2 の A2 180.25 は範囲外です。未入力として扱います。",
                  "タスク 2 の F 200.5 は範囲外です。未入力として扱います。",
                  "タスク 2 の LD 9 は範囲外です。未入力として扱います。",
                  "タスク 2 の結合タイプ 4 は 1〜3 のどれでもありません。未入力として扱います。",
                  "タスク 6 の LD 9 は範囲外です。未入力として扱います。",
              }));
    const TaskRecord& one = table.task(1);
    EXPECT_EQ(one.use, 0);
    EXPECT_EQ(one.Lav, kMissing);
    EXPECT_EQ(one.coupling, -1);
    EXPECT_EQ(one.SC, 1);
    EXPECT_EQ(table.task(2).H2, kMissing);
    EXPECT_EQ(table.task(2).A2, kMissing);
    EXPECT_EQ(table.task(2).Lmax, 10);  // the top of a range is taken
    EXPECT_FALSE(table.asStored[3].has_value());

    // Unchanged, a save writes the file as it was; a value changed since is written as it is.
    EXPECT_EQ(WriteTaskFile(table), bytes);
    table.task(2).LD = 4;
    table.task(1).coupling = 2;
    const std::string saved = WriteTaskFile(table);
    EXPECT_NE(saved.find(" 1 , 5 , 10 , 20 , 50 ,-7 , 100 , 0 , 180.25 , 200.5 , 4 , 4 , 2 "),
              std::string::npos);
    EXPECT_NE(saved.find(" 2 , 120 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 2 , 3 "),
              std::string::npos);
    // Clearing a task forgets what the file had there.
    ClearTaskRecord(table, 2);
    EXPECT_FALSE(table.asStored[2].has_value());
    InitTaskTable(table);
    EXPECT_FALSE(table.asStored[1].has_value());
}

TEST(JobFile, LoadJobAnalysesOrSaysWhyNot)
{
    const std::filesystem::path dir = test::MakeTempDir("kaz-job-file");
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    Engine e;
    JobReading r = LoadJob(write("c4.kaz", FileOf({" 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , "
                                                   "1 , 8 , 4 , 1 "})),
                           e);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Notes().size(), 1u);
    EXPECT_LT(e.results[1].CM[0], 0);  // coupling 4 is missing, not poor
    EXPECT_LT(e.results[1].LI[0], 0);
    EXPECT_EQ(r.FailureText("\n"), "");

    r = LoadJob(write("other.kaz", "kaz091\r\n"), e);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.FailureText("\n"),
              "対応できない形式のファイルが指定されました\n行 1: 「kaz090」ではありません");
    std::filesystem::remove_all(dir);
}
