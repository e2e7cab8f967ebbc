/*
 * Checks the settings file and the disk helpers it uses. The first tests work on bytes only:
 * WriteSettingsFile and ReadSettingsFile must round-trip, missing or unreadable lines fall back to
 * defaults, and WithLiTargetLine and WithAssessorLine rewrite only their own line of an existing
 * file. The later tests use a TempDir for LoadSettings, SaveSettings, SaveLiTarget, SaveAssessor
 * and SettingsPath, and for WriteFileAtomically, which must replace a file whole, keep the old
 * bytes when it fails and leave no other file in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "files/disk.h"
#include "files/settings.h"
#include "tests/temp_dir.h"

using namespace kaz;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, removed with everything in it when the object goes out of scope;
// file() joins a UTF-8 name through PathFromUtf8 and back, the same conversion the code under test
// uses.
struct TempDir {
    fs::path path;
    TempDir() : path(test::MakeTempDir("kaz-test")) {}
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return Utf8FromPath(path / PathFromUtf8(name)); }
};

// Writes raw bytes past the atomic writer, so a test can lay down an existing or malformed file.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

// Paths compared as the file system reads them ("/" and "\\" alike on Windows).
fs::path Normal(const std::string& path) { return PathFromUtf8(path).lexically_normal(); }

}  // namespace

TEST(SettingsFile, Format)
{
    Settings s;
    s.StartupView = 2;
    s.DataDir = "/home/作業";
    s.LastDataFile = "/home/作業/lift.kaz";
    const std::string bytes = WriteSettingsFile(s);
    // The view number is written with a blank on each side and every line ends in CRLF.
    EXPECT_TRUE(bytes.starts_with(" 2 \r\n/home/"));
    EXPECT_TRUE(bytes.ends_with("lift.kaz\r\n 1 \r\n"));  // the target LI, 1 unless changed
    EXPECT_EQ(ReadSettingsFile(bytes), s);
    // Each of these targets must come back unchanged after a write and a read.
    for (float t : {0.5f, 0.75f, 1.25f, 2.95f, 3.0f}) {
        s.LiTarget = t;
        EXPECT_EQ(ReadSettingsFile(WriteSettingsFile(s)), s) << t;
    }
    s.LiTarget = 0.75f;
    // A target below 1 is written without its leading zero.
    EXPECT_TRUE(WriteSettingsFile(s).ends_with("lift.kaz\r\n .75 \r\n"));
}

TEST(SettingsFile, TargetLine)
{
    // A file of three lines (as older versions wrote it) reads as before, with target 1.
    const Settings old = ReadSettingsFile(" 2 \r\n/d\r\n/d/f\r\n");
    EXPECT_EQ(old, (Settings{2, "/d", "/d/f", 1.0f}));
    struct Case {
        const char* line;
        float target;
    };
    // The fourth line is a target between 0.5 and 3: values outside that range, a negative, text,
    // an empty line or trailing characters all give 1, and 1.23 is read as 1.25; the other lines
    // read the same either way.
    const Case cases[] = {
        {" 1.5 ", 1.5f},  {" .5 ", 0.5f}, {" 3 ", 3.0f}, {" 1.23 ", 1.25f}, {" .49 ", 1.0f},
        {" 3.01 ", 1.0f}, {"-1 ", 1.0f},  {"abc", 1.0f}, {"", 1.0f},        {" 2.5x ", 1.0f},
    };
    for (const Case& c : cases) {
        const Settings s = ReadSettingsFile(std::string(" 2 \r\n/d\r\n/d/f\r\n") + c.line + "\r\n");
        EXPECT_EQ(s.LiTarget, c.target) << c.line;
        EXPECT_EQ(s.StartupView, 2) << c.line;
        EXPECT_EQ(s.LastDataFile, "/d/f") << c.line;
    }
}

TEST(SettingsFile, NewTargetKeepsTheOtherLines)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // Lines 1 to 3 stay byte for byte, even those that read as something else.
        {" 3 \r\n /d \r\n/d/f\r\n", " 3 \r\n /d \r\n/d/f\r\n 1.5 \r\n"},
        {" 2 \r\n/d\r\n/d/f\r\n .75 \r\n", " 2 \r\n/d\r\n/d/f\r\n 1.5 \r\n"},
        {" 2 \n/d\n/f\n", " 2 \r\n/d\r\n/f\r\n 1.5 \r\n"},
        // Missing lines: the start-up default, empty texts.
        {"", " 1 \r\n\r\n\r\n 1.5 \r\n"},
        {" 2 \r\n", " 2 \r\n\r\n\r\n 1.5 \r\n"},
        // Lines after the fourth stay.
        {" 1 \r\n\r\n\r\n 1 \r\nmore\r\n", " 1 \r\n\r\n\r\n 1.5 \r\nmore\r\n"},
    };
    // Only the fourth line is replaced; earlier lines keep their bytes apart from LF endings,
    // which become CRLF, as the third case shows.
    for (const Case& c : cases)
        EXPECT_EQ(WithLiTargetLine(c.before, 1.5f), c.after) << c.before;
}

TEST(SettingsFile, AssessorIsAFifthLine)
{
    Settings s{2, "/d", "/d/f", 1.5f, "山田"};
    // Only a remembered name adds the line: without one the file is the four lines of before.
    EXPECT_EQ(WriteSettingsFile(s), " 2 \r\n/d\r\n/d/f\r\n 1.5 \r\n\x8e\x52\x93\x63\r\n");
    // A written name reads back unchanged.
    EXPECT_EQ(ReadSettingsFile(WriteSettingsFile(s)), s);
    s.Assessor.clear();
    EXPECT_EQ(WriteSettingsFile(s), " 2 \r\n/d\r\n/d/f\r\n 1.5 \r\n");
    EXPECT_EQ(ReadSettingsFile(" 2 \r\n/d\r\n/d/f\r\n 1.5 \r\n").Assessor, "");

    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // The four lines stay byte for byte; missing ones get their defaults.
        {" 3 \r\n /d \r\n/d/f\r\n .75 \r\n", " 3 \r\n /d \r\n/d/f\r\n .75 \r\nA B\r\n"},
        {"", " 1 \r\n\r\n\r\n 1 \r\nA B\r\n"},
        {" 2 \n/d\n", " 2 \r\n/d\r\n\r\n 1 \r\nA B\r\n"},
        // The old name is replaced, later lines stay.
        {" 1 \r\n\r\n\r\n 1 \r\nold\r\nmore\r\n", " 1 \r\n\r\n\r\n 1 \r\nA B\r\nmore\r\n"},
    };
    // The line break inside "A\nB" is written as a blank, giving "A B", so a name can never spill
    // onto a further line.
    for (const Case& c : cases)
        EXPECT_EQ(WithAssessorLine(c.before, "A\nB"), c.after) << c.before;
    // A new target keeps the name.
    EXPECT_EQ(WithLiTargetLine(" 1 \r\n\r\n\r\n 1 \r\nA\r\n", 2.0f), " 1 \r\n\r\n\r\n 2 \r\nA\r\n");
}

TEST(SettingsFile, DefaultsAndFallbacks)
{
    struct Case {
        const char* bytes;
        int view;
        const char* dir;
        const char* last;
    };
    // StartupView accepts only 1 and 2; 3, 0, -1 and text fall back to 1, while the path lines
    // keep inner and trailing blanks as written.
    const Case cases[] = {
        {"", 1, "", ""},
        {" 2 \r\n", 2, "", ""},
        {" 3 \r\n/d\r\n/d/f\r\n", 1, "/d", "/d/f"},
        {" 0 \r\n/d\r\n", 1, "/d", ""},
        {"-1 \r\n", 1, "", ""},
        {"two\r\n/d\r\n", 1, "/d", ""},
        {" 2 \n/d x \n/f\n", 2, "/d x ", "/f"},
    };
    for (const Case& c : cases) {
        const Settings s = ReadSettingsFile(c.bytes);
        EXPECT_EQ(s.StartupView, c.view) << c.bytes;
        EXPECT_EQ(s.DataDir, c.dir) << c.bytes;
        EXPECT_EQ(s.LastDataFile, c.last) << c.bytes;
    }
}

TEST(SettingsFile, LoadAndSaveOnDisk)
{
    TempDir dir;
    const std::string path = dir.file("KAZ.ini");
    // A file that does not exist yet gives the default Settings rather than a failure.
    EXPECT_EQ(LoadSettings(path), Settings{});  // no file: defaults
    Settings s{2, "/data", "/data/a.kaz"};
    ASSERT_TRUE(SaveSettings(s, path));
    EXPECT_EQ(LoadSettings(path), s);

    // A target that cannot be written reports failure.
    fs::create_directory(dir.file("KAZ-dir.ini"));
    EXPECT_FALSE(SaveSettings(s, dir.file("KAZ-dir.ini")));
    EXPECT_FALSE(SaveLiTarget(1.5f, dir.file("KAZ-dir.ini")));

    // The target alone: the file gains its fourth line, the rest stays as written.
    Write(path, " 2 \r\n/old\r\n/old/a.kaz\r\n");
    ASSERT_TRUE(SaveLiTarget(2.25f, path));
    EXPECT_EQ(ReadWholeFile(path, 100).value(), " 2 \r\n/old\r\n/old/a.kaz\r\n 2.25 \r\n");
    EXPECT_EQ(LoadSettings(path), (Settings{2, "/old", "/old/a.kaz", 2.25f}));
    const std::string fresh = dir.file("sub/KAZ.ini");
    // The folder sub does not exist yet and the save still succeeds, writing the defaults: view 1,
    // two empty path lines and the target .5.
    ASSERT_TRUE(SaveLiTarget(0.5f, fresh));
    EXPECT_EQ(ReadWholeFile(fresh, 100).value(), " 1 \r\n\r\n\r\n .5 \r\n");
    // The assessor alone, likewise.
    ASSERT_TRUE(SaveAssessor("Yamada", path));
    EXPECT_EQ(ReadWholeFile(path, 100).value(),
              " 2 \r\n/old\r\n/old/a.kaz\r\n 2.25 \r\nYamada\r\n");
    // The directory in the file's place makes the assessor save fail too.
    EXPECT_FALSE(SaveAssessor("x", dir.file("KAZ-dir.ini")));
}

TEST(SettingsFile, LocationFallsBackToTheConfigDirectory)
{
    TempDir app, config;
    const std::string appDir = Utf8FromPath(app.path), configDir = Utf8FromPath(config.path);
    // Both folders exist, so the file goes beside the program; an empty or missing program folder
    // sends it to the config folder.
    EXPECT_EQ(Normal(SettingsPath(appDir, configDir)), Normal(app.file("KAZ.ini")));
    EXPECT_EQ(Normal(SettingsPath("", configDir)), Normal(config.file("KAZ.ini")));
    EXPECT_EQ(Normal(SettingsPath("/nonexistent-kaz-dir", configDir)),
              Normal(config.file("KAZ.ini")));
    EXPECT_TRUE(fs::is_empty(app.path));  // no probe file left behind
}

TEST(AtomicWrite, JapaneseFileNameIsWrittenReplacedAndListed)
{
    TempDir dir;
    // A Japanese name with a circled digit and a blank is written twice; the second write replaces
    // the first, and the folder must end up holding that name alone.
    const std::string path = dir.file("持ち上げ作業 ①.kaz");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_TRUE(PathExists(path));
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_EQ(ReadWholeFile(path, 100).value(), "second");
    EXPECT_TRUE(CanCreateBeside(path));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path))
        names.push_back(Utf8FromPath(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"持ち上げ作業 ①.kaz"});
}

TEST(AtomicWrite, WritableDirectoryIsProbedWithoutATrace)
{
    TempDir dir;
    // True for the temporary folder and false for a missing one; the folder is empty afterwards,
    // so nothing made to test it is left.
    EXPECT_TRUE(IsWritableDirectory(Utf8FromPath(dir.path)));
    EXPECT_FALSE(IsWritableDirectory(dir.file("no-such-dir")));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

#ifdef _WIN32
// A real program holding the file without sharing it, as a spreadsheet does.
TEST(AtomicWrite, TargetHeldByAnotherProgramKeepsItsBytes)
{
    TempDir dir;
    const std::string path = dir.file("保存先.kaz");
    Write(path, "old content");
    // Share mode 0 holds the file unshared, so the replace is refused while the handle is open;
    // the save gives up and the old content stays as the only entry.
    HANDLE held = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFileAtomically(path, "new"));
    CloseHandle(held);
    EXPECT_EQ(ReadWholeFile(path, 100).value(), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    // Let go while the save is trying again: it goes through.
    held = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The thread starts before the save and closes the handle after 200 ms, so the release falls
    // while the save is still trying again and it goes through.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CloseHandle(held);
    });
    EXPECT_TRUE(WriteFileAtomically(path, "new"));
    release.join();
    EXPECT_EQ(ReadWholeFile(path, 100).value(), "new");
}
#endif

TEST(AtomicWrite, ReplacesWholeAndKeepsOldOnFailure)
{
    TempDir dir;
    const std::string path = dir.file("data.kaz");
    Write(path, "old content");
#ifndef _WIN32  // permission bits
    ::chmod(path.c_str(), 0640);
#endif
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path, 100).value(), "new");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    // A missing folder and a directory as target both fail without touching data.kaz.
    EXPECT_FALSE(WriteFileAtomically(dir.file("no/such/dir/x"), "x"));
    EXPECT_FALSE(WriteFileAtomically(Utf8FromPath(dir.path), "x"));  // a directory is no target
    // "new" is three bytes, one more than the limit of 2.
    EXPECT_EQ(ReadWholeFile(path, 2), std::nullopt);                 // larger than allowed
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename(), "data.kaz");  // no temporary file left behind
}
