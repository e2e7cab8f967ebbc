#pragma once

#include "report/assessment_sheets.h"

class QFont;
class QPainter;
class QPrinter;
class QRectF;

namespace kaz {

// The program as the single-task window's caption names it.
inline constexpr const char* kProgramCaption = "NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96";

// The sheet is laid out in twips-like units: the printable area is mapped onto
// kSheetWidth x kSheetHeight with (0, 0) at (kSheetOrigin, kSheetOrigin) inside it.
inline constexpr double kSheetOrigin = 1133.8583;  // 2 cm
inline constexpr double kSheetWidth = 9637.795;    // 17 cm
static_assert(kSheetWidth - 2 * kSheetOrigin == kSheetContentWidth);
inline constexpr double kSheetHeight = 14513.386;  // 25.6 cm

// Paints the title, attribution and summary heading lines (and the two empty lines after
// them) on the painter's current page; `area` is the printable area in device pixels.
// Returns the sheet y where the next line starts.
double PaintSummaryHeader(QPainter& painter, const QRectF& area, const QFont& font);

// Prints the one-page header sheet on A4 portrait: the title at 12 points, the
// attribution line and the summary heading at 10, in `font`'s face. The page is laid out
// in twips from an origin 2 cm inside the printable area, which is taken as 17 x 25.6 cm.
// Returns false when the printer cannot be started.
bool PrintSummarySheet(QPrinter& printer, const QFont& font);

}  // namespace kaz
