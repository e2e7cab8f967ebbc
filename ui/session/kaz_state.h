#pragma once

#include <string>

#include "files/file_session.h"
#include "files/settings.h"

namespace kaz {

class ModalReturn;
class PrintServices;

// The configuration of one run: its settings ("KAZ.ini"), where they and the program's
// files are, and the desktop's dialogs. Owned by the session and handed to the presenter
// and the windows by reference, so that a test can build a fresh run with its own paths
// and dialogs.
struct KazState {
    Settings settings;
    std::string appDir;        // the program's directory, with a trailing "/"
    std::string settingsPath;  // where "KAZ.ini" is read and written
    FileServices* files = nullptr;
    PrintServices* printer = nullptr;          // the print dialog of 印刷
    const ModalReturn* modalReturn = nullptr;  // tells a return from a modal box from an activation
};

}  // namespace kaz
