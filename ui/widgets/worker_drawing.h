#pragma once

class QPainter;
class QColor;

namespace kaz {

// The side view of a worker lifting a load from a lower to a higher step, with the
// dimension lines of H1, H2, V1, V2 and the twist arc. Drawn in twips of frmMain's
// design client area; the caller scales the painter to the window's present size.
// `background` is the window's colour, used to cut the twist oval down to an arc.
void PaintWorkerDrawing(QPainter& painter, const QColor& background);

}  // namespace kaz
