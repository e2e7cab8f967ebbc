#include "session/analysis_presenter.h"

#include <QDate>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/file_session.h"
#include "files/job_file.h"
#include "print/assessment_document.h"
#include "report/composite_report.h"
#include "report/field_marks.h"
#include "report/task_report.h"
#include "session/kaz_state.h"
#include "session/print_services.h"
#include "text/field_parse.h"

namespace kaz {

namespace {

constexpr const char* kSettingsSaveFailed = "設定ファイルを保存できませんでした";

constexpr const char* kCompareDialogTitle = "比較するファイル（改善後）の指定";

// Far beyond any explanation text; keeps a wrong file from flooding the window.
constexpr std::size_t kMaxExplanationBytes = 4 << 20;

QTimer* TenMsTimer(QObject* owner, const char* name)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(10);
    return timer;
}

// The desktop's dialogs, except that the file dialog answers with one given path at once.
class ChosenPath : public FileServices {
public:
    ChosenPath(FileServices& ui, std::string path) : m_ui(ui), m_path(std::move(path)) {}
    std::optional<FileChoice> RunFileDialog(const FileDialogSetup&) override
    {
        const std::size_t slash = m_path.find_last_of('/');
        return FileChoice{m_path, slash == std::string::npos ? m_path : m_path.substr(slash + 1)};
    }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        m_ui.ShowWarning(title, text);
    }
    bool AskYesNo(const std::string& text) override { return m_ui.AskYesNo(text); }
    Answer AskYesNoCancel(const std::string& text) override { return m_ui.AskYesNoCancel(text); }
    void ShowInformation(const std::string& text) override { m_ui.ShowInformation(text); }

private:
    FileServices& m_ui;
    std::string m_path;
};

}  // namespace

AnalysisPresenter::AnalysisPresenter(KazState& state)
    : m_state(state), m_tmAutoAction(TenMsTimer(this, "tmAutoAction")),
      m_tmAutoCalc(TenMsTimer(this, "tmAutoCalc"))
{
    connect(m_tmAutoAction, &QTimer::timeout, this, &AnalysisPresenter::AutoActionTick);
    connect(m_tmAutoCalc, &QTimer::timeout, this, &AnalysisPresenter::AutoCalcTick);
}

void AnalysisPresenter::AttachForms(const TaskForm* single, const TaskForm* grid)
{
    m_single = single;
    m_grid = grid;
}

void AnalysisPresenter::FillForms()
{
    m_started = false;
    m_view = StartupView(m_state.settings);
    StartJob(m_engine);
    ShowTaskFields();
    ShowGridFields();
}

void AnalysisPresenter::ArmStartupAction()
{
    m_pending = StartupView(m_state.settings) == View::Multi ? PendingAction::BringMultiForward
                                                             : PendingAction::None;
    if (!m_started)
        return;
    if (m_pending == PendingAction::BringMultiForward)
        m_tmAutoAction->start();
    else
        m_tmAutoAction->stop();
}

void AnalysisPresenter::StartRecalculating()
{
    m_pending = StartupView(m_state.settings) == View::Multi ? PendingAction::BringMultiForward
                                                             : PendingAction::None;
    m_started = true;
    RecalcSingle(ArmGrid::Yes);
    MarkUnchanged();
}

void AnalysisPresenter::SingleTaskEdited() { RecalcSingle(ArmGrid::Yes); }

void AnalysisPresenter::RecalcSingle(ArmGrid arm)
{
    // What the grid's refill on the next tick must not undo: the task as it was before the
    // first commit since the last refill.
    if (!m_tmAutoCalc->isActive())
        m_beforeSingle = {m_engine.table.currentTask,
                          m_engine.table.task(m_engine.table.currentTask)};
    m_single->ReadInto(m_engine.table);
    AnalyseSingle();
    if (m_view == View::Single)
        Q_EMIT reportChanged(BuildSingleTaskTextWithNotes(m_engine, m_engine.table.currentTask));
    if (arm == ArmGrid::Yes && m_started)
        m_tmAutoCalc->start();
}

void AnalysisPresenter::AnalyseSingle()
{
    const int task = m_engine.table.currentTask;
    AnalyseTask(m_engine, task);
    const TaskResult& r = m_engine.results.at(std::size_t(task));
    Q_EMIT taskAnalysed({task, SingleTaskLabels(r), MultiplierChart(r), RwlChart(r), LiChart(r),
                         MarkFields(m_engine.table.task(task), r),
                         TaskVerdictLabel(m_engine, task)});
    ShowSavedState();
}

void AnalysisPresenter::ShowTaskFields()
{
    const TaskTable& table = m_engine.table;
    Q_EMIT taskFieldsChanged(table.currentTask, table.task(table.currentTask),
                             ShownTaskCount(table));
}

void AnalysisPresenter::ShowGridFields() { Q_EMIT gridFieldsChanged(m_engine.table); }

void AnalysisPresenter::ShowSavedState() { Q_EMIT savedStateChanged(m_setFile, Unsaved()); }

void AnalysisPresenter::SwitchTask(int task)
{
    m_single->ReadInto(m_engine.table);
    m_engine.table.currentTask = static_cast<std::int16_t>(task);
    ShowTaskFields();
    RecalcSingle(ArmGrid::Yes);
}

void AnalysisPresenter::ClearCurrentTask()
{
    // Text typed in the grid is kept, except in the row being cleared: the clear comes last.
    TakeTyped(m_grid);
    ClearTaskRecord(m_engine.table, m_engine.table.currentTask);
    ShowTaskFields();
    RecalcSingle(ArmGrid::Yes);
}

void AnalysisPresenter::SingleWindowActivated()
{
    SetView(View::Single);
    RecalcSingle(ArmGrid::Yes);
}

void AnalysisPresenter::GridEdited(int row)
{
    m_editedRow = row;
    RecalcMulti();
}

void AnalysisPresenter::GridCalculated() { GridEdited(m_engine.table.currentTask); }

void AnalysisPresenter::RecalcMulti()
{
    if (!m_started)
        return;
    const int current = m_engine.table.currentTask;
    const bool refillSingle = current == m_editedRow;
    const TaskRecord before = m_engine.table.task(current);
    m_grid->ReadInto(m_engine.table);
    // The single-task window is about to be refilled: what was typed there goes into the
    // table first, and the grid shows it before it is analysed.
    if (refillSingle && MergeTyped(m_single, current, before))
        ShowGridFields();
    AnalyseGrid();
    if (refillSingle) {
        // The single-task window shows the edited task: its fields now, its analysis on
        // the next tick, so that this edit stays one refresh.
        ShowTaskFields();
        m_pending = PendingAction::RefreshSingle;
        m_tmAutoAction->start();
    }
}

void AnalysisPresenter::AnalyseGrid()
{
    AnalyseComposite(m_engine);
    CompositeView view{CompositeDisplay(m_engine),
                       StliChart(m_engine),
                       CliChart(m_engine.composite),
                       {},
                       JobVerdictLabel(m_engine)};
    const TaskTable& table = m_engine.table;
    for (int task = 1; task <= ShownTaskCount(table); ++task) {
        TaskResult r;
        AnalyseTask(table, m_engine.fm, task, r);
        view.rowMarks[std::size_t(task - 1)] = MarkFields(table.task(task), r);
    }
    Q_EMIT compositeAnalysed(view);
    if (m_view != View::Single)
        Q_EMIT reportChanged(BuildCompositeReportWithNotes(m_engine));
    ShowSavedState();
}

void AnalysisPresenter::ClearAllTasks()
{
    ClearTaskTable(m_engine.table);
    m_setFile.clear();
    m_known.reset();
    m_clearedSet = true;
    ShowTaskFields();
    m_single->ReadInto(m_engine.table);
    AnalyseSingle();
    Q_EMIT taskNameFocusWanted();
    ShowGridFields();
    AnalyseGrid();
}

void AnalysisPresenter::MultiWindowActivated()
{
    SetView(View::Multi);
    m_editedRow = m_engine.table.currentTask;
    RecalcMulti();
}

FileOutcome AnalysisPresenter::LoadFile(const std::optional<std::string>& path)
{
    FileOutcome outcome = FileOutcome::Done;
    std::vector<ValueUsedInPlace> replaced;
    if (path) {
        ChosenPath chosen(*m_state.files, *path);
        outcome = LoadTaskFile(m_engine.table, m_state.settings, chosen, &replaced);
    } else {
        outcome = LoadTaskFile(m_engine.table, m_state.settings, *m_state.files, &replaced);
    }
    if (outcome == FileOutcome::Done) {
        KnowFile();
        m_usedInPlaceNotice = UsedInPlaceNotice(replaced);
    }
    return outcome;
}

std::string AnalysisPresenter::UsedInPlaceNotice(const std::vector<ValueUsedInPlace>& replaced)
{
    // The table keeps the stored values for a save; every front end uses the values in their
    // place, and the user is told each of them, in one notice.
    std::string notice;
    for (const ValueUsedInPlace& v : replaced)
        notice += (notice.empty() ? "" : "\r\n") + UsedInPlaceSentence(v);
    return notice;
}

void AnalysisPresenter::NoteAfterLoad()
{
    // After the windows show the file: first what is out of range, then hidden tasks.
    if (!m_usedInPlaceNotice.empty())
        m_state.files->ShowInformation(std::exchange(m_usedInPlaceNotice, std::string()));
    NoteHiddenTasks();
}

FileOutcome AnalysisPresenter::SaveFile()
{
    const FileOutcome outcome =
        SaveTaskFile(m_engine.table, m_state.settings, *m_state.files, m_known,
                     m_clearedSet ? ProposedName::None : ProposedName::LastFile);
    if (outcome == FileOutcome::Done) {
        KnowFile();
        MarkUnchanged();
    }
    return outcome;
}

void AnalysisPresenter::KnowFile()
{
    m_clearedSet = false;
    m_setFile = m_state.settings.LastDataFile;
    m_known = KnownFile{m_setFile, StampOf(m_setFile)};
    std::vector<std::string>& recent = m_state.settings.RecentFiles;
    const std::vector<std::string> now = WithRecentFile(recent, m_setFile);
    if (now != recent) {
        recent = now;
        // A convenience, like the target LI: a failed write is not worth a message box.
        SaveRecentFiles(recent, m_state.settingsPath);
    }
}

void AnalysisPresenter::MarkUnchanged()
{
    m_unchanged = m_engine.table;
    ShowSavedState();
}

bool AnalysisPresenter::Unsaved() const
{
    if (!m_started)
        return false;
    // Typed text counts at once, as it would for 保存: the grid's first, then the
    // single-task window's, which shows one of the grid's tasks.
    TaskTable shown = m_engine.table;
    m_grid->PeekTypedInto(shown);
    m_single->PeekTypedInto(shown);
    return !SameTaskSet(shown, m_unchanged);
}

void AnalysisPresenter::FieldsTyped() { ShowSavedState(); }

bool AnalysisPresenter::ReplaceAllowed(View from)
{
    if (!m_started)
        return true;
    // What is typed in the window counts, as it would for 保存.
    TaskTable shown = m_engine.table;
    (from == View::Single ? m_single : m_grid)->PeekInto(shown);
    if (SameTaskSet(shown, m_unchanged))
        return true;
    switch (m_state.files->AskYesNoCancel(kMsgUnsavedChanges)) {
    case FileServices::Answer::Yes: return Save(from) == FileOutcome::Done;
    case FileServices::Answer::No: return true;
    case FileServices::Answer::Cancel: break;
    }
    return false;
}

void AnalysisPresenter::NoteHiddenTasks()
{
    if (const std::string note = HiddenTasksNote(m_engine.table.taskCount); !note.empty())
        m_state.files->ShowInformation(note);
}

bool AnalysisPresenter::ConfirmClose()
{
    if (!m_started)
        return true;
    // The window worked in last: its typed text is taken over, as 保存 would, and its 保存
    // saves.
    (m_view == View::Single ? m_single : m_grid)->ReadInto(m_engine.table);
    return ReplaceAllowed(m_view);
}

FileOutcome AnalysisPresenter::Load(View from) { return Load(from, std::nullopt); }

FileOutcome AnalysisPresenter::LoadPath(View from, const std::string& path)
{
    return Load(from, path);
}

FileOutcome AnalysisPresenter::Load(View from, const std::optional<std::string>& path)
{
    if (!ReplaceAllowed(from))
        return FileOutcome::Cancelled;
    if (const FileOutcome outcome = LoadFile(path); outcome != FileOutcome::Done)
        return outcome;
    if (from == View::Single) {
        m_engine.table.currentTask = 1;
        ShowTaskFields();
        RecalcSingle(ArmGrid::Yes);
        MarkUnchanged();
        NoteAfterLoad();
        return FileOutcome::Done;
    }
    ShowGridFields();
    AnalyseGrid();
    // The single-task window is refilled and analysed directly: a recalculation there
    // would arm the grid's refresh for nothing.
    m_engine.table.currentTask = 1;
    ShowTaskFields();
    m_single->ReadInto(m_engine.table);
    AnalyseSingle();
    MarkUnchanged();
    NoteAfterLoad();
    return FileOutcome::Done;
}

FileOutcome AnalysisPresenter::Save(View from)
{
    if (from == View::Single)
        m_single->ReadInto(m_engine.table);
    else
        RecalcMulti();
    return SaveFile();
}

void AnalysisPresenter::ShowExplanation()
{
    const auto bytes = ReadWholeFile(m_state.appDir + "readme.txt", kMaxExplanationBytes);
    if (!bytes)
        return;  // no explanation beside the program: nothing happens
    if (const auto text = Cp932ToUtf8(*bytes)) {
        Q_EMIT reportChanged(*text);
        Q_EMIT resultWindowWanted();
    }
}

void AnalysisPresenter::Print(View from)
{
    if (from == View::Single) {
        RecalcSingle(ArmGrid::Yes);
        PrintTask(m_engine.table.currentTask);
    } else {
        RecalcMulti();
        PrintTask(0);
    }
}

PrintJob AnalysisPresenter::MakePrintJob(int task) const
{
    PrintJob job{m_engine, {}, QDate::currentDate(), task, m_state.settings.LiTarget};
    if (!m_setFile.empty())
        job.fileName = QFileInfo(QString::fromStdString(m_setFile)).fileName().toStdString();
    return job;
}

void AnalysisPresenter::PrintTask(int task)
{
    if (!m_state.printer)
        return;
    PrintThroughDialog(*m_state.printer, MakePrintJob(task),
                       DefaultPdfPath(m_state.settings.DataDir, m_setFile));
}

void AnalysisPresenter::CompareFromGrid()
{
    RecalcMulti();
    if (!m_state.printer || !m_state.files)
        return;
    // No file is proposed: the set in the windows is the job before, and proposing its own
    // file would compare it with itself.
    const FileDialogSetup setup{
        kCompareDialogTitle, {}, m_state.settings.DataDir, kTaskFileFilter, false};
    const std::optional<FileChoice> after = m_state.files->RunFileDialog(setup);
    if (!after || TrimBlanks(after->path).empty())
        return;
    if (const std::optional<PrintJob> job = MakeComparisonJob(after->path))
        PrintThroughDialog(*m_state.printer, *job,
                           ComparisonPdfPath(m_state.settings.DataDir, m_setFile, after->path));
}

std::optional<PrintJob> AnalysisPresenter::MakeComparisonJob(const std::string& afterPath) const
{
    PrintJob job = MakePrintJob(0);
    Engine after;
    const JobReading read = LoadJob(afterPath, after, [this] {
        return m_state.files && m_state.files->AskYesNo(kMsgUtf8Question);
    });
    if (!read.Ok()) {
        if (m_state.files)
            m_state.files->ShowWarning(kFileErrorTitle, read.FailureText("\r\n"));
        return std::nullopt;
    }
    if (const std::string notice = UsedInPlaceNotice(read.replaced);
        !notice.empty() && m_state.files)
        m_state.files->ShowInformation(notice);
    job.before = std::move(job.engine);
    job.beforeFileName = std::move(job.fileName);
    job.engine = std::move(after);
    job.fileName = QFileInfo(QString::fromStdString(afterPath)).fileName().toStdString();
    return job;
}

AssessmentDetails AnalysisPresenter::DetailsForEditing() const
{
    AssessmentDetails d = m_engine.table.details;
    if (d.assessor.empty())
        d.assessor = m_state.settings.Assessor;
    return d;
}

void AnalysisPresenter::SetDetails(const AssessmentDetails& details)
{
    m_engine.table.details = details;
    if (!details.assessor.empty() && details.assessor != m_state.settings.Assessor) {
        m_state.settings.Assessor = details.assessor;
        // A convenience for the next set: a failed write is not worth a message box.
        SaveAssessor(details.assessor, m_state.settingsPath);
    }
    ShowSavedState();
}

void AnalysisPresenter::SetPreferences(View startup, const std::string& dataDir)
{
    Settings& s = m_state.settings;
    SetStartupView(s, startup);
    s.DataDir = dataDir;
    // The old file stays whole when the write fails; say so instead of losing it quietly.
    if (!SaveSettings(s, m_state.settingsPath) && m_state.files)
        m_state.files->ShowWarning(kSettingErrorTitle, kSettingsSaveFailed);
}

void AnalysisPresenter::TargetsWanted()
{
    RecalcSingle(ArmGrid::Yes);
    Q_EMIT targetsWindowWanted();
}

TargetsDisplay AnalysisPresenter::CurrentTargets() const
{
    TargetsDisplay d;
    d.task = m_engine.table.currentTask;
    d.record = m_engine.table.task(d.task);
    d.targets = FindRedesignTargets(d.record, m_engine.fm, LiTarget());
    d.rules = CheckWeightRules(d.record.Lmax);
    d.verdict = TaskVerdictLabel(m_engine, d.task);
    return d;
}

float AnalysisPresenter::LiTarget() const { return m_state.settings.LiTarget; }

void AnalysisPresenter::SetLiTarget(float target)
{
    target = ValidLiTarget(target);
    if (target == m_state.settings.LiTarget)
        return;
    m_state.settings.LiTarget = target;
    // A preference, written at every step: a failed write is not worth a message box.
    SaveLiTarget(target, m_state.settingsPath);
    Q_EMIT liTargetChanged(target);
}

void AnalysisPresenter::AutoActionTick()
{
    m_tmAutoAction->stop();
    if (m_pending == PendingAction::BringMultiForward)
        Q_EMIT multiWindowWanted();
    else if (m_pending == PendingAction::RefreshSingle)
        RecalcSingle(ArmGrid::No);  // a grid edit comes back to the single-task window once
    m_pending = PendingAction::None;
}

void AnalysisPresenter::AutoCalcTick()
{
    m_tmAutoCalc->stop();
    if (!m_started)
        return;
    // Text typed in the grid survives its refill; when it belongs to the task the
    // single-task window shows, that window follows with the new values.
    const int current = m_engine.table.currentTask;
    const TaskRecord before = m_engine.table.task(current);
    MergeTyped(m_grid, m_beforeSingle.first, m_beforeSingle.second);
    ShowGridFields();
    AnalyseGrid();
    if (m_engine.table.task(current) != before) {
        TakeTyped(m_single);
        ShowTaskFields();
        AnalyseSingle();
        if (m_view == View::Single)
            Q_EMIT reportChanged(BuildSingleTaskTextWithNotes(m_engine, current));
    }
}

bool AnalysisPresenter::TakeTyped(const TaskForm* form)
{
    return form->ReadTypedInto(m_engine.table);
}

bool AnalysisPresenter::MergeTyped(const TaskForm* form, int task, const TaskRecord& before)
{
    TaskTable typed = m_engine.table;
    typed.task(task) = before;
    if (!form->ReadTypedInto(typed))
        return false;
    TaskTable& table = m_engine.table;
    bool changed = false;
    for (int t = 1; t <= kSlotCount; ++t) {
        if (t != task && typed.task(t) != table.task(t)) {
            table.task(t) = typed.task(t);
            changed = true;
        }
    }
    if (typed.comment != table.comment) {
        table.comment = typed.comment;
        changed = true;
    }
    // In `task`, a value the other window has just committed is the later edit and stays.
    const TaskRecord& mine = typed.task(task);
    TaskRecord& now = table.task(task);
    for (Measure m : kAllMeasures) {
        if (MeasureValue(mine, m) != MeasureValue(before, m) &&
            MeasureValue(now, m) == MeasureValue(before, m)) {
            MeasureRef(now, m) = MeasureValue(mine, m);
            changed = true;
        }
    }
    if (mine.name != before.name && now.name == before.name) {
        now.name = mine.name;
        changed = true;
    }
    return changed;
}

void AnalysisPresenter::SetView(View view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged(view);
}

}  // namespace kaz
