#pragma once

#include <QPointer>
#include <QWidget>

#include "layout/resize_kit.h"

class QLabel;
class QTableWidget;

namespace kaz {

struct KazState;
struct TargetsDisplay;
struct TargetsText;
class AnalysisPresenter;
class LiTargetBox;

inline constexpr int kTargetsClientWidth = 7200;
inline constexpr int kTargetsClientHeight = 7920;

// The 改善目標 window: for the task the single-task window shows, how far each input alone
// must change to bring the LI to the target, why a multiplier is 0, and the Japanese
// weight rules for its Lmax. It reads everything from the presenter and follows each
// recalculation while it is open; it is opened by 目標 and not at start-up.
class TargetsWindow : public QWidget {
    Q_OBJECT
public:
    TargetsWindow(KazState& state, AnalysisPresenter& presenter);

    // The presenter's current task redrawn (only while the window is open).
    void Refresh();
    // To the front, placed beside the analysis windows (`beside` is one of them) the first
    // time.
    void Open(const QWidget* beside);

    const ResizeKit& Kit() const { return m_kit; }

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes the window: it holds nothing unsaved (a target counts once entered, and
    // one only typed is dropped).
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const TargetsDisplay& d);
    void ShowRules(const TargetsText& text);
    void ScaleTables();
    void FitZeroReasons();

    KazState& m_state;
    AnalysisPresenter& m_presenter;
    ResizeKit m_kit;
    bool m_placed = false;
    QPointer<QWidget> m_openedFrom;  // the window 目標 was pressed in
    QLabel* m_lblTask;
    QLabel* m_lblLiNow;
    QLabel* m_lblVerdict;
    LiTargetBox* m_spnTarget;
    QLabel* m_lblNote;
    QTableWidget* m_tblTargets;
    QLabel* m_lblZero;
    QLabel* m_capRules;
    QLabel* m_lblNoRules;
    QTableWidget* m_tblRules;
    QLabel* m_lblBodyMen;
    QLabel* m_lblBodyWomen;
};

}  // namespace kaz
