#pragma once

class QWidget;

namespace kaz {

struct KazState;

// The windows act as one: they hide while an analysis window is minimised, show again
// when it is restored, and close together.
void HideOtherWindows(const KazState& state, const QWidget* self);
void ShowOtherWindows(const KazState& state, const QWidget* self);
void CloseOtherWindows(const KazState& state, const QWidget* self);

// Restores a window's height-to-width ratio after a resize, the width leading; only when
// that height would not fit on the screen does the height stay and the width follow.
void KeepAspect(QWidget* window, double aspect);

}  // namespace kaz
