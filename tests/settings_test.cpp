#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/disk.h"
#include "files/settings.h"

using namespace kaz;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir()
    {
        std::string tmpl = (fs::temp_directory_path() / "kaz-test-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(SettingsFile, Format)
{
    Settings s;
    s.StartupView = 2;
    s.DataDir = "/home/作業";
    s.LastDataFile = "/home/作業/lift.kaz";
    const std::string bytes = WriteSettingsFile(s);
    EXPECT_TRUE(bytes.starts_with(" 2 \r\n/home/"));
    EXPECT_TRUE(bytes.ends_with("lift.kaz\r\n"));
    EXPECT_EQ(ReadSettingsFile(bytes), s);
}

TEST(SettingsFile, DefaultsAndFallbacks)
{
    struct Case {
        const char* bytes;
        int view;
        const char* dir;
        const char* last;
    };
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
    EXPECT_EQ(LoadSettings(path), Settings{});  // no file: defaults
    Settings s{2, "/data", "/data/a.kaz"};
    ASSERT_TRUE(SaveSettings(s, path));
    EXPECT_EQ(LoadSettings(path), s);

    // A target that cannot be written reports failure.
    fs::create_directory(dir.file("KAZ-dir.ini"));
    EXPECT_FALSE(SaveSettings(s, dir.file("KAZ-dir.ini")));
}

TEST(SettingsFile, LocationFallsBackToTheConfigDirectory)
{
    TempDir app, config;
    EXPECT_EQ(SettingsPath(app.path.string(), config.path.string()), app.file("KAZ.ini"));
    EXPECT_EQ(SettingsPath("", config.path.string()), config.file("KAZ.ini"));
    EXPECT_EQ(SettingsPath("/nonexistent-kaz-dir", config.path.string()), config.file("KAZ.ini"));
}

TEST(AtomicWrite, ReplacesWholeAndKeepsOldOnFailure)
{
    TempDir dir;
    const std::string path = dir.file("data.kaz");
    Write(path, "old content");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path, 100).value(), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(WriteFileAtomically(dir.file("no/such/dir/x"), "x"));
    EXPECT_FALSE(WriteFileAtomically(dir.path.string(), "x"));  // a directory is no target
    EXPECT_EQ(ReadWholeFile(path, 2), std::nullopt);            // larger than allowed
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename(), "data.kaz");  // no temporary file left behind
}
