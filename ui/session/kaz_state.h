#pragma once

#include <array>
#include <functional>
#include <string>

#include "files/file_session.h"
#include "files/settings.h"

class QWidget;

namespace kaz {

class ModalReturn;
class PrintServices;

// What one run of the program knows besides the engine state (which the presenter owns),
// owned by the session and handed to each window by reference, so that a test can build a
// fresh run with its own paths and dialogs.
struct KazState {
    Settings settings;
    std::string appDir;                          // the program's directory, with a trailing "/"
    std::string settingsPath;                    // where "KAZ.ini" is read and written
    FileOutcome fileStatus = FileOutcome::Done;  // left by every load and save of a task data file
    FileServices* files = nullptr;
    PrintServices* printer = nullptr;  // the print dialog of 印刷
    // The three windows, result window first, as one group that hides, shows and closes
    // together; empty until the session has made them all.
    std::array<QWidget*, 3> windows{};
    // Asked once when a window of the group is closed; false keeps the program open.
    std::function<bool()> closeAllowed;
    bool closing = false;  // the group is closing: the other windows follow without asking
    // The 改善目標 window goes with the group (hidden while an analysis window is minimised,
    // closed with it) but is not one of it: it opens only on request, and closing it ends
    // nothing else.
    QWidget* targets = nullptr;
    bool targetsHidden = false;                // hidden with the group while it was open
    const ModalReturn* modalReturn = nullptr;  // tells a return from a modal box from an activation
    double SingleAspect = 0;  // height / width of the single-task window's client area
    double MultiAspect = 0;   // height / width of the multi-task window's client area
};

}  // namespace kaz
