#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace kaz {

// Follows the focus between the program's windows, so that a window can tell a real
// activation from a mere return out of its own modal box (message box, file dialog,
// settings or printer dialog) closing over it.
class ModalReturn : public QObject {
    Q_OBJECT
public:
    explicit ModalReturn(QObject* parent);

    // For the activation of `window` now being handled: true when the focus comes
    // straight from a modal box that belongs to `window`.
    bool ReturnsFromModal(const QWidget* window) const;

private:
    void FocusWindowChanged(QWindow* window);

    QPointer<QWindow> m_current;        // the window the focus last rested on
    QPointer<QWindow> m_currentOwner;   // its owner, when it is a modal box
    QPointer<QWindow> m_previousOwner;  // the same for the window before it
};

}  // namespace kaz
