#pragma once

#include <cstdint>
#include <string>

#include "engine/analysis.h"
#include "files/file_session.h"
#include "files/settings.h"

namespace kaz {

class FrmMain;
class FrmML;
class FrmRst;
class ModalReturn;

// The three windows of a run; they reach each other through these pointers.
struct WindowSet {
    FrmMain* main = nullptr;
    FrmML* ml = nullptr;
    FrmRst* rst = nullptr;
};

// Everything one run of the program knows, owned by the session and handed to each
// window by reference, so a test can build a fresh run with its own paths and dialogs.
struct KazState {
    Engine engine;
    Settings settings;
    std::string appDir;        // the program's directory, with a trailing "/"
    std::string settingsPath;  // where "KAZ.ini" is read and written
    // Left by every load and save of a task data file.
    FileOutcome fileStatus = FileOutcome::Done;
    FileServices* files = nullptr;
    WindowSet windows;
    const ModalReturn* modalReturn = nullptr;  // tells a return from a modal box from an activation

    std::int16_t ViewMode = 1;       // 1: frmMain was activated last, 2: frmML
    bool RecalcReady = false;        // false until start-up is done, and while frmMain refreshes
    bool ListEventsEnabled = false;  // false while a window fills its own lists
    std::int16_t PendingAction = 0;  // 0 none, 1 bring frmML to the front, 2 refresh frmMain
    std::int16_t EditedRow = 1;      // task number of the frmML row last edited
    double MainAspect = 0;           // height / width of frmMain's client area
    double MultiAspect = 0;          // height / width of frmML's client area
};

}  // namespace kaz
