#pragma once

#include <QWidget>
#include <array>

#include "frm_ml_layout.h"
#include "resize_kit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace kaz {

class ChartView;
class UpDown;
struct KazState;

// The multi-task window: all five tasks at once as a grid, with the composite results
// below it. Like frmMain it holds no task data: the grid is a view of the task table.
class FrmML : public QWidget {
    Q_OBJECT
public:
    explicit FrmML(KazState& state);

    void RecalcMulti();
    void WriteMultiForm();
    void ReadMultiForm();
    void ShowCompositeResults();
    void ArmAutoCalc();
    // The tick of tmAutoCalc: the grid refilled from the table, analysed and shown.
    void AutoCalcTick();

    // Button actions, also reachable without a click.
    void CalcClicked();
    void LoadClicked();
    void SaveClicked();
    void ClearClicked();
    void ExpClicked();
    void ExitClicked();

    QTimer* AutoCalcTimer() const { return m_tmAutoCalc; }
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
    struct GridRow;
    void FillRow(GridRow& row, const TaskRecord& r);
    void EmptyRow(GridRow& row);
    void EnableRow(GridRow& row, bool enabled);
    void GridEvent(int row);
    void GridListEvent(int row);
    void Resized();

    KazState& m_state;
    QTimer* m_tmAutoCalc;
    ResizeKit m_kit;

    // One input row of the grid; the arrays of the window are indexed by row - 1.
    struct GridRow {
        QCheckBox* chkUse;
        std::array<QLineEdit*, 10> fields;  // in the order of kMultiColumns
        std::array<UpDown*, 10> spins;
        QComboBox* cmbCouple;
        QComboBox* cmbSC;
    };
    struct {
        QLineEdit* txtFileComment;
        std::array<GridRow, kGridRows> rows;
        std::array<std::array<QLabel*, kResultColumns.size()>, kResultRows> results;
        std::array<QLabel*, kGridRows> lblGSTLI;
        QLabel* lblGCLI;
        ChartView* picSTLI;
        ChartView* picCLI;
    } m_w{};
};

}  // namespace kaz
