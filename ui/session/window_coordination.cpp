/*
 * Keeps the program's windows acting as one group through the shared KazState: the windows in its
 * list and the targets window are hidden, shown or closed together. targetsHidden records whether
 * targets was open before a hide, so a restore brings it back only then. CloseGroup asks
 * closeAllowed once per group close, guarded by the closing flag. ReturnsFromModal defers to the
 * state's ModalReturn and is false when none is set.
 */
#include "session/window_coordination.h"

#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "session/kaz_state.h"
#include "session/modal_return.h"

namespace kaz {

void HideOtherWindows(KazState& state, const QWidget* self)
{
    for (QWidget* w : state.windows)
        if (w && w != self && w->isVisible())
            w->hide();
    if (state.targets && state.targets->isVisible()) {
        state.targets->hide();
        // Set only when this hide put it away, so ShowOtherWindows leaves closed a targets window
        // the user had closed.
        state.targetsHidden = true;
    }
}

void ShowOtherWindows(KazState& state, const QWidget* self)
{
    for (QWidget* w : state.windows)
        if (w && w != self && !w->isVisible())
            w->show();
    if (state.targets && state.targetsHidden && !state.targets->isVisible())
        state.targets->show();
    state.targetsHidden = false;
}

void CloseOtherWindows(KazState& state, const QWidget* self)
{
    for (QWidget* w : state.windows)
        if (w && w != self)
            w->close();  // a window already closing ignores a second close
    state.targetsHidden = false;
    if (state.targets && state.targets != self)
        state.targets->close();
}

bool CloseGroup(KazState& state, const QWidget* self)
{
    // closing stays set, so when CloseOtherWindows makes each other window close, its own call
    // skips the question and returns true.
    if (!state.closing) {
        if (state.closeAllowed && !state.closeAllowed())
            return false;
        state.closing = true;
    }
    CloseOtherWindows(state, self);
    return true;
}

bool ReturnsFromModal(const KazState& state, const QWidget* window)
{
    return state.modalReturn && state.modalReturn->ReturnsFromModal(window);
}

void KeepAspect(QWidget* window, double aspect)
{
    if (aspect <= 0)
        return;
    const int width = window->width();
    const int height = window->height();
    // Without a screen, 1 << 20 acts as no limit, so the width always leads.
    int screenHeight = 1 << 20;
    if (const QScreen* screen = window->screen())
        screenHeight =
            screen->availableGeometry().height() - (window->frameGeometry().height() - height);
    int newWidth = width;
    int newHeight = height;
    // Example: width 400 and aspect 1.5 give height 600 if the screen's usable height, less the
    // frame, exceeds 600; otherwise the height stays and the width becomes height / 1.5.
    if (screenHeight > width * aspect)
        newHeight = qRound(width * aspect);
    else
        newWidth = qRound(height / aspect);
    // One pixel of rounding is no reason to fight the window manager.
    if (std::abs(newWidth - width) > 1 || std::abs(newHeight - height) > 1)
        window->resize(newWidth, newHeight);
}

}  // namespace kaz
