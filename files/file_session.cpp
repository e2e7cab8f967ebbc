/*
 * Runs the desktop program's task file load and save: file dialogs through FileServices, decoding
 * of the bytes read, and the questions and warnings around a save. A load opens the dialog,
 * records the choice in Settings and reads the file, asking about UTF-8 only when the bytes fit
 * either encoding. A save first asks about characters that CP932 cannot hold, then runs the
 * dialog, checks the target and writes it with WriteFileAtomically. Each step stops at the first
 * result that is not Done.
 */
#include "files/file_session.h"

#include <filesystem>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "text/field_parse.h"

namespace kaz {

namespace {

FileDialogSetup DialogSetup(const Settings& s, bool save,
                            ProposedName proposed = ProposedName::LastFile)
{
    // The initial file is the last one used unless the caller asks for no proposal; the folder is
    // always the last data folder.
    return {save ? "保存ファイルの指定" : "データファイルの指定",
            proposed == ProposedName::LastFile ? s.LastDataFile : std::string(), s.DataDir,
            kTaskFileFilter, save};
}

void TakeChoice(Settings& s, const FileChoice& c)
{
    // The path and its folder are recorded as soon as a choice is made, before the file is checked
    // or read.
    s.LastDataFile = c.path;
    s.DataDir = DirectoryOfChoice(c.path, c.title);
}

}  // namespace

std::string WithReason(std::string_view message, std::string_view reason)
{
    std::string text(message);
    // An empty reason leaves the message alone, with no trailing line break.
    if (!reason.empty())
        text.append("\r\n").append(reason);
    return text;
}

std::string DiskErrorReason(DiskError error, bool saving)
{
    switch (error) {
    case DiskError::None: return {};
    case DiskError::NotFound:
        return saving ? "フォルダが見つかりません" : "ファイルが見つかりません";
    case DiskError::IsFolder: return "フォルダです";
    case DiskError::NoPermission:
        return saving ? "書き込み権限がありません" : "読み取り権限がありません";
    case DiskError::NoSpace: return "ディスクの空きがありません";
    case DiskError::TooLarge: return "ファイルが大きすぎます（1 MiB まで）";
    case DiskError::Other: break;
    }
    // Other, and any value outside the enum, falls through to a general read or write failure.
    return saving ? "ディスクへの書き込みに失敗しました" : "ファイルを読み取れません";
}

TaskFileReading ReadTaskFileAt(const std::string& path, TaskTable& table,
                               const std::function<bool()>& askUtf8)
{
    DiskError error = DiskError::None;
    const auto bytes = ReadWholeFile(path, kMaxTaskFileBytes, &error);
    if (!bytes)
        return {ReadStatus::ReadError, DiskErrorReason(error, false)};
    return ReadTaskFileBytes(*bytes, table, askUtf8);
}

TaskFileReading ReadTaskFileBytes(std::string_view bytes, TaskTable& table,
                                  const std::function<bool()>& askUtf8)
{
    // The encoding is CP932 unless the bytes are UTF-8 only, or fit both and askUtf8 is set and
    // answers yes.
    TextEncoding encoding = TextEncoding::Cp932;
    const EncodingChoice choice = ChooseEncoding(bytes);
    switch (choice) {
    case EncodingChoice::Cp932: break;
    case EncodingChoice::Utf8: encoding = TextEncoding::Utf8; break;
    case EncodingChoice::Either:
        if (askUtf8 && askUtf8())
            encoding = TextEncoding::Utf8;
        break;
    }
    TaskFileReading read = ReadTaskFileAs(bytes, encoding, table);
    // Marks a file that could have been UTF-8 but was read as CP932; EncodingNote reports this
    // after a successful read.
    read.cp932OfEither = choice == EncodingChoice::Either && encoding == TextEncoding::Cp932;
    return read;
}

std::string EncodingNote(const TaskFileReading& read)
{
    if (read.status != ReadStatus::Ok || !read.cp932OfEither)
        return {};
    return kMsgReadAsCp932;
}

std::string DirectoryOfChoice(const std::string& path, const std::string& title)
{
    // The title is cut off the end of the path: /home/u/job.kaz with title job.kaz gives /home/u,
    // while /job.kaz keeps the root /. A title longer than the path gives an empty folder.
    std::string dir = path.substr(0, path.size() >= title.size() ? path.size() - title.size() : 0);
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

DialogStart StartOfDialog(const FileDialogSetup& setup, const std::string& home)
{
    const std::size_t slash = setup.initialFile.find_last_of('/');
    std::string name =
        slash == std::string::npos ? setup.initialFile : setup.initialFile.substr(slash + 1);
    // Only the name part of the last file is proposed. A folder that cannot safely be listed, an
    // empty one included, gives way to home.
    return {IsSafeToList(setup.initialDir) ? setup.initialDir : home, std::move(name)};
}

bool SameTaskSet(const TaskTable& a, const TaskTable& b)
{
    if (a.comment != b.comment || a.taskCount != b.taskCount || !(a.details == b.details))
        return false;
    // Slots are numbered from 1, and only the first taskCount of them, at most kSlotCount, are
    // compared.
    for (int k = 1; k <= a.taskCount && k <= kSlotCount; ++k)
        if (!(a.task(k) == b.task(k)))
            return false;
    return true;
}

std::vector<std::string> CharactersLostInFile(const TaskTable& table)
{
    // Every text that goes into the file is gathered in one string, so each lost character is
    // listed once across all fields.
    std::string all = table.comment;
    for (int k = 1; k <= table.taskCount && k <= kSlotCount; ++k)
        all += table.task(k).name;
    for (const DetailField& f : kDetailFields)
        all += table.details.*f.member;
    return CharactersWithoutCp932(all);
}

std::string LostCharactersQuestion(const std::vector<std::string>& characters)
{
    std::string list;
    for (const std::string& c : characters)
        list += (list.empty() ? "" : " ") + c;
    return "次の文字はファイルに保存できません：" + list + "\r\n「?」に置き換えて保存しますか？";
}

std::string HiddenTasksNote(int taskCount)
{
    if (taskCount <= kShownTaskCount)
        return {};
    const std::string n = std::to_string(taskCount);
    // One hidden task gets its own wording; more get a range ending at the total, so 8 tasks name
    // the range up to 8.
    const std::string hidden =
        taskCount == kShownTaskCount + 1 ? "タスク 6 は" : "タスク 6〜" + n + " は";
    return "このファイルには " + n + " 件のタスクがあります。" + hidden +
           "計算には含まれますが、画面には表示されません。";
}

FileOutcome LoadTaskFile(TaskTable& table, Settings& settings, FileServices& ui,
                         std::vector<ValueUsedInPlace>* replaced)
{
    const auto choice = ui.RunFileDialog(DialogSetup(settings, false));
    if (!choice)
        return FileOutcome::Cancelled;
    TakeChoice(settings, *choice);
    // A path that TrimBlanks leaves empty ends as a cancel, though the choice is already recorded
    // in the settings.
    if (TrimBlanks(choice->path).empty())
        return FileOutcome::Cancelled;
    JobReading job =
        ReadJobAt(choice->path, table, [&ui] { return ui.AskYesNo(kMsgUtf8Question); });
    if (job.Ok()) {
        // The values used in place are handed over only on success, and only when the caller asks
        // for them.
        if (replaced != nullptr)
            *replaced = std::move(job.replaced);
        return FileOutcome::Done;
    }
    ui.ShowWarning(kFileErrorTitle, job.FailureText("\r\n"));
    // A file of another kind is treated like a cancelled choice, as it always was.
    return job.read.status == ReadStatus::BadFormat ? FileOutcome::Cancelled : FileOutcome::Failed;
}

FileOutcome ChooseSaveFile(Settings& settings, FileServices& ui, ProposedName proposed)
{
    auto choice = ui.RunFileDialog(DialogSetup(settings, true, proposed));
    if (!choice)
        return FileOutcome::Cancelled;
    // A name typed without an extension becomes a task file's name, unless the name itself
    // is there already (an old file without one, or a folder, which the check refuses).
    if (NeedsTaskFileExtension(choice->title) && !PathExists(choice->path)) {
        // For title job and a path /d/job that does not exist, the file becomes /d/job.kaz;
        // TakeChoice then records the longer name.
        choice->path += kTaskFileExtension;
        choice->title += kTaskFileExtension;
    }
    TakeChoice(settings, *choice);
    return FileOutcome::Done;
}

FileOutcome CheckSaveTarget(const Settings& settings, FileServices& ui,
                            const std::optional<KnownFile>& known)
{
    const std::string& path = settings.LastDataFile;
    // The overwrite question is asked only for an existing regular file; the changed-on-disk
    // question may follow as a second one.
    if (PathExists(path) && IsRegularFile(path) && !ui.AskYesNo(kMsgOverwrite))
        return FileOutcome::OverwriteDeclined;
    if (ChangedSinceKnown(path, known) && !ui.AskYesNo(kMsgChangedOnDisk))
        return FileOutcome::OverwriteDeclined;
    // The target itself is left alone here; the real write replaces it in one step.
    DiskError error = DiskError::None;
    // A folder or other non-regular path is reported as such. Otherwise a probe file in the
    // target's folder shows whether a new file can be made there.
    if (PathExists(path) && !IsRegularFile(path)) {
        std::error_code ec;
        error = std::filesystem::is_directory(path, ec) ? DiskError::IsFolder : DiskError::Other;
    } else {
        CanCreateBeside(path, &error);
    }
    if (error != DiskError::None) {
        ui.ShowWarning(kSaveErrorTitle, WithReason(kMsgBadName, DiskErrorReason(error, true)));
        return FileOutcome::UnsuitableName;
    }
    return FileOutcome::Done;
}

FileOutcome SaveTaskFile(const TaskTable& table, Settings& settings, FileServices& ui,
                         const std::optional<KnownFile>& known, ProposedName proposed)
{
    // Lost characters are asked about before the dialog, so declining costs no file choice.
    if (const auto lost = CharactersLostInFile(table);
        !lost.empty() && !ui.AskYesNo(LostCharactersQuestion(lost)))
        return FileOutcome::Cancelled;
    if (const FileOutcome chosen = ChooseSaveFile(settings, ui, proposed);
        chosen != FileOutcome::Done)
        return chosen;
    if (const FileOutcome checked = CheckSaveTarget(settings, ui, known);
        checked != FileOutcome::Done)
        return checked;
    // The target has passed every earlier check; a write failure is shown with its reason.
    if (DiskError error = DiskError::None;
        !WriteFileAtomically(settings.LastDataFile, WriteTaskFile(table), &error)) {
        ui.ShowWarning(kSaveErrorTitle, WithReason(kMsgWriteFailed, DiskErrorReason(error, true)));
        return FileOutcome::Failed;
    }
    return FileOutcome::Done;
}

}  // namespace kaz
