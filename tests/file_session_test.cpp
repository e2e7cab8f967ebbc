#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "files/disk.h"
#include "files/file_session.h"
#include "files/task_file.h"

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
};

struct Fixture : testing::Test {
    fs::path dir;
    TaskTable table;
    Settings settings{1, "/start", "/start/old.kaz"};
    ScriptedServices ui;
    FileOutcome status = FileOutcome::UnsuitableName;  // stale until a call sets it

    Fixture()
    {
        std::string tmpl = (fs::temp_directory_path() / "kaz-files-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        InitTaskTable(table);
    }
    ~Fixture() override { fs::remove_all(dir); }
    FileChoice Choice(const std::string& name) { return {(dir / name).string(), name}; }
    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream((dir / name).string(), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name)
    {
        return ReadWholeFile((dir / name).string(), 1 << 20).value_or("<missing>");
    }
};

}  // namespace

TEST(DirectoryOfChoice, SlashRules)
{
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
    status = SaveTaskFile(table, settings, ui);
    EXPECT_EQ(status, FileOutcome::Done);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "保存ファイルの指定");
    EXPECT_EQ(ui.dialogs[0].initialFile, "/start/old.kaz");
    EXPECT_EQ(ui.dialogs[0].initialDir, "/start");
    EXPECT_TRUE(ui.dialogs[0].save);
    EXPECT_EQ(settings.LastDataFile, (dir / "a.kaz").string());
    EXPECT_EQ(settings.DataDir, dir.string());
    EXPECT_EQ(Get("a.kaz"), WriteTaskFile(table));

    TaskTable loaded;
    ui.choices = {Choice("a.kaz")};
    status = LoadTaskFile(loaded, settings, ui);
    EXPECT_EQ(status, FileOutcome::Done);
    EXPECT_EQ(ui.dialogs[1].title, "データファイルの指定");
    EXPECT_EQ(ui.dialogs[1].filter, "すべてのファイル (*.*)|*.*");
    EXPECT_FALSE(ui.dialogs[1].save);
    loaded.currentTask = table.currentTask;
    EXPECT_EQ(loaded, table);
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
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(TaskFileSession, LoadFailures)
{
    Put("wrong.kaz", "KAZ090\r\n");
    Put("short.kaz", "kaz090\r\n\r\n 5 \r\n");
    struct Case {
        const char* name;
        FileOutcome status;
        const char* message;
    };
    const Case cases[] = {
        {"wrong.kaz", FileOutcome::Cancelled, "対応できない形式のファイルが指定されました"},
        {"short.kaz", FileOutcome::Failed, "ファイル名が正しく指定されていません"},
        {"missing.kaz", FileOutcome::Failed, "ファイル名が正しく指定されていません"},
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
        EXPECT_EQ(settings.LastDataFile, (dir / c.name).string());  // taken over before reading
    }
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
    ui.choices = {Choice("no-such-dir/x.kaz"), Choice("sub")};
    ui.answers = {true};
    for (int i = 0; i < 2; ++i) {
        status = SaveTaskFile(table, settings, ui);
        EXPECT_EQ(status, FileOutcome::UnsuitableName);
        ASSERT_EQ(ui.warnings.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(ui.warnings[static_cast<std::size_t>(i)],
                  std::make_pair(std::string("設定エラー"), std::string("ファイル名が不適切です")));
    }
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
}
