#pragma once

#include <QWidget>
#include <array>

#include "resize_kit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kaz {

class ChartView;
class UpDown;
struct KazState;

// The single-task window: edits the current task field by field and shows its results.
// It holds no task data: its fields are a view of the current record of the task table.
class FrmMain : public QWidget {
    Q_OBJECT
public:
    explicit FrmMain(KazState& state);

    void WriteSingleForm();
    void ReadSingleForm();
    void RecalcSingle();
    void ShowTaskResults();
    void ArmAutoAction();
    // Brings this window forward with the focus in the task name.
    void FocusTaskName();
    // The hidden 印刷 button: the header sheet through the printer dialog.
    void PrintSummary();

    // Button actions, also reachable without a click.
    void LoadClicked();
    void SaveClicked();
    void ClearClicked();
    void OptionClicked();
    void ExpClicked();
    void ExitClicked();

    QTimer* AutoActionTimer() const { return m_tmAutoAction; }
    const ResizeKit& Kit() const { return m_kit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FindControls();
    void ConnectControls();
    void SetTabOrder();
    void TaskSpinChanged();
    void FieldSpinChanged(int field);
    void ListClicked();
    void AutoActionTick();
    void Resized();

    KazState& m_state;
    QTimer* m_tmAutoAction;
    ResizeKit m_kit;
    struct {
        QLabel* lblTaskN;
        UpDown* udTaskN;
        QLineEdit* txtTaskName;
        QCheckBox* chkUse;
        QComboBox* cmbCouple;
        QComboBox* cmbSC;
        std::array<QLineEdit*, 10> fields;  // in the order of kMainFields
        std::array<UpDown*, 10> spins;
        std::array<QLabel*, 8> results;     // HM, VM, DM, AM, FM, CM, RWL, LI
        ChartView* picM;
        ChartView* picRWL;
        ChartView* picLI;
    } m_w{};
};

}  // namespace kaz
