#include "print/print_summary.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace kaz {

namespace {

constexpr double kOrigin = kSheetOrigin;
constexpr double kWidth = kSheetWidth;
constexpr double kHeight = kSheetHeight;

// Writes lines the way a printer object does: each line starts at the current position
// and moves it to the start of the next line.
class SheetWriter {
public:
    SheetWriter(QPainter& painter, QRectF area)
        : m_painter(painter), m_sx(area.width() / kWidth), m_sy(area.height() / kHeight),
          m_left(area.left() + kOrigin * m_sx), m_top(area.top() + kOrigin * m_sy)
    {}

    void SetFont(const QFont& font, double points)
    {
        QFont f = font;
        f.setPointSizeF(points);
        m_painter.setFont(f);
    }
    void MoveTo(double xTwips, double yTwips)
    {
        m_x = xTwips;
        m_y = yTwips;
    }
    double Y() const { return m_y; }
    void Print(const QString& text)
    {
        const QFontMetricsF fm(m_painter.font(), m_painter.device());
        const QPointF at(m_left + m_x * m_sx, m_top + m_y * m_sy + fm.ascent());
        if (!text.isEmpty())
            m_painter.drawText(at, text);
        m_x = 0;
        m_y += fm.lineSpacing() / m_sy;
    }

private:
    QPainter& m_painter;
    double m_sx, m_sy, m_left, m_top;
    double m_x = 0, m_y = 0;
};

}  // namespace

double PaintSummaryHeader(QPainter& painter, const QRectF& area, const QFont& font)
{
    SheetWriter w(painter, area);
    w.SetFont(font, 12);
    w.MoveTo(0, 0);
    w.Print(QString::fromUtf8(kPrintTitle));
    w.SetFont(font, 10);
    w.MoveTo(1000, w.Y() + 100);
    w.Print(QString::fromUtf8(kPrintAttribution));
    w.MoveTo(0, w.Y() + 400);
    w.SetFont(font, 10);
    w.Print(QString::fromUtf8(kPrintSummaryHeading));
    w.Print({});
    w.Print({});
    return w.Y();
}

bool PrintSummarySheet(QPrinter& printer, const QFont& font)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Roughly a printer's unprintable rim; a PDF has none of its own.
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the top left of the printable area.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    PaintSummaryHeader(painter, QRectF(0, 0, paint.width(), paint.height()), font);
    return painter.end();
}

}  // namespace kaz
