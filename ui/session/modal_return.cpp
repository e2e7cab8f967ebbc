#include "session/modal_return.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kaz {

namespace {

// The window the last box handed the focus back to.
QPointer<QWidget>& LastReturn()
{
    static QPointer<QWidget> window;
    return window;
}

// A hidden box the focus last rested on, and the window it belongs to.
bool IsClosedBox(const QWindow* window, const QWindow* owner)
{
    return window && owner && !window->isVisible();
}

}  // namespace

QWidget* ModalOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* last = LastReturn();
    return last && last->isVisible() ? last : nullptr;
}

int RunModal(QDialog& box)
{
    const QPointer<QWidget> owner =
        box.parentWidget() ? box.parentWidget()->window() : ModalOwner();
    QPointer<QWidget> control = QApplication::focusWidget();
    if (owner && (!control || control->window() != owner))
        control = owner->focusWidget();
    const int result = box.exec();
    // Without a window manager nothing has the focus now; with one, the window it picks
    // need not be the box's.
    if (owner && owner->isVisible() && !owner->isMinimized()) {
        if (control && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::ActiveWindowFocusReason);
        owner->raise();
        owner->activateWindow();
        LastReturn() = owner.data();
    }
    return result;
}

ModalReturn::ModalReturn(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ModalReturn::FocusWindowChanged);
    FocusWindowChanged(QGuiApplication::focusWindow());
}

void ModalReturn::FocusWindowChanged(QWindow* window)
{
    // Moments without any focus (a box gone, nothing chosen yet) are no window of ours:
    // what counts is the window the focus last rested on.
    if (!window)
        return;
    const bool modal = window->modality() != Qt::NonModal;
    QWindow* from = m_currentOwner;  // the owner of the box the focus comes from, if any
    if (!modal && IsClosedBox(m_current, m_currentOwner))
        m_returning = m_currentOwner;  // a box has closed: its owner is to have the focus
    if (m_returning == window) {
        m_returning = nullptr;
        m_astray = nullptr;
    } else if (m_returning && !modal && m_returning->isVisible()) {
        // Once only: the desktop may have its reasons.
        m_astray = window;
        m_redirected = std::exchange(m_returning, nullptr);
        m_redirected->requestActivate();
    } else {
        m_astray = nullptr;
    }
    if (window == m_redirected) {
        from = window;  // its return, by way of another window
        m_redirected = nullptr;
    }
    m_previousOwner = from;
    m_current = window;
    m_currentOwner = modal ? window->transientParent() : nullptr;
}

bool ModalReturn::ReturnsFromModal(const QWidget* window) const
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return false;
    if (handle == m_astray || handle == m_redirected)
        return true;
    // Announced later: the focus comes from a closed box of another window.
    if (m_current != handle && handle->modality() == Qt::NonModal &&
        IsClosedBox(m_current, m_currentOwner) && m_currentOwner->isVisible())
        return true;
    // The activation may be handled before or after the focus change is announced.
    const QWindow* owner = m_current == handle ? m_previousOwner.data() : m_currentOwner.data();
    return owner == handle;
}

}  // namespace kaz
