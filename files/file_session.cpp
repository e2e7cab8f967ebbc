#include "file_session.h"

#include "disk.h"
#include "task_file.h"

namespace kaz {

namespace {

constexpr const char* kFilter = "すべてのファイル (*.*)|*.*";

FileDialogSetup DialogSetup(const Settings& s, bool save)
{
    return {save ? "保存ファイルの指定" : "データファイルの指定", s.LastDataFile, s.DataDir, kFilter,
            save};
}

void TakeChoice(Settings& s, const FileChoice& c)
{
    s.LastDataFile = c.path;
    s.DataDir = DirectoryOfChoice(c.path, c.title);
}

}  // namespace

std::string DirectoryOfChoice(const std::string& path, const std::string& title)
{
    std::string dir = path.substr(0, path.size() >= title.size() ? path.size() - title.size() : 0);
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

void LoadTaskFile(TaskTable& table, Settings& settings, FileServices& ui, std::string& fileStatus)
{
    fileStatus.clear();
    const auto choice = ui.RunFileDialog(DialogSetup(settings, false));
    if (!choice) {
        fileStatus = kStatusCancel;
        return;
    }
    TakeChoice(settings, *choice);
    if (TrimBlanks(choice->path).empty()) {
        fileStatus = kStatusCancel;
        return;
    }
    const auto bytes = ReadWholeFile(choice->path, kMaxTaskFileBytes);
    const ReadStatus status = bytes ? ReadTaskFile(*bytes, table) : ReadStatus::ReadError;
    if (status == ReadStatus::BadFormat) {
        ui.ShowWarning(kFileErrorTitle, kMsgBadFormat);
        fileStatus = kStatusCancel;
    } else if (status == ReadStatus::ReadError) {
        ui.ShowWarning(kFileErrorTitle, kMsgReadError);
        fileStatus = kStatusError;
    }
}

void ChooseSaveFile(Settings& settings, FileServices& ui, std::string& fileStatus)
{
    const auto choice = ui.RunFileDialog(DialogSetup(settings, true));
    if (!choice) {
        fileStatus = kStatusCancel;
        return;
    }
    TakeChoice(settings, *choice);
}

void CheckSaveTarget(const Settings& settings, FileServices& ui, std::string& fileStatus)
{
    const std::string& path = settings.LastDataFile;
    if (PathExists(path) && IsRegularFile(path) && !ui.AskYesNo(kMsgOverwrite)) {
        fileStatus = kStatusExists;
        return;
    }
    // The target itself is left alone here; the real write replaces it in one step.
    if ((PathExists(path) && !IsRegularFile(path)) || !CanCreateBeside(path)) {
        ui.ShowWarning(kSettingErrorTitle, kMsgBadName);
        fileStatus = kStatusBadName;
    }
}

void SaveTaskFile(const TaskTable& table, Settings& settings, FileServices& ui,
                  std::string& fileStatus)
{
    fileStatus.clear();
    ChooseSaveFile(settings, ui, fileStatus);
    if (!fileStatus.empty())
        return;
    CheckSaveTarget(settings, ui, fileStatus);
    if (!fileStatus.empty())
        return;
    if (!WriteFileAtomically(settings.LastDataFile, WriteTaskFile(table))) {
        ui.ShowWarning(kFileErrorTitle, kMsgWriteFailed);
        fileStatus = kStatusError;
    }
}

}  // namespace kaz
