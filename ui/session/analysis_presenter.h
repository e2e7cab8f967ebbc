#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/analysis.h"
#include "engine/redesign.h"
#include "files/desktop_files.h"
#include "files/file_session.h"
#include "files/settings.h"
#include "report/display_model.h"
#include "report/field_marks.h"
#include "report/job_verdict.h"
#include "session/view.h"

class QTimer;

namespace kaz {

struct KazState;
struct PrintJob;

// What the tick of tmAutoAction does.
enum class PendingAction {
    None,
    BringMultiForward,  // at start-up, when the multi-task window is the start-up view
    RefreshSingle,      // after a grid edit of the task the single-task window shows
};

// A window whose fields are a view of the task table: it reads them into the table when
// the presenter asks, and refills them from the presenter's announcements. The single-task
// window's fields belong to the table's current task, which the presenter keeps.
class TaskForm {
public:
    virtual void ReadInto(TaskTable& table) const = 0;
    // What ReadInto would store, with the typed fields left typed: a look, not a commit.
    virtual void PeekInto(TaskTable& table) const = 0;
    // Only what was typed since the form was last filled or read, by the same field rules;
    // true when something was taken. Called before the form is refilled from the table, so
    // that an action in another window never throws typed text away.
    virtual bool ReadTypedInto(TaskTable& table) const = 0;
    // What ReadTypedInto would take, with the fields left typed: a look, not a commit.
    virtual bool PeekTypedInto(TaskTable& table) const = 0;

protected:
    ~TaskForm() = default;
};

// What the single-task window shows of one analysed task.
struct TaskDisplay {
    int task = 1;
    std::array<std::string, 8> labels;  // HM, VM, DM, AM, FM, CM, RWL, LI
    ChartModel multipliers, rwl, li;
    FieldMarks marks;      // the task's fields: refused or beyond the equation's limits
    VerdictLabel verdict;  // the task's verdict
};

// What the 改善目標 window shows: the current task as the table holds it, its redesign
// targets for the target LI of the settings, and the weight rules for its Lmax.
struct TargetsDisplay {
    int task = 1;
    TaskRecord record;
    RedesignTargets targets;
    std::optional<WeightRules> rules;  // empty when Lmax is missing
    VerdictLabel verdict;              // the task's verdict
};

// What the multi-task window shows of the composite analysis.
struct CompositeView {
    CompositeLabels labels;
    ChartModel stli, cli;
    std::array<FieldMarks, kShownTaskCount> rowMarks;  // grid rows 1 to 5; none beyond the set
    VerdictLabel verdict;                              // the job's verdict
};

// The one owner of "recalculate and publish". It owns the engine state, takes committed
// edits from either analysis window, runs the analyses, asks report/ for texts and chart
// models, and announces what changed. Windows never call each other: they read their
// fields in when asked and repaint from these signals.
//
// Two single-shot 10 ms timers keep one refresh per edit across the windows:
// tmAutoCalc refills and analyses the grid after the single-task window recalculated,
// tmAutoAction refreshes the single-task window after a grid edit of its task (or brings
// the multi-task window forward at start-up).
class AnalysisPresenter : public QObject {
    Q_OBJECT
public:
    explicit AnalysisPresenter(KazState& state);

    void AttachForms(const TaskForm* single, const TaskForm* grid);

    // Start-up, in two steps around the placing of the windows: the tables filled and
    // both forms written; then the first recalculation, from which on edits recalculate.
    void FillForms();
    void StartRecalculating();
    bool Started() const { return m_started; }
    // The start-up view's action (the multi-task window to the front), set again and armed
    // once the single-task window has come up and its activations are over.
    void ArmStartupAction();

    // --- commits from the single-task window ---
    // Its fields read in, the current task analysed, the grid's refresh armed (計算, a spin
    // step, a list choice, activation, a resize).
    void SingleTaskEdited();
    // The task switch: the fields stored under the old task, then the new task shown.
    void SwitchTask(int task);
    void ClearCurrentTask();  // after the user confirmed
    void SingleWindowActivated();

    // --- commits from the multi-task window ---
    // `row` is the grid row edited: a spin step, a list choice or a use box.
    void GridEdited(int row);
    // 計算 or Enter: the grid read in and analysed for the current task, as an activation.
    void GridCalculated();
    // The grid read in and analysed again for the row edited last (a resize).
    void RecalcMulti();
    void ClearAllTasks();  // after the user confirmed
    void MultiWindowActivated();

    // --- files ---
    // Loads a task file from the window `from` (読込); Done when it was loaded. Unsaved
    // changes are offered for saving first (Cancelled when they are kept). The single-task
    // window reloads with a full recalculation, the multi-task window refills both forms
    // directly.
    FileOutcome Load(View from);
    // The same with `path` in place of the open dialog's choice (a recent file, the file
    // named on the command line).
    FileOutcome LoadPath(View from, const std::string& path);
    // Whether the task set may be replaced (closing, loading, clearing every task): when the
    // set with what the window `from` shows differs from what was last loaded or saved, the
    // user is asked whether to save it first (はい saves, いいえ drops, キャンセル stays).
    // Only はい commits the window's fields; otherwise table and fields stay as they are.
    bool ReplaceAllowed(View from);
    // The file the task set was last loaded from or saved to (empty before any, and after
    // clearing every task), and whether the set has changed since, text typed in either
    // window and not yet calculated included.
    const std::string& SetFile() const { return m_setFile; }
    bool Unsaved() const;
    // Text was typed into a field of either window: the unsaved state follows at once.
    void FieldsTyped();
    // Saves the table (保存): the single-task window's fields read in first, the grid's
    // recalculated first.
    FileOutcome Save(View from);
    void ShowExplanation();

    // --- closing ---
    // Whether the program may close. When the table differs from what was last loaded or
    // saved (or from the start-up state), asks whether to save: true after a save that
    // wrote the file or when the user drops the changes, false to stay open.
    bool ConfirmClose();
    // --- printing (印刷) ---
    // The single-task window's fields read in, then its current task printed through the
    // print dialog; the grid read in, then the whole job printed.
    void Print(View from);
    // What a print of `task` prints now (0: the whole job), named after the file this run
    // loaded or saved last.
    PrintJob MakePrintJob(int task) const;
    // 比較: the grid read in, the "after" file chosen in the open dialog, then the comparison
    // of the set as it stands (before) with that file printed through the print dialog.
    void CompareFromGrid();
    // What a comparison with the task file at `afterPath` prints; nothing when the file is
    // not a task file (the loader's message has been shown).
    std::optional<PrintJob> MakeComparisonJob(const std::string& afterPath) const;
    // --- assessment details (評価情報) ---
    // The set's details, the assessor remembered from the last time when the set has none.
    AssessmentDetails DetailsForEditing() const;
    // Takes the details into the set; a new assessor's name is remembered in KAZ.ini.
    void SetDetails(const AssessmentDetails& details);
    // --- settings (設定) ---
    // The window in front at the next start and the data directory, written to "KAZ.ini"
    // at once; a failed write is reported.
    void SetPreferences(View startup, const std::string& dataDir);
    // --- the 改善目標 window ---
    // 目標 of the single-task window: its fields read in and analysed as by 計算, then
    // the window wanted in front.
    void TargetsWanted();
    // Computed on demand, so that a closed window costs nothing per edit.
    TargetsDisplay CurrentTargets() const;
    float LiTarget() const;
    // A new target LI, kept in the settings file at once (its fourth line only).
    void SetLiTarget(float target);

    // The timers' work, also reachable without waiting for them.
    void AutoActionTick();
    void AutoCalcTick();

    View CurrentView() const { return m_view; }
    const Engine& EngineState() const { return m_engine; }

Q_SIGNALS:
    // The current task's number or record changed outside the single-task window;
    // `shownTasks` is the number of tasks the task switch offers.
    void taskFieldsChanged(int task, const TaskRecord& record, int shownTasks);
    // The table changed outside the grid.
    void gridFieldsChanged(const TaskTable& table);
    void taskAnalysed(const TaskDisplay& display);
    void compositeAnalysed(const CompositeView& view);
    // The result window's new text (UTF-8, CR LF).
    void reportChanged(const std::string& text);
    void viewChanged(View view);
    void multiWindowWanted();
    // The explanation text has been put into the result window, which should come forward.
    void resultWindowWanted();
    void taskNameFocusWanted();
    void targetsWindowWanted();
    void liTargetChanged(float target);
    // The set's file (empty before any) and whether the set differs from it, after every
    // analysis, load, save, clear, change of the details and keystroke in a field.
    void savedStateChanged(const std::string& setFile, bool unsaved);

private:
    // The tests look at the timers' state and the grid row last edited.
    friend struct PresenterProbe;

    enum class ArmGrid { No, Yes };
    void RecalcSingle(ArmGrid arm);
    void AnalyseSingle();
    void AnalyseGrid();
    // The only calls of the file layer's load and save.
    FileOutcome LoadFile(const std::optional<std::string>& path);
    FileOutcome SaveFile();
    FileOutcome Load(View from, const std::optional<std::string>& path);
    void ShowTaskFields();
    void ShowGridFields();
    void ShowSavedState();
    // The file just loaded or saved: remembered for the next save and among the recent files.
    void KnowFile();
    // The values of a loaded file used in place of stored ones, one sentence a line: the
    // notice shown once the windows show the file.
    static std::string UsedInPlaceNotice(const std::vector<ValueUsedInPlace>& replaced);
    void NoteAfterLoad();
    void SetView(View view);
    // The table as it is now counts as saved: no question when closing.
    void MarkUnchanged();
    // Says once after a load that the tasks above the fifth are analysed but not shown.
    void NoteHiddenTasks();
    void PrintTask(int task);
    // A form's typed fields into the table before it is refilled; true when one was taken.
    bool TakeTyped(const TaskForm* form);
    // A form's typed fields into the table, except in `task` where the table no longer
    // holds `before`: there the other window's commit just now is the later edit and stays.
    // True when the table changed.
    bool MergeTyped(const TaskForm* form, int task, const TaskRecord& before);

    KazState& m_state;
    Engine m_engine;
    const TaskForm* m_single = nullptr;
    const TaskForm* m_grid = nullptr;
    QTimer* m_tmAutoAction;
    QTimer* m_tmAutoCalc;
    View m_view = View::Single;
    PendingAction m_pending = PendingAction::None;
    int m_editedRow = 1;                               // task number of the grid row last edited
    std::pair<int, TaskRecord> m_beforeSingle{1, {}};  // for the grid's refill, see RecalcSingle
    bool m_started = false;                            // no recalculation before start-up is done
    TaskTable m_unchanged;  // the table as last loaded or saved, or as at start-up
    // The file the task set was loaded from or saved to in this run, as the printout names
    // it; empty before the first load or save and after clearing every task.
    std::string m_setFile;
    std::optional<KnownFile> m_known;  // what m_setFile looked like when last read or written
    bool m_clearedSet = false;         // cleared whole since the last load or save: it has no name
    std::string m_usedInPlaceNotice;   // of the file just loaded, until it is shown
};

}  // namespace kaz
