#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;
class QWindow;

namespace kaz {

// Runs one of the program's modal boxes (message box, file dialog, settings or printer
// dialog) over the window that has the focus; once it closes, that window is asked to be
// active again with the focus on the control that had it, whichever window the desktop
// would have chosen. Returns the box's result.
int RunModal(QDialog& box);

// The window a box opened now belongs to: the active one, or, in the moment after a box
// closed and before its window is active again, that window.
QWidget* ModalOwner();

// Follows the focus between the program's windows, so that a window can tell a real
// activation from a mere return out of its own modal box closing over it. Where the
// desktop hands the focus to another window of the program as the box closes, before the
// box's own window had it back, that activation is part of the return too: it does not
// count, and the box's window is asked to be active again.
class ModalReturn : public QObject {
    Q_OBJECT
public:
    explicit ModalReturn(QObject* parent);

    // For the activation of `window` now being handled: true when the focus comes
    // straight from a modal box that belongs to `window`, or went astray to `window` on
    // its way back from one.
    bool ReturnsFromModal(const QWidget* window) const;

private:
    void FocusWindowChanged(QWindow* window);

    QPointer<QWindow> m_current;        // the window the focus last rested on
    QPointer<QWindow> m_currentOwner;   // its owner, when it is a modal box
    QPointer<QWindow> m_previousOwner;  // the same for the window before it
    QPointer<QWindow> m_returning;      // a closed box's owner, until it has the focus again
    QPointer<QWindow> m_astray;         // where the focus went instead on that way back
    QPointer<QWindow> m_redirected;     // the owner then asked to be active again
};

}  // namespace kaz
