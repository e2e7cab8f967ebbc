#pragma once

#include <QObject>
#include <array>
#include <functional>

class QWidget;

namespace kaz {

// The program's windows act as one: while an analysis window is minimised the others hide,
// they come back when it is restored, and closing any of the three closes them all, once
// unsaved work has been asked about. The 改善目標 window goes with the group (hidden while
// it is minimised, closed with it) but is not one of it: it opens only on request, and
// closing it ends nothing else. The group watches its windows' events, so that no window
// knows another.
class WindowGroup : public QObject {
public:
    // `closeAllowed` is asked at the first close of a member; false keeps every window
    // open. Minimise and restore move the others only while `active` says so (once the
    // run has started).
    WindowGroup(std::function<bool()> closeAllowed, std::function<bool()> active);
    ~WindowGroup() override;
    WindowGroup(const WindowGroup&) = delete;
    WindowGroup& operator=(const WindowGroup&) = delete;

    // The three windows, result window first.
    void Watch(const std::array<QWidget*, 3>& members);
    // The 改善目標 window, once it has been made.
    void SetCompanion(QWidget* companion) { m_companion = companion; }
    // The windows are being taken down: they no longer reach each other.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideOthers(const QWidget* self);
    void ShowOthers(const QWidget* self);
    // False when the user keeps the program open.
    bool Close(const QWidget* self);

    std::function<bool()> m_closeAllowed;
    std::function<bool()> m_active;
    std::array<QWidget*, 3> m_members{};
    QWidget* m_companion = nullptr;
    bool m_companionHidden = false;  // hidden with the group while it was open
    bool m_closing = false;
};

}  // namespace kaz
