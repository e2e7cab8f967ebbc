#pragma once

class QWidget;

namespace kaz {

struct KazState;

// The windows act as one: they hide while an analysis window is minimised, show again
// when it is restored, and close together. The 改善目標 window hides and closes with
// them, and comes back on restore only if it was open.
void HideOtherWindows(KazState& state, const QWidget* self);
void ShowOtherWindows(KazState& state, const QWidget* self);
void CloseOtherWindows(KazState& state, const QWidget* self);
// A window of the group is being closed: true when it may close, after the first such
// close has asked about unsaved work (KazState::closeAllowed) and closed the others.
bool CloseGroup(KazState& state, const QWidget* self);

// A window that becomes active again only because a modal box or dialog of the program
// closed over it is not activated by the user: that return must not recalculate, or text
// typed before the box opened would be taken over without any edit event.
bool ReturnsFromModal(const KazState& state, const QWidget* window);

// Restores a window's height-to-width ratio after a resize, the width leading; only when
// that height would not fit on the screen does the height stay and the width follow.
void KeepAspect(QWidget* window, double aspect);

}  // namespace kaz
