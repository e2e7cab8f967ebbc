// What a desktop user expects of files: a changed file is not overwritten unasked, a typed
// name gets the task files' extension, the data folder is checked, recent files are kept.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "files/desktop_files.h"
#include "files/disk.h"
#include "files/file_session.h"
#include "files/settings.h"
#include "files/task_file.h"
#include "tests/temp_dir.h"

using namespace kaz;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    std::string text;  // `path` in UTF-8, as the program keeps paths
    TempDir() : path(test::MakeTempDir("kaz-desk")), text(Utf8FromPath(path)) {}
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return text + "/" + name; }
};

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

std::string Read(const std::string& path)
{
    return ReadWholeFile(path, 1 << 20).value_or("<none>");
}

// Sets a file's modification time, so that a rewrite within the same clock tick is seen.
void Touch(const std::string& path, std::int64_t seconds)
{
#ifdef _WIN32
    std::error_code ec;
    fs::last_write_time(
        PathFromUtf8(path),
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))),
        ec);
    ASSERT_FALSE(ec) << ec.message();
#else
    const auto when = static_cast<time_t>(seconds);  // 32 bits in WebAssembly
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
}

class Script : public FileServices {
public:
    std::deque<std::optional<FileChoice>> choices;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> warnings;

    std::optional<FileChoice> RunFileDialog(const FileDialogSetup&) override
    {
        auto c = choices.front();
        choices.pop_front();
        return c;
    }
    void ShowWarning(const std::string&, const std::string& text) override
    {
        warnings.push_back(text);
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    void ShowInformation(const std::string&) override {}
};

}  // namespace

TEST(ChangedOnDisk, SaveOverAFileChangedSinceItWasReadAsksFirst)
{
#ifdef __EMSCRIPTEN__
    // The desktop's check; Emscripten 3.1.6 sets a file's time wrongly (utimensat), so the
    // test cannot place the two saves there.
    GTEST_SKIP() << "utimensat of Emscripten 3.1.6";
#endif
    TempDir d;
    const std::string path = d.file("job.kaz");
    TaskTable table;
    InitTaskTable(table);
    Write(path, WriteTaskFile(table));
    Touch(path, 1000000000);
    const KnownFile known{path, StampOf(path)};
    ASSERT_TRUE(known.stamp);
    EXPECT_FALSE(ChangedSinceKnown(path, known));
    EXPECT_FALSE(ChangedSinceKnown(path, std::nullopt));

    // Another copy of the program saves the same file: same size, later time.
    table.task(1).Lav = 7;
    const std::string theirs = WriteTaskFile(table);
    Write(path, theirs);
    Touch(path, 1000000060);
    EXPECT_TRUE(ChangedSinceKnown(path, known));
    EXPECT_FALSE(ChangedSinceKnown(d.file("other.kaz"), known));  // not the file we know

    table.task(1).Lav = 9;
    Settings settings;
    struct Case {
        bool overwrite;
        FileOutcome outcome;
    };
    for (const Case c :
         {Case{false, FileOutcome::OverwriteDeclined}, Case{true, FileOutcome::Done}}) {
        Script ui;
        ui.choices = {FileChoice{path, "job.kaz"}};
        ui.answers = {true, c.overwrite};  // the file exists; then: it has changed
        EXPECT_EQ(SaveTaskFile(table, settings, ui, known), c.outcome);
        EXPECT_EQ(ui.questions,
                  (std::vector<std::string>{
                      "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか",
                      "このファイルは読み込んだ後に変更されています。上書きしますか？"}));
        EXPECT_EQ(Read(path), c.overwrite ? WriteTaskFile(table) : theirs);
    }

    // Unchanged since it was last written: only the usual question.
    Script ui;
    ui.choices = {FileChoice{path, "job.kaz"}};
    ui.answers = {true};
    EXPECT_EQ(SaveTaskFile(table, settings, ui, KnownFile{path, StampOf(path)}), FileOutcome::Done);
    EXPECT_EQ(ui.questions.size(), 1u);

    // Gone since: nothing to overwrite, nothing to ask.
    fs::remove(PathFromUtf8(path));
    EXPECT_FALSE(ChangedSinceKnown(path, known));
}

TEST(TaskFileExtension, AddedToANewNameTypedWithoutOne)
{
    struct Case {
        const char* title;
        bool added;
    } cases[] = {
        {"job", true},      {"作業", true},  {".profile", true}, {"job.kaz", false},
        {"job.txt", false}, {"job.", false}, {"a.b.c", false},   {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsTaskFileExtension(c.title), c.added) << c.title;

    TempDir d;
    Write(d.file("old"), "x");
    fs::create_directory(d.path / "folder");
    struct Save {
        const char* typed;
        const char* written;  // what LastDataFile names afterwards
    } saves[] = {{"job", "job.kaz"}, {"old", "old"}, {"plan.txt", "plan.txt"}};
    TaskTable table;
    InitTaskTable(table);
    for (const Save& s : saves) {
        Settings settings;
        Script ui;
        ui.choices = {FileChoice{d.file(s.typed), s.typed}};
        ui.answers = {true};
        EXPECT_EQ(SaveTaskFile(table, settings, ui), FileOutcome::Done) << s.typed;
        EXPECT_EQ(settings.LastDataFile, d.file(s.written));
        EXPECT_EQ(settings.DataDir, d.text);
        EXPECT_EQ(Read(d.file(s.written)), WriteTaskFile(table));
    }
    EXPECT_FALSE(fs::exists(d.path / "old.kaz"));
    // A folder keeps its name and is refused as before.
    Settings settings;
    Script ui;
    ui.choices = {FileChoice{d.file("folder"), "folder"}};
    EXPECT_EQ(SaveTaskFile(table, settings, ui), FileOutcome::UnsuitableName);
}

TEST(DataDir, RefusedWithTheReason)
{
    TempDir d;
    Write(d.file("plain"), "x");
    EXPECT_EQ(DataDirProblem(""), "");  // no folder: the dialogs open at home
    EXPECT_EQ(DataDirProblem(d.text), "");
    EXPECT_EQ(DataDirProblem(d.file("missing")), "フォルダが見つかりません");
    EXPECT_EQ(DataDirProblem(d.file("plain")), "フォルダではありません");
#ifndef _WIN32
    EXPECT_EQ(DataDirProblem("/proc/1"), "書き込み権限がありません");  // even for root
#endif
    // The writing test leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAtMostFive)
{
    std::vector<std::string> r;
    for (const char* f : {"/a", "/b", "/c", "/b", "/d", "/e", "/f"})
        r = WithRecentFile(r, f);
    EXPECT_EQ(r, (std::vector<std::string>{"/f", "/e", "/d", "/b", "/c"}));
    EXPECT_EQ(WithRecentFile(r, ""), r);
}

TEST(RecentFiles, KeptInTheSettingsFileAfterTheAssessorLine)
{
    Settings s;
    s.LastDataFile = "/d/f.kaz";
    EXPECT_EQ(WriteSettingsFile(s), " 1 \r\n\r\n/d/f.kaz\r\n 1 \r\n");  // none: four lines
    s.RecentFiles = {"/d/作業.kaz", "/d/f.kaz"};
    const std::string bytes = WriteSettingsFile(s);
    // The fifth line is the assessor's, empty when none is remembered.
    EXPECT_EQ(bytes, " 1 \r\n\r\n/d/f.kaz\r\n 1 \r\n\r\n/d/\x8d\xec\x8b\xc6.kaz\r\n/d/f.kaz\r\n");
    EXPECT_EQ(ReadSettingsFile(bytes), s);
    Settings both = s;
    both.Assessor = "Yamada";
    EXPECT_EQ(ReadSettingsFile(WriteSettingsFile(both)), both);
    EXPECT_EQ(ReadSettingsFile(WithAssessorLine(bytes, "Sato")).RecentFiles, s.RecentFiles);

    // Rewriting the list keeps the first five lines byte for byte, whatever they hold.
    const std::string older = " 2\r\n/x \r\n/x/y\r\n .75 \r\nYamada\r\n/old\r\n";
    EXPECT_EQ(WithRecentFileLines(older, {"/n"}), " 2\r\n/x \r\n/x/y\r\n .75 \r\nYamada\r\n/n\r\n");
    EXPECT_EQ(WithRecentFileLines(" 2 \r\n", {"/n"}), " 2 \r\n\r\n\r\n 1 \r\n\r\n/n\r\n");
    // And a new target LI keeps the list.
    EXPECT_EQ(ReadSettingsFile(WithLiTargetLine(bytes, 2.0f)).RecentFiles, s.RecentFiles);

    // Empty lines are skipped; no more than five are read.
    const Settings read =
        ReadSettingsFile(" 1 \r\n\r\n\r\n 1 \r\n\r\n/1\r\n\r\n/2\r\n/3\r\n/4\r\n/5\r\n/6\r\n");
    EXPECT_EQ(read.RecentFiles, (std::vector<std::string>{"/1", "/2", "/3", "/4"}));

    TempDir d;
    EXPECT_TRUE(SaveRecentFiles({"/r"}, d.file("sub/KAZ.ini")));
    EXPECT_EQ(Read(d.file("sub/KAZ.ini")), " 1 \r\n\r\n\r\n 1 \r\n\r\n/r\r\n");
}

// Paths that CP932 cannot hold: KAZ.ini keeps the others (a reader of KAZ.ini alone sees no
// wrong entry), the whole list goes to a UTF-8 file beside it, and that file counts only
// while KAZ.ini still holds the list it was written with.
TEST(RecentFiles, PathsOutsideCp932AreKeptBesideTheSettingsFile)
{
    const std::string odd = "/d/nu-\U00020BB7野家/a.kaz";  // 𠮷
    const std::string tilde = "/d/\u301Cwave.kaz";         // 〜: CP932 reads its byte back as ～
    const std::string plain = "/d/作業.kaz";
    const std::string cp932Plain = "/d/\x8d\xec\x8b\xc6.kaz";
    const struct {
        std::vector<std::string> recent;
        std::string iniLines;                // the recent lines of KAZ.ini
        std::optional<std::string> besides;  // the file beside it
    } cases[] = {
        {{plain, "/d/b.kaz"}, cp932Plain + "\r\n/d/b.kaz\r\n", std::nullopt},
        {{odd, plain}, cp932Plain + "\r\n", odd + "\r\n" + plain + "\r\n"},
        {{plain, tilde}, cp932Plain + "\r\n", plain + "\r\n" + tilde + "\r\n"},
        {{odd}, "", odd + "\r\n"},
        // A line break cannot be a line of either file.
        {{"/d/two\nlines.kaz", plain}, cp932Plain + "\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recent.front());
        Settings s;
        s.RecentFiles = c.recent;
        const std::string ini = WriteSettingsFile(s);
        EXPECT_EQ(ini, " 1 \r\n\r\n\r\n 1 \r\n" + std::string(c.iniLines.empty() ? "" : "\r\n") +
                           c.iniLines);
        EXPECT_EQ(WithRecentFileLines(" 1 \r\n\r\n\r\n 1 \r\n\r\n", c.recent),
                  " 1 \r\n\r\n\r\n 1 \r\n\r\n" + c.iniLines);
        EXPECT_EQ(WriteRecentFilesFile(c.recent), c.besides);
        std::vector<std::string> kept = c.recent;
        if (kept.front().find('\n') != std::string::npos)
            kept.erase(kept.begin());
        const std::vector<std::string> fromIni = ReadSettingsFile(ini).RecentFiles;
        EXPECT_EQ(RecentFilesOf(fromIni, c.besides), kept);
        for (const std::string& path : fromIni)
            EXPECT_NE(std::find(kept.begin(), kept.end(), path), kept.end()) << path;
    }

    // A program that knows only KAZ.ini changed the list since: KAZ.ini wins.
    const std::string besides = WriteRecentFilesFile({odd, plain}).value();
    EXPECT_EQ(RecentFilesOf({"/d/c.kaz", plain}, besides),
              (std::vector<std::string>{"/d/c.kaz", plain}));
    EXPECT_EQ(RecentFilesOf({plain}, besides), (std::vector<std::string>{odd, plain}));
    EXPECT_EQ(RecentFilesOf({plain}, std::nullopt), std::vector<std::string>{plain});

    // On disk: written beside KAZ.ini, read back at the next start, and removed once KAZ.ini
    // holds every path again; SaveSettings keeps it as well.
    TempDir d;
    const std::string path = d.file("KAZ.ini");
    const std::string beside = d.file("KAZ-recent.txt");
    EXPECT_EQ(RecentFilesPath(path), beside);
    ASSERT_TRUE(SaveRecentFiles({odd, plain}, path));
    EXPECT_EQ(Read(beside), besides);
    EXPECT_EQ(LoadSettings(path).RecentFiles, (std::vector<std::string>{odd, plain}));
    Settings s = LoadSettings(path);
    s.StartupView = 2;
    ASSERT_TRUE(SaveSettings(s, path));
    EXPECT_EQ(LoadSettings(path), s);
    ASSERT_TRUE(SaveRecentFiles({"/d/c.kaz", plain}, path));
    EXPECT_FALSE(fs::exists(PathFromUtf8(beside)));
    EXPECT_EQ(LoadSettings(path).RecentFiles, (std::vector<std::string>{"/d/c.kaz", plain}));
}
