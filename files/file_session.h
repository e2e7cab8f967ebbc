#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/task_table.h"
#include "files/desktop_files.h"
#include "files/disk.h"
#include "files/job_file.h"
#include "files/settings.h"
#include "files/task_file.h"

namespace kaz {

struct FileDialogSetup {
    std::string title;
    std::string initialFile;
    std::string initialDir;
    std::string filter;  // entries "caption|pattern", joined by "|"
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
    enum class Answer { Yes, No, Cancel };
    // はい/いいえ/キャンセル under the title "KAZ", no icon; a box closed otherwise is Cancel.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // Modal box with an information icon and an OK button, under the title "KAZ".
    virtual void ShowInformation(const std::string& text) = 0;
};

// How a load or save ended. Whatever the user has to know has been shown already.
enum class FileOutcome {
    Done,               // the file was read into the table, or written
    Cancelled,          // no file chosen or named, or not a task file: nothing changed
    Failed,             // the file could not be read as announced, or not written
    OverwriteDeclined,  // the user kept the existing file
    UnsuitableName,     // the chosen name cannot be written to
};

inline constexpr const char* kFileErrorTitle = "ファイル指定エラー";
inline constexpr const char* kSettingErrorTitle = "設定エラー";
// Every failure of 保存, the unsuitable name as well as a failed write.
inline constexpr const char* kSaveErrorTitle = "保存エラー";
inline constexpr const char* kMsgBadName = "ファイル名が不適切です";
inline constexpr const char* kMsgWriteFailed = "ファイルを保存できませんでした";
inline constexpr const char* kMsgOverwrite =
    "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか";

inline constexpr const char* kMsgUtf8Question =
    "このファイルは UTF-8 で書かれている可能性があります。UTF-8 として読み込みますか？";

// The filter of every dialog that asks for a task file: task files first, every file still
// one choice away.
inline constexpr const char* kTaskFileFilter =
    "KAZ タスクファイル (*.kaz)|*.kaz|すべてのファイル (*)|*";

// A message with its reason on the line below ("ファイル名が不適切です\r\n書き込み権限が
// ありません"); the message alone when there is no reason.
std::string WithReason(std::string_view message, std::string_view reason);
// Told on the error output when a file that reads both ways was read as CP932 without
// asking (kaz-report, kaz --pdf).
inline constexpr const char* kMsgReadAsCp932 =
    "このファイルは CP932 としても UTF-8 としても読めます。CP932 として読み込みました"
    "（UTF-8 として読ませるには先頭に BOM を付けてください）。";

// Why a file could not be read (`saving` false) or written: "ファイルが見つかりません", ...
std::string DiskErrorReason(DiskError error, bool saving);

// Reads the task file at `path` into `table` (left as it was on failure). A file that reads
// as CP932 and as UTF-8 to different texts is read as UTF-8 only when `askUtf8` is given and
// answers true; kaz-report and `kaz --pdf` read it as CP932.
TaskFileReading ReadTaskFileAt(const std::string& path, TaskTable& table,
                               const std::function<bool()>& askUtf8 = {});
// The same for a file's bytes already read.
TaskFileReading ReadTaskFileBytes(std::string_view bytes, TaskTable& table,
                                  const std::function<bool()>& askUtf8 = {});

// kMsgReadAsCp932 after a file that reads both ways was read as CP932; empty otherwise.
std::string EncodingNote(const TaskFileReading& read);

// The directory part of a chosen path: the path less its file title, without a final "/"
// unless that "/" is the whole directory (the root).
std::string DirectoryOfChoice(const std::string& path, const std::string& title);

// Where a file dialog opens: in `DataDir` when that directory can be listed safely, else
// in `home`, with the file name of `LastDataFile` (without its directory) as the name.
struct DialogStart {
    std::string dir;
    std::string name;
};
DialogStart StartOfDialog(const FileDialogSetup& setup, const std::string& home);

// Whether two tables hold the same task file: comment, count, tasks 1 .. count, details.
bool SameTaskSet(const TaskTable& a, const TaskTable& b);

// The characters of the comment, the task names and the details that the file cannot hold
// (CP932), and the question whether to save with "?" in their place.
std::vector<std::string> CharactersLostInFile(const TaskTable& table);
std::string LostCharactersQuestion(const std::vector<std::string>& characters);

// The note after loading a file with more tasks than the windows show; empty when all
// tasks are shown.
std::string HiddenTasksNote(int taskCount);

inline constexpr const char* kMsgUnsavedChanges = "変更が保存されていません。保存しますか？";
// クリア of the whole set asks first.
inline constexpr const char* kMsgClearAll = "全タスク番号のデータをクリアしてよろしいですか";

// A file that may be UTF-8 as well as CP932 is read as UTF-8 when the user answers Yes to
// kMsgUtf8Question; a rejected file's message carries its reason on a second line. The file
// goes through the one loader (ReadJobAt); `replaced`, when given, receives the values used in
// place of stored ones.
FileOutcome LoadTaskFile(TaskTable& table, Settings& settings, FileServices& ui,
                         std::vector<ValueUsedInPlace>* replaced = nullptr);
// Asks first when names or the comment have characters the file cannot hold; No cancels.
// `known` is the file last loaded or saved: saving over it after another program changed
// it asks again.
// What the save dialog proposes: the file chosen last (`LastDataFile`), or no name, in the
// same folder, for a set that was cleared since and so has no name.
enum class ProposedName { LastFile, None };
FileOutcome SaveTaskFile(const TaskTable& table, Settings& settings, FileServices& ui,
                         const std::optional<KnownFile>& known = std::nullopt,
                         ProposedName proposed = ProposedName::LastFile);
// The two steps of saving before the write: the save dialog (a new name without an
// extension gets ".kaz"), then the overwrite questions and the check that the target can be
// written.
FileOutcome ChooseSaveFile(Settings& settings, FileServices& ui,
                           ProposedName proposed = ProposedName::LastFile);
FileOutcome CheckSaveTarget(const Settings& settings, FileServices& ui,
                            const std::optional<KnownFile>& known = std::nullopt);

}  // namespace kaz
