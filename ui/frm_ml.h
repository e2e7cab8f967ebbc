#pragma once

#include <QWidget>

#include "resize_kit.h"

class QTimer;

namespace kaz {

struct KazState;

inline constexpr int kMultiClientWidth = 10890;
inline constexpr int kMultiClientHeight = 6765;

// The multi-task window. This holds what the window does as one of the three windows
// (place, size, activation, the deferred refresh through tmAutoCalc, minimise, close);
// the grid and its result area fill in through WriteMultiForm, ReadMultiForm and
// ShowCompositeResults.
class FrmML : public QWidget {
    Q_OBJECT
public:
    explicit FrmML(KazState& state);

    void RecalcMulti();
    void WriteMultiForm();
    void ReadMultiForm();
    void ShowCompositeResults();
    void ArmAutoCalc();

    QTimer* AutoCalcTimer() const { return m_tmAutoCalc; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AutoCalcTick();
    void Resized();

    KazState& m_state;
    QTimer* m_tmAutoCalc;
    ResizeKit m_kit;
};

}  // namespace kaz
