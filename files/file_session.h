#pragma once

#include <optional>
#include <string>

#include "engine/task_table.h"
#include "settings.h"

namespace kaz {

struct FileDialogSetup {
    std::string title;
    std::string initialFile;
    std::string initialDir;
    std::string filter;  // "すべてのファイル (*.*)|*.*"
    bool save = false;
};

struct FileChoice {
    std::string path;   // full path
    std::string title;  // file name without its directory
};

// What loading and saving need from the desktop; the windows implement it with Qt,
// tests with a script.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Nothing when the user cancels or the dialog cannot be shown.
    virtual std::optional<FileChoice> RunFileDialog(const FileDialogSetup& setup) = 0;
    // Modal box with a warning icon and an OK button.
    virtual void ShowWarning(const std::string& title, const std::string& text) = 0;
    // Yes/No under the title "KAZ", No preselected, no icon; true only for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

// FileStatus values besides "" (success).
inline constexpr const char* kStatusCancel = "cancel";
inline constexpr const char* kStatusError = "error";
inline constexpr const char* kStatusExists = "既存ファイル";
inline constexpr const char* kStatusBadName = "ファイル名が不適切です";

inline constexpr const char* kFileErrorTitle = "ファイル指定エラー";
inline constexpr const char* kSettingErrorTitle = "設定エラー";
inline constexpr const char* kMsgBadFormat = "対応できない形式のファイルが指定されました";
inline constexpr const char* kMsgReadError = "ファイル名が正しく指定されていません";
inline constexpr const char* kMsgBadName = "ファイル名が不適切です";
inline constexpr const char* kMsgWriteFailed = "ファイルを保存できませんでした";
inline constexpr const char* kMsgOverwrite = "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか";

// The directory part of a chosen path: the path less its file title, without a final "/"
// unless that "/" is the whole directory (the root).
std::string DirectoryOfChoice(const std::string& path, const std::string& title);

void LoadTaskFile(TaskTable& table, Settings& settings, FileServices& ui, std::string& fileStatus);
void SaveTaskFile(const TaskTable& table, Settings& settings, FileServices& ui,
                  std::string& fileStatus);
void ChooseSaveFile(Settings& settings, FileServices& ui, std::string& fileStatus);
void CheckSaveTarget(const Settings& settings, FileServices& ui, std::string& fileStatus);

}  // namespace kaz
