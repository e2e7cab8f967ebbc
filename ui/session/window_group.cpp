/*
 * Coordinates three member windows and an optional companion by filtering the members' events: a
 * minimise or restore of one, while active, hides or shows the rest, and a close of one is either
 * vetoed or spread to all. Watch installs the filter and Release removes it. The two flags carry
 * state from one event to the next.
 */
#include "session/window_group.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace kaz {

WindowGroup::WindowGroup(std::function<bool()> closeAllowed, std::function<bool()> active)
    : m_closeAllowed(std::move(closeAllowed)), m_active(std::move(active))
{}

WindowGroup::~WindowGroup() { Release(); }

void WindowGroup::Watch(const std::array<QWidget*, 3>& members)
{
    m_members = members;
    for (QWidget* w : m_members)
        w->installEventFilter(this);
}

void WindowGroup::Release()
{
    for (QWidget* w : std::exchange(m_members, {}))
        if (w)
            w->removeEventFilter(this);
    m_companion = nullptr;
}

bool WindowGroup::eventFilter(QObject* watched, QEvent* event)
{
    const auto* self = static_cast<const QWidget*>(watched);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // The window's own handling (its proportions, its recalculation) follows.
        if (m_active && m_active()) {
            if (self->isMinimized())
                HideOthers(self);
            else
                ShowOthers(self);
        }
        break;
    case QEvent::Close:
        // Ignoring the event and returning true keeps the window open when the user refuses.
        if (!Close(self)) {
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return false;
}

void WindowGroup::HideOthers(const QWidget* self)
{
    for (QWidget* w : m_members)
        if (w && w != self && w->isVisible())
            w->hide();
    // The flag records that the group, not the user, hid the companion, so a restore brings back
    // only a companion that was open.
    if (m_companion && m_companion->isVisible()) {
        m_companion->hide();
        m_companionHidden = true;
    }
}

void WindowGroup::ShowOthers(const QWidget* self)
{
    for (QWidget* w : m_members)
        if (w && w != self && !w->isVisible())
            w->show();
    if (m_companion && m_companionHidden && !m_companion->isVisible())
        m_companion->show();
    m_companionHidden = false;
}

bool WindowGroup::Close(const QWidget* self)
{
    // Only the first close asks. The nested closes of the other members find m_closing set and go
    // straight on.
    if (!m_closing) {
        if (m_closeAllowed && !m_closeAllowed())
            return false;
        m_closing = true;
    }
    for (QWidget* w : m_members)
        if (w && w != self)
            w->close();  // a window already closing ignores a second close
    // Cleared so that no later restore shows a companion that has just been closed.
    m_companionHidden = false;
    if (m_companion)
        m_companion->close();
    return true;
}

}  // namespace kaz
