/*
 * A label that breaks its caption at each run of blanks, wraps each part to the width with
 * QTextLayout, and paints the lines itself rather than through QLabel. Heights come from the same
 * layout. FreezeLines fixes the lines at the current width, after which painting only shrinks the
 * font to fit the box.
 */
#include "widgets/header_caption.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace kaz {

HeaderCaption::HeaderCaption(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

QString HeaderCaption::ShownText() const
{
    // Split without a regular expression, which would load and compile PCRE at start-up.
    QString words = text().trimmed();
    words.replace(QChar(0x3000), u' ');
    return words.split(u' ', Qt::SkipEmptyParts).join('\n');
}

QStringList HeaderCaption::LaidOutLines(int width) const
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& part : ShownText().split('\n')) {
        QTextLayout layout(part, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each wrapped line is cut from the part by the layout's offsets and then trimmed, so
            // a wrap at a space leaves no trailing blank.
            lines << part.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

int HeaderCaption::LinesHeight(int width) const
{
    return int(LaidOutLines(width).size()) * fontMetrics().lineSpacing();
}

int HeaderCaption::heightForWidth(int width) const { return LinesHeight(width); }

void HeaderCaption::FreezeLines() { m_lines = LaidOutLines(width()); }

QStringList HeaderCaption::Lines() const
{
    return m_lines.isEmpty() ? LaidOutLines(width()) : m_lines;
}

QFont HeaderCaption::PaintFont() const
{
    const QStringList lines = Lines();
    QFont f = font();
    // At most 20 shrinks of 5% each are tried, so the font never falls below about 36% of its size
    // (0.95^20 ≈ 0.358), even if the lines still do not fit.
    for (int step = 0; step < 20; ++step) {
        const QFontMetricsF fm(f);
        bool fits = lines.size() * fm.lineSpacing() <= height() + 0.5;
        for (const QString& line : lines)
            fits = fits && fm.horizontalAdvance(line) <= width() + 0.5;
        if (fits)
            break;
        f.setPointSizeF(f.pointSizeF() * 0.95);
    }
    return f;
}

void HeaderCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont f = PaintFont();
    const QFontMetricsF fm(f);
    painter.setFont(f);
    painter.setPen(palette().color(foregroundRole()));
    double baseline = fm.ascent();
    for (const QString& line : Lines()) {
        painter.drawText(QPointF(0, baseline), line);
        baseline += fm.lineSpacing();
    }
}

}  // namespace kaz
