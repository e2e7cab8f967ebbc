#include "session/modal_return.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kaz {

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
    m_previousOwner = m_currentOwner;
    m_current = window;
    m_currentOwner = window->modality() != Qt::NonModal ? window->transientParent() : nullptr;
}

bool ModalReturn::ReturnsFromModal(const QWidget* window) const
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return false;
    // The activation may be handled before or after the focus change is announced.
    const QWindow* owner = m_current == handle ? m_previousOwner.data() : m_currentOwner.data();
    return owner == handle;
}

}  // namespace kaz
