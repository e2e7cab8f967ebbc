#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "session/view.h"

class QLineEdit;
class QRadioButton;

namespace kaz {

class FileServices;

// The settings dialog: which window comes to the front at start-up, and the data
// directory. 決定 hands both to `apply` (the presenter stores them and writes "KAZ.ini");
// 取消 leaves everything as it was.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    using Apply = std::function<void(View startup, const std::string& dataDir)>;
    // `files` shows why a data directory is refused.
    SettingsDialog(QWidget* owner, View startup, const std::string& dataDir, FileServices* files,
                   Apply apply);

    void ExecClicked();

private:
    FileServices* m_files;
    Apply m_apply;
    QRadioButton* m_opSingle;
    QRadioButton* m_opMultiple;
    QLineEdit* m_txtDataPath;
};

}  // namespace kaz
