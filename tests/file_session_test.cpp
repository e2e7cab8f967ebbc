/*
 * Drives the file session that loads and saves task tables through scripted dialogs and questions
 * against a temporary directory. It also checks the helpers the session rests on: the directory of
 * a chosen file, disk error texts, CP932 loss detection, the hidden-task note, task-set comparison
 * and where a dialog starts. ScriptedServices hands out queued choices and answers in order and
 * records every dialog, warning and question, so a test both steers the session and checks what it
 * showed. Saved files are compared byte for byte with WriteTaskFile.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/file_session.h"
#include "files/task_file.h"
#include "tests/temp_dir.h"

using namespace kaz;
namespace fs = std::filesystem;

namespace {

// Answers dialogs and questions from a script and records every box shown.
class ScriptedServices : public FileServices {
public:
    std::vector<std::optional<FileChoice>> choices;
    std::vector<bool> answers;
    std::vector<FileDialogSetup> dialogs;
    std::vector<std::pair<std::string, std::string>> warnings;
    std::vector<std::string> questions;

    // The front choice is taken and removed; at() throws std::out_of_range once the script runs
    // out, so an unplanned dialog fails the test.
    std::optional<FileChoice> RunFileDialog(const FileDialogSetup& setup) override
    {
        dialogs.push_back(setup);
        auto c = choices.at(0);
        choices.erase(choices.begin());
        return c;
    }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.emplace_back(title, text);
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        const bool a = answers.at(0);
        answers.erase(answers.begin());
        return a;
    }
    // Neither box is expected in these tests, so any call records a failure, and the answer only
    // lets the session go on.
    Answer AskYesNoCancel(const std::string& text) override
    {
        ADD_FAILURE() << "unexpected question: " << text;
        return Answer::Cancel;
    }
    void ShowInformation(const std::string& text) override
    {
        ADD_FAILURE() << "unexpected note: " << text;
    }
};

struct Fixture : testing::Test {
    fs::path dir;
    TaskTable table;
    // The remembered folder and last file become the dialog's initial directory and initial file.
    Settings settings{1, "/start", "/start/old.kaz"};
    ScriptedServices ui;
    FileOutcome status = FileOutcome::UnsuitableName;  // stale until a call sets it

    Fixture()
    {
        dir = test::MakeTempDir("kaz-files");
        InitTaskTable(table);
    }
    // remove_all takes everything the test wrote, which needs write access restored in tests that
    // lock a folder.
    ~Fixture() override { fs::remove_all(dir); }
    // Joined with "/", as the file dialog gives paths on every system.
    std::string PathOf(const std::string& name) const { return Utf8FromPath(dir) + "/" + name; }
    FileChoice Choice(const std::string& name) { return {PathOf(name), name}; }
    void Put(const std::string& name, const std::string& bytes)
    {
        // Binary mode writes CR LF and NUL bytes unchanged.
        std::ofstream(PathFromUtf8(PathOf(name)), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name)
    {
        // The read is capped at 1 << 20 bytes, and an unreadable or absent file compares as
        // "<missing>".
        return ReadWholeFile(PathOf(name), 1 << 20).value_or("<missing>");
    }
};

}  // namespace

TEST(DirectoryOfChoice, SlashRules)
{
    // The directory is the path minus "/" and the name, except that a file at the root keeps "/",
    // and a bare name or an empty choice gives an empty directory.
    EXPECT_EQ(DirectoryOfChoice("/home/作業/lift.dat", "lift.dat"), "/home/作業");
    EXPECT_EQ(DirectoryOfChoice("/lift.dat", "lift.dat"), "/");
    EXPECT_EQ(DirectoryOfChoice("", ""), "");
    EXPECT_EQ(DirectoryOfChoice("lift.dat", "lift.dat"), "");
}

using TaskFileSession = Fixture;

TEST_F(TaskFileSession, SaveThenLoadRoundTrip)
{
    table.comment = "倉庫";
    ui.choices = {Choice("a.kaz")};
    // After the first save, the session takes over the chosen path as the last file and its folder
    // as the data directory.
    status = SaveTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Done);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "保存ファイルの指定");
    EXPECT_EQ(ui.dialogs[0].initialFile, "/start/old.kaz");
    EXPECT_EQ(ui.dialogs[0].initialDir, "/start");
    EXPECT_TRUE(ui.dialogs[0].save);
    EXPECT_EQ(settings.LastDataFile, PathOf("a.kaz"));
    EXPECT_EQ(settings.DataDir, Utf8FromPath(dir));
    EXPECT_EQ(Get("a.kaz"), WriteTaskFile(table));

    TaskTable loaded;
    ui.choices = {Choice("a.kaz")};
    status = LoadTaskFile(loaded, settings, ui);
    EXPECT_EQ(status, FileOutcome::Done);
    EXPECT_EQ(ui.dialogs[1].title, "データファイルの指定");
    EXPECT_EQ(ui.dialogs[1].filter, "KAZ タスクファイル (*.kaz)|*.kaz|すべてのファイル (*)|*");
    EXPECT_FALSE(ui.dialogs[1].save);
    // currentTask is not part of the file, so it is copied before the tables are compared.
    loaded.currentTask = table.currentTask;
    EXPECT_EQ(loaded, table);
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(TaskFileSession, JapaneseFileNameIsSavedOverAndLoaded)
{
    table.comment = "倉庫";
    Put("二作業の例.kaz", "old");
    // The first choice is for the save, whose existing file raises the overwrite question; the
    // second is for the load.
    ui.choices = {Choice("二作業の例.kaz"), Choice("二作業の例.kaz")};
    ui.answers = {true};  // overwrite
    EXPECT_EQ(SaveTaskFile(table, settings, ui), FileOutcome::Done);
    EXPECT_EQ(Get("二作業の例.kaz"), WriteTaskFile(table));
    TaskTable loaded;
    EXPECT_EQ(LoadTaskFile(loaded, settings, ui), FileOutcome::Done);
    loaded.currentTask = table.currentTask;
    EXPECT_EQ(loaded, table);
    EXPECT_EQ(settings.LastDataFile, PathOf("二作業の例.kaz"));
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(TaskFileSession, CancelChangesNothing)
{
    const TaskTable before = table;
    const Settings settingsBefore = settings;
    ui.choices = {std::nullopt, std::nullopt};
    status = LoadTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Cancelled);
    status = SaveTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Cancelled);
    EXPECT_EQ(table, before);
    EXPECT_EQ(settings, settingsBefore);
    EXPECT_TRUE(ui.warnings.empty());
    // is_empty shows that neither call created a file.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(TaskFileSession, LoadFailures)
{
    Put("wrong.kaz", "KAZ090\r\n");
    Put("short.kaz", "kaz090\r\n\r\n 5 \r\n");
    Put("eleven.kaz", "kaz090\r\n\r\n 11 \r\n");
    // The string is built with a length because its bytes hold NULs that would end a plain
    // literal. It starts with the UTF-16 little-endian byte-order mark.
    Put("utf16.kaz", std::string("\xff\xfek\0a\0z\0", 8));
    fs::create_directory(dir / "folder.kaz");
    struct Case {
        const char* name;
        FileOutcome status;
        const char* message;  // both lines
    };
    // A file not in the format ends as Cancelled; bad content or a path that cannot be read ends
    // as Failed. Either way, one warning with a two-line message joined by CR LF is shown.
    const Case cases[] = {
        {"wrong.kaz", FileOutcome::Cancelled,
         "対応できない形式のファイルが指定されました\r\n行 1: 「kaz090」ではありません"},
        {"utf16.kaz", FileOutcome::Cancelled,
         "対応できない形式のファイルが指定されました\r\nUTF-16 で書かれたファイルは読み込めません"},
        {"short.kaz", FileOutcome::Failed,
         "ファイル名が正しく指定されていません\r\n行 4: ファイルが途中で終わっています"},
        {"eleven.kaz", FileOutcome::Failed,
         "ファイル名が正しく指定されていません\r\n行 3: タスク数 11 は読み込めません（1〜10 件）"},
        {"missing.kaz", FileOutcome::Failed,
         "ファイル名が正しく指定されていません\r\nファイルが見つかりません"},
        {"folder.kaz", FileOutcome::Failed, "ファイル名が正しく指定されていません\r\nフォルダです"},
    };
    const TaskTable before = table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.warnings.clear();
        ui.choices = {Choice(c.name)};
        status = LoadTaskFile(table, settings, ui);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(ui.warnings.size(), 1u);
        EXPECT_EQ(ui.warnings[0],
                  std::make_pair(std::string("ファイル指定エラー"), std::string(c.message)));
        EXPECT_EQ(table, before);
        EXPECT_EQ(settings.LastDataFile, PathOf(c.name));  // taken over before reading
    }
    // An empty choice clears the remembered file and folder and counts as cancelled.
    ui.choices = {FileChoice{"", ""}};
    status = LoadTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Cancelled);
    EXPECT_EQ(settings.LastDataFile, "");
    EXPECT_EQ(settings.DataDir, "");
}

TEST_F(TaskFileSession, OverwriteQuestion)
{
    Put("x.kaz", "precious");
    ui.choices = {Choice("x.kaz")};
    ui.answers = {false};
    // Declining leaves the old bytes in place and reports OverwriteDeclined rather than Cancelled.
    status = SaveTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::OverwriteDeclined);
    EXPECT_EQ(ui.questions,
              std::vector<std::string>{
                  "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか"});
    EXPECT_EQ(Get("x.kaz"), "precious");

    ui.choices = {Choice("x.kaz")};
    ui.answers = {true};
    status = SaveTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Done);
    EXPECT_EQ(Get("x.kaz"), WriteTaskFile(table));
}

TEST_F(TaskFileSession, UnsuitableTarget)
{
    fs::create_directory(dir / "sub");
    // A path through a missing folder and the name of an existing folder are both refused with
    // their reason, and the folder is left standing.
    ui.choices = {Choice("no-such-dir/x.kaz"), Choice("sub")};
    ui.answers = {true};
    const char* const reasons[] = {"フォルダが見つかりません", "フォルダです"};
    for (int i = 0; i < 2; ++i) {
        status = SaveTaskFile(table, settings, ui);
        EXPECT_EQ(status, FileOutcome::UnsuitableName);
        ASSERT_EQ(ui.warnings.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(ui.warnings[static_cast<std::size_t>(i)],
                  std::make_pair(std::string("保存エラー"),
                                 std::string("ファイル名が不適切です\r\n") + reasons[i]));
    }
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

#ifndef _WIN32  // permission bits; Windows folders have access lists instead
// A folder the user may not write to. Root writes anywhere, so there the check is left to
// the errno table below.
TEST_F(TaskFileSession, ReadOnlyFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    fs::create_directory(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    ui.choices = {Choice("ro/x.kaz")};
    status = SaveTaskFile(table, settings, ui);
    // Write access is restored before any check can stop the test, so the fixture can still remove
    // the directory.
    fs::permissions(dir / "ro", fs::perms::owner_all);
    EXPECT_EQ(status, FileOutcome::UnsuitableName);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].second, "ファイル名が不適切です\r\n書き込み権限がありません");
}
#endif

TEST(DiskErrorReason, FromErrno)
{
    const struct {
        int errnoValue;
        const char* saving;
        const char* reading;
    } cases[] = {
        {EACCES, "書き込み権限がありません", "読み取り権限がありません"},
        {EPERM, "書き込み権限がありません", "読み取り権限がありません"},
        {EROFS, "書き込み権限がありません", "読み取り権限がありません"},
        {ENOSPC, "ディスクの空きがありません", "ディスクの空きがありません"},
#ifdef EDQUOT  // no quotas on Windows
        {EDQUOT, "ディスクの空きがありません", "ディスクの空きがありません"},
#endif
        {ENOENT, "フォルダが見つかりません", "ファイルが見つかりません"},
        {EISDIR, "フォルダです", "フォルダです"},
        {EIO, "ディスクへの書き込みに失敗しました", "ファイルを読み取れません"},
    };
    // Access errors, ENOENT and EIO read differently for saving and reading; disk-full and
    // directory errors read the same both ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(DiskErrorReason(DiskErrorOf(c.errnoValue), true), c.saving);
        EXPECT_EQ(DiskErrorReason(DiskErrorOf(c.errnoValue), false), c.reading);
    }
    // No error gives an empty reason, and WithReason then returns the first line with no CR LF
    // added.
    EXPECT_EQ(DiskErrorReason(DiskErrorOf(0), true), "");
    EXPECT_EQ(WithReason("ファイル名が不適切です", ""), "ファイル名が不適切です");
}

// The three kinds of hand-edited UTF-8 files, as the load dialog meets them, and what saving
// them writes afterwards.
TEST_F(TaskFileSession, Utf8FilesLoadAsUtf8OrAfterAQuestion)
{
    // The lines end in LF only, unlike the CR LF the program writes; the lambda puts each file's
    // name in place of NAME.
    const std::string body =
        "\n\n 1 \nNAME\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \n";
    const auto file = [&body](const std::string& name, const std::string& prefix = "") {
        std::string b = prefix + "kaz090" + body;
        return b.replace(b.find("NAME"), 4, name);
    };
    Put("bom.kaz", file("箱の積み込み", "\xEF\xBB\xBF"));
    Put("only.kaz", file("あ"));
    Put("both.kaz", file("箱"));
    const struct {
        const char* file;
        std::vector<bool> answers;  // to the question, when it is asked
        const char* name;
    } cases[] = {
        {"bom.kaz", {}, "箱の積み込み"},
        {"only.kaz", {}, "あ"},
        {"both.kaz", {true}, "箱"},
        {"both.kaz", {false}, "邂ｱ"},
    };
    // The first two files load without a question. The third asks, and answering No reads it
    // another way, so the name comes out different from the Yes case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.answers.empty() ? ""
                                            : c.answers[0]    ? " Yes"
                                                              : " No"));
        ui.questions.clear();
        ui.answers = c.answers;
        ui.choices = {Choice(c.file)};
        TaskTable loaded = table;
        EXPECT_EQ(LoadTaskFile(loaded, settings, ui), FileOutcome::Done);
        EXPECT_EQ(loaded.task(1).name, c.name);
        EXPECT_EQ(loaded.taskCount, 1);
        EXPECT_EQ(ui.questions, c.answers.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{kMsgUtf8Question});
        EXPECT_TRUE(ui.warnings.empty());

        // Saved again in the program's own format: CP932, CR LF.
        ui.choices = {Choice("out.kaz")};
        ui.answers = {true};  // overwrite
        // The overwrite answer is used only from the second pass on, once out.kaz exists; each
        // pass sets the script afresh.
        EXPECT_EQ(SaveTaskFile(loaded, settings, ui), FileOutcome::Done);
        const std::string saved = Get("out.kaz");
        EXPECT_EQ(saved, WriteTaskFile(loaded));
        // The name must appear in CP932 on a line of its own, so the loaded UTF-8 text was
        // converted on saving.
        EXPECT_NE(saved.find("\r\n" + Utf8ToCp932(c.name) + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(std::string(kMsgUtf8Question),
              "このファイルは UTF-8 で書かれている可能性があります。UTF-8 として読み込みますか？");
}

TEST(CharactersWithoutCp932, EachOnceInOrderOfAppearance)
{
    struct Case {
        const char* text;
        std::vector<std::string> lost;
    } cases[] = {
        {"Café 荷役😀", {"é", "😀"}},
        {"荷物の積み込み ①Ⅱ～", {}},  // NEC and IBM extensions are part of CP932
        {"? と ?", {}},               // a question mark is written as one
        {"😀a😀ü", {"😀", "ü"}},
        {"", {}},
    };
    // A repeated character is listed once, at its first position, as the fourth case shows.
    for (const Case& c : cases)
        EXPECT_EQ(CharactersWithoutCp932(c.text), c.lost) << c.text;
}

TEST(CharactersWithoutCp932, TableCommentAndSavedNamesOnly)
{
    TaskTable table;
    InitTaskTable(table);
    table.comment = "倉庫 é";
    table.task(2).name = "Café 荷役😀";
    table.task(7).name = "ß";  // above the task count: not written
    // Only text that goes into the file is scanned: the comment and the names of tasks up to the
    // count, plus the details note once it is set.
    EXPECT_EQ(CharactersLostInFile(table), (std::vector<std::string>{"é", "😀"}));
    table.details.note = "ü 注意";
    EXPECT_EQ(CharactersLostInFile(table), (std::vector<std::string>{"é", "😀", "ü"}));
    // The characters are listed separated by blanks.
    EXPECT_EQ(LostCharactersQuestion({"é", "😀"}),
              "次の文字はファイルに保存できません：é 😀\r\n「?」に置き換えて保存しますか？");
}

TEST_F(TaskFileSession, CharactersWithoutCp932AreSavedAsQuestionMarksOnlyIfWanted)
{
    table.task(1).name = "Café 荷役😀";
    // No: nothing chosen, nothing written.
    ui.answers = {false};
    // The loss question comes before the file dialog, so answering No returns Cancelled with no
    // dialog and no file.
    EXPECT_EQ(SaveTaskFile(table, settings, ui), FileOutcome::Cancelled);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(fs::is_empty(dir));
    // Yes: the usual dialog, and "?" in the file.
    ui.answers = {true};
    ui.choices = {Choice("a.kaz")};
    EXPECT_EQ(SaveTaskFile(table, settings, ui), FileOutcome::Done);
    ASSERT_EQ(ui.questions.size(), 2u);
    // questions[0] is the same question, declined in the first attempt.
    EXPECT_EQ(ui.questions[1], LostCharactersQuestion({"é", "😀"}));
    // Each lost character became a single "?" byte in the CP932 text.
    EXPECT_NE(Get("a.kaz").find("\r\nCaf? \x89\xd7\x96\xf0?\r\n"), std::string::npos);
}

TEST(HiddenTasksNote, OnlyAboveFiveTasks)
{
    EXPECT_EQ(HiddenTasksNote(3), "");
    EXPECT_EQ(HiddenTasksNote(5), "");
    // Six tasks name task 6 alone; a larger count names the range from 6 to the count.
    EXPECT_EQ(HiddenTasksNote(6),
              "このファイルには 6 件のタスクがあります。タスク 6 "
              "は計算には含まれますが、画面には表示されません。");
    EXPECT_EQ(HiddenTasksNote(10),
              "このファイルには 10 件のタスクがあります。タスク 6〜10 "
              "は計算には含まれますが、画面には表示されません。");
}

TEST(SameTaskSet, ComparesWhatTheFileHolds)
{
    TaskTable a;
    InitTaskTable(a);
    TaskTable b = a;
    // The current task and slots above the count are not written to a file, so these differences
    // are ignored.
    b.currentTask = 3;
    b.task(8).Lav = 9;  // above the count
    EXPECT_TRUE(SameTaskSet(a, b));
    // Each change alters something the file holds, and each must make the sets differ.
    for (const auto& change : std::vector<std::function<void(TaskTable&)>>{
             [](TaskTable& t) { t.comment = "x"; },
             [](TaskTable& t) { t.taskCount = 4; },
             [](TaskTable& t) { t.task(5).name = "y"; },
             [](TaskTable& t) { t.task(1).Lav += 0.5f; },
             [](TaskTable& t) { t.task(2).coupling = 2; },
             [](TaskTable& t) { t.details.assessor = "z"; },
         }) {
        TaskTable c = a;
        change(c);
        EXPECT_FALSE(SameTaskSet(a, c));
    }
}

TEST(StartOfDialog, DataDirWhenSafeElseHome)
{
    // The system temp directory serves as a folder that exists and can be opened.
    const std::string tmp = Utf8FromPath(fs::temp_directory_path());
    struct Case {
        std::string dataDir;
        std::string dir;
    } cases[] = {
        {tmp, tmp},
#ifndef _WIN32  // the kernel's pseudo file systems
        {"/proc", "/home/u"},
        {"/proc/self", "/home/u"},
        {"/sys/kernel", "/home/u"},
        {"/dev", "/home/u"},
#endif
        {tmp + "/kaz-no-such-dir", "/home/u"},
        {tmp + "/データ", "/home/u"},
        {"", "/home/u"},
    };
    for (const Case& c : cases) {
        // The data directory is used only when it exists, can be opened and is not under /proc,
        // /sys or /dev; otherwise the given home directory is used. The name is the last part of
        // the remembered file.
        const DialogStart s = StartOfDialog(
            {"保存ファイルの指定", "/old/place/lift.kaz", c.dataDir, "", true}, "/home/u");
        EXPECT_EQ(s.dir, c.dir) << c.dataDir;
        EXPECT_EQ(s.name, "lift.kaz");
    }
    // A bare file name gives itself as the name, and no remembered file gives an empty name.
    EXPECT_EQ(StartOfDialog({"", "lift.kaz", tmp, "", false}, "/h").name, "lift.kaz");
    EXPECT_EQ(StartOfDialog({"", "", tmp, "", false}, "/h").name, "");
    // A directory with a Japanese name is found once it exists.
    const fs::path japanese = test::MakeTempDir("kaz-作業");
    EXPECT_EQ(StartOfDialog({"", "", Utf8FromPath(japanese), "", false}, "/h").dir,
              Utf8FromPath(japanese));
    fs::remove(japanese);
}

#ifndef _WIN32  // permission bits; Windows folders have access lists instead
TEST(StartOfDialog, LockedDirectoryIsNoPlaceToStart)
{
    const fs::path made = test::MakeTempDir("kaz-locked");
    fs::permissions(made, fs::perms::owner_write);  // neither readable nor enterable
    // Root may enter anything; for everybody else a locked directory is no place to start.
    if (::geteuid() != 0) {
        EXPECT_EQ(StartOfDialog({"", "", made.string(), "", false}, "/home/u").dir, "/home/u");
    }
    // Permissions are restored so that the directory can be removed.
    fs::permissions(made, fs::perms::owner_all);
    fs::remove(made);
}
#endif
