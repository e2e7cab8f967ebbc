#pragma once

// What the window tests share: a scripted stand-in for the desktop's dialogs, a run with
// its own program directory and settings file, and the texts the tests compare against.

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_session.h"
#include "root/application_setup.h"
#include "root/kaz_session.h"
#include "scripted_printer.h"
#include "session/analysis_presenter.h"
#include "tests/worked_examples.h"
#include "windows/multi_task_window.h"
#include "windows/result_window.h"
#include "windows/single_task_window.h"

namespace kaz {

// What no window shows of the presenter: its timers, the action pending on tmAutoAction,
// the grid row edited last, and the engine state a test wipes to see it computed again.
struct PresenterProbe {
    static PendingAction Pending(const AnalysisPresenter& p) { return p.m_pending; }
    static int EditedRow(const AnalysisPresenter& p) { return p.m_editedRow; }
    static QTimer* AutoCalcTimer(const AnalysisPresenter& p) { return p.m_tmAutoCalc; }
    static QTimer* AutoActionTimer(const AnalysisPresenter& p) { return p.m_tmAutoAction; }
    static Engine& MutableEngine(AnalysisPresenter& p) { return p.m_engine; }
};

// True once neither of the presenter's timers is armed and no posted event is left: from
// then on nothing more happens until the next edit, so a check that nothing happened can
// wait for this instead of a fixed time.
inline bool TimersIdle(const AnalysisPresenter& p)
{
    QCoreApplication::sendPostedEvents();
    return !PresenterProbe::AutoCalcTimer(p)->isActive() &&
           !PresenterProbe::AutoActionTimer(p)->isActive();
}

}  // namespace kaz

namespace kaz::test {

// Answers dialogs from a script and records every box it was asked to show.
class ScriptedFiles : public FileServices {
public:
    std::deque<std::optional<FileChoice>> dialogAnswers;  // empty: cancel
    std::deque<bool> yesNoAnswers;                        // empty: No
    std::vector<FileDialogSetup> dialogs;
    std::vector<std::pair<std::string, std::string>> warnings;  // title, text
    std::vector<std::string> questions;
    std::deque<Answer> threeWayAnswers;  // empty: No (close without saving)
    std::vector<std::string> threeWayQuestions;
    std::vector<std::string> notes;

    std::optional<FileChoice> RunFileDialog(const FileDialogSetup& setup) override
    {
        dialogs.push_back(setup);
        if (dialogAnswers.empty())
            return std::nullopt;
        auto a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
    }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.emplace_back(title, text);
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (yesNoAnswers.empty())
            return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    Answer AskYesNoCancel(const std::string& text) override
    {
        threeWayQuestions.push_back(text);
        if (threeWayAnswers.empty())
            return Answer::No;
        const Answer a = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return a;
    }
    void ShowInformation(const std::string& text) override { notes.push_back(text); }
};

// A run of the program in a fresh temporary directory that stands for the program's
// directory; "KAZ.ini" lives there too unless a test says otherwise.
struct TestRun {
    QTemporaryDir dir;
    ScriptedFiles files;
    ScriptedPrinter printer;
    std::unique_ptr<KazSession> session;

    std::string AppDir() const { return dir.path().toStdString() + "/"; }
    std::string SettingsFile() const { return AppDir() + "KAZ.ini"; }
    std::string PathOf(const char* name) const { return AppDir() + name; }

    KazSession& Start()
    {
        SessionOptions o;
        o.appDir = AppDir();
        o.settingsPath = SettingsFile();
        o.files = &files;
        o.printer = &printer;
        session = std::make_unique<KazSession>(o);
        session->Start();
        return *session;
    }
    KazState& State() { return session->State(); }
    AnalysisPresenter& Presenter() { return session->Presenter(); }
    const Engine& EngineState() { return session->Presenter().EngineState(); }
    SingleTaskWindow& Single() { return session->Single(); }
    MultiTaskWindow& Multi() { return session->Multi(); }
    ResultWindow& Result() { return session->Result(); }

    // The child of frmMain with that object name.
    template <typename T>
    T* Control(const char* name)
    {
        return session->Single().findChild<T*>(QString::fromUtf8(name));
    }
};

// A run with the desktop's own dialogs and message boxes, its files in `dir`.
inline SessionOptions DesktopDialogsIn(const QTemporaryDir& dir)
{
    SessionOptions o;
    o.appDir = dir.path().toStdString() + "/";
    o.settingsPath = o.appDir + "KAZ.ini";
    return o;
}

inline void PrepareTestApplication()
{
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    QApplication::setQuitOnLastWindowClosed(false);
}

// The result window's text for the start-up default task.
inline QString DefaultTaskText() { return QString::fromStdString(examples::DefaultTaskText()); }

// Answers the next modal dialog once it is shown.
inline void AnswerDialog(std::function<void(QDialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no dialog");
        answer(dialog);
    });
}

// The text box shows lines; put back the CR LF every report line ends with.
inline QString ShownText(const ResultWindow& rst)
{
    QString t = rst.Text();
    t.replace('\n', QStringLiteral("\r\n"));
    return t;
}

}  // namespace kaz::test
