#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kaz {

struct KazState;

// The settings dialog: which window comes to the front at start-up, and the data
// directory. 決定 stores both and writes "KAZ.ini"; 取消 leaves everything as it was.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(QWidget* owner, KazState& state);

    void ExecClicked();

private:
    KazState& m_state;
    QRadioButton* m_opSingle;
    QRadioButton* m_opMultiple;
    QLineEdit* m_txtDataPath;
};

}  // namespace kaz
