#pragma once

#include <memory>
#include <string>

#include "session/kaz_state.h"

namespace kaz {

class AnalysisPresenter;
class SingleTaskWindow;
class MultiTaskWindow;
class ResultWindow;
class TargetsWindow;
class ModalReturn;
class WindowGroup;
class QtFileServices;
class QtPrintServices;

struct SessionOptions {
    std::string appDir;                // with a trailing "/"; "readme.txt" is looked for there
    std::string settingsPath;          // "KAZ.ini"
    FileServices* files = nullptr;     // nothing: the desktop's own dialogs
    PrintServices* printer = nullptr;  // nothing: Qt's print dialog
    std::string openFile;              // a task file to load at start-up (kaz FILE)
};

// Where a real run finds its files: beside the program, and "KAZ.ini" in the user's
// configuration directory when the program's directory is not writable.
SessionOptions DesktopOptions();

// One run of the program: its configuration, the presenter that recalculates, its three
// windows and the 改善目標 window, and the group that minimises, restores and closes them
// together. The session wires the presenter's announcements to the windows; the windows
// know the presenter, never each other.
class KazSession {
public:
    explicit KazSession(SessionOptions options);
    ~KazSession();
    KazSession(const KazSession&) = delete;
    KazSession& operator=(const KazSession&) = delete;

    // The start-up sequence: windows opened, settings read, tables filled, windows placed,
    // first recalculation; ends with frmMain shown and active, and the file named in the
    // options loaded.
    void Start();

    KazState& State() { return m_state; }
    AnalysisPresenter& Presenter() { return *m_presenter; }
    SingleTaskWindow& Single() { return *m_main; }
    MultiTaskWindow& Multi() { return *m_ml; }
    ResultWindow& Result() { return *m_rst; }
    TargetsWindow& Targets();  // made on first use

private:
    void PlaceWindows();
    void Wire();

    KazState m_state;
    std::string m_openFile;
    std::unique_ptr<QtFileServices> m_ownFiles;
    std::unique_ptr<QtPrintServices> m_ownPrinter;
    std::unique_ptr<ModalReturn> m_modalReturn;
    std::unique_ptr<AnalysisPresenter> m_presenter;
    std::unique_ptr<ResultWindow> m_rst;
    std::unique_ptr<MultiTaskWindow> m_ml;
    std::unique_ptr<SingleTaskWindow> m_main;
    std::unique_ptr<TargetsWindow> m_targets;  // opened by 目標 only, made then
    std::unique_ptr<WindowGroup> m_group;      // taken down before the windows
};

}  // namespace kaz
