#pragma once

#include <memory>
#include <string>

#include "kaz_state.h"

namespace kaz {

class FrmMain;
class FrmML;
class FrmRst;
class ModalReturn;
class QtFileServices;

struct SessionOptions {
    std::string appDir;        // with a trailing "/"; "readme.txt" is looked for there
    std::string settingsPath;  // "KAZ.ini"
    FileServices* files = nullptr;  // nothing: the desktop's own dialogs
};

// Where a real run finds its files: beside the program, and "KAZ.ini" in the user's
// configuration directory when the program's directory is not writable.
SessionOptions DesktopOptions();

// One run of the program: its state and its three windows.
class KazSession {
public:
    explicit KazSession(SessionOptions options);
    ~KazSession();
    KazSession(const KazSession&) = delete;
    KazSession& operator=(const KazSession&) = delete;

    // The start-up sequence: windows opened, settings read, tables filled, windows placed,
    // first recalculation; ends with frmMain shown and active.
    void Start();

    KazState& State() { return m_state; }
    FrmMain& Main() { return *m_main; }
    FrmML& ML() { return *m_ml; }
    FrmRst& Rst() { return *m_rst; }

private:
    void PlaceWindows();

    KazState m_state;
    std::unique_ptr<QtFileServices> m_ownFiles;
    std::unique_ptr<ModalReturn> m_modalReturn;
    std::unique_ptr<FrmRst> m_rst;
    std::unique_ptr<FrmML> m_ml;
    std::unique_ptr<FrmMain> m_main;
};

}  // namespace kaz
