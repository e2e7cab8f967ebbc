#pragma once

#include <QWidget>
#include <span>
#include <vector>

#include "layout/control_place.h"
#include "layout/resize_kit.h"
#include "session/analysis_presenter.h"

class QPushButton;

namespace kaz {

struct KazState;
struct WindowButtons;

// What the two analysis windows share: the window's frame and font, the scaling of its
// controls, keeping the aspect ratio, and the rule that an activation is a recalculation
// unless it is only a return from one of the program's modal boxes. (Minimising, restoring
// and closing the group is the session's WindowGroup.)
class AnalysisWindow : public QWidget, public TaskForm {
    Q_OBJECT
public:
    const ResizeKit& Kit() const { return m_kit; }

protected:
    AnalysisWindow(KazState& state, AnalysisPresenter& presenter, const char* objectName,
                   const QString& title, double aspect);

    // The controls placed by the window's table, their captions fitted to the font, the
    // window sized to its design client size in twips (controls recorded for scaling) and
    // the Tab order set.
    void LayOut(std::span<const PlacedControl> places, void (*fitCaptions)(QWidget*),
                QSize clientTwips, const std::vector<QWidget*>& tabOrder);
    // 説明 and 終了, the same in both windows; Ctrl+S, Ctrl+O and Ctrl+P for 保存, 読込
    // and 印刷; the recent files on 読込's right-click, loaded as from `view`'s window.
    void ConnectCommonButtons(const WindowButtons& buttons, View view);

    // A real activation of this window.
    virtual void Activated() = 0;
    // A new size: the window's contents recalculated.
    virtual void Recalculate() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    KazState& m_state;
    AnalysisPresenter& m_presenter;

private:
    void Resized();
    void OfferRecentFiles(QPushButton* load, View view);

    const double m_aspect;  // height / width of the client area
    ResizeKit m_kit;
};

}  // namespace kaz
