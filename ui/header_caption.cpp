/*
 * A label whose drawn text turns each run of ASCII or ideographic spaces into a line break while
 * text() keeps the caption unchanged. Painting and height measuring both use ShownText and Flags,
 * so the height a layout asks for matches what is drawn.
 */
#include "header_caption.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace kaz {

HeaderCaption::HeaderCaption(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

QString HeaderCaption::ShownText() const
{
    static const QRegularExpression blanks(QStringLiteral("[ \\x{3000}]+"));
    return text().trimmed().split(blanks, Qt::SkipEmptyParts).join('\n');
}

int HeaderCaption::Flags() const { return int(alignment()) | Qt::TextWordWrap; }

int HeaderCaption::LinesHeight(int width) const
{
    // The box is made very tall so that only the width limits wrapping; the width is at least 1.
    const QRect bound = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                   Flags(), ShownText());
    return bound.height();
}

int HeaderCaption::heightForWidth(int width) const { return LinesHeight(width); }

void HeaderCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Flags(), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

}  // namespace kaz
