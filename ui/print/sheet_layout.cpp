#include "print/sheet_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "widgets/view_helpers.h"

namespace kaz::print {

namespace {

constexpr double kRowPadding = 50;  // above and below the text of a table row

QColor ToColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

Sheet::Sheet(const QPaintDevice& device, const QRectF& area, QString family)
    : m_device(device), m_area(area), m_sx(area.width() / kSheetWidth),
      m_sy(area.height() / kSheetHeight), m_left(area.left() + kSheetOrigin * m_sx),
      m_top(area.top() + kSheetOrigin * m_sy), m_base(std::move(family))
{
    m_base.setHintingPreference(kTextHinting);
}

QPointF Sheet::At(double x, double y) const { return {m_left + x * m_sx, m_top + y * m_sy}; }

QRectF Sheet::Rect(double x, double y, double w, double h) const
{
    return {At(x, y), QSizeF(w * m_sx, h * m_sy)};
}

QFont Sheet::Font(double points) const
{
    QFont f = m_base;
    f.setPointSizeF(points);
    return f;
}

double Sheet::LineHeight(const QFont& font) const
{
    return QFontMetricsF(font, &m_device).lineSpacing() / m_sy;
}

double Sheet::Ascent(const QFont& font) const
{
    return QFontMetricsF(font, &m_device).ascent() / m_sy;
}

double Sheet::TextWidth(const QFont& font, const QString& text) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text) / m_sx;
}

QString Sheet::Elided(const QFont& font, const QString& text, double width) const
{
    return QFontMetricsF(font, &m_device).elidedText(text, Qt::ElideRight, width * m_sx);
}

QStringList Sheet::Wrapped(const QFont& font, const QString& text, double width) const
{
    QStringList out;
    QString rest = text;
    do {
        // Longest head of the rest that fits; at least one character per line.
        int fit = static_cast<int>(rest.size());
        while (fit > 1 && TextWidth(font, rest.left(fit)) > width)
            --fit;
        if (fit > 1 && fit < rest.size() && rest.at(fit - 1).isHighSurrogate())
            --fit;
        // Closing punctuation never starts a line: take the last character along with it.
        while (fit > 1 && fit < rest.size() &&
               QStringLiteral("。、，．）」』】").contains(rest.at(fit)))
            --fit;
        out << rest.left(fit);
        rest = rest.mid(fit);
    } while (!rest.isEmpty());
    return out;
}

double TextLine::Height(const Sheet& sheet) const { return sheet.LineHeight(sheet.Font(m_points)); }

void TextLine::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    if (m_text.isEmpty())
        return;
    const QFont font = sheet.Font(m_points);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(sheet.At(m_indent, y + sheet.Ascent(font)), m_text);
}

double TableRow::Height(const Sheet& sheet) const
{
    const QFont font = sheet.Font(m_points);
    qsizetype lines = 1;
    for (std::size_t i = 0; i < m_columns.size() && i < m_cells.size(); ++i)
        lines = std::max(lines, sheet.Wrapped(font, m_cells[i], m_columns[i].width - 60).size());
    return static_cast<double>(lines) * sheet.LineHeight(font) + 2 * kRowPadding;
}

void TableRow::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    const QFont font = sheet.Font(m_points);
    const double h = Height(sheet);
    const double left = m_columns.front().x;
    const double right = m_columns.back().x + m_columns.back().width;
    if (m_kind != Kind::Body)
        painter.fillRect(sheet.Rect(left, y, right - left, h),
                         m_kind == Kind::Header ? QColor(225, 225, 225) : QColor(200, 220, 255));
    painter.setPen(QPen(Qt::black, 0));
    if (m_kind == Kind::Header)
        painter.drawLine(sheet.At(left, y), sheet.At(right, y));
    painter.drawLine(sheet.At(left, y + h), sheet.At(right, y + h));
    painter.setFont(font);
    const double lineHeight = sheet.LineHeight(font);
    for (std::size_t i = 0; i < m_columns.size() && i < m_cells.size(); ++i) {
        const Column& c = m_columns[i];
        double baseline = y + kRowPadding + sheet.Ascent(font);
        for (const QString& text : sheet.Wrapped(font, m_cells[i], c.width - 60)) {
            double x = c.x + 30;
            if (c.align & Qt::AlignRight)
                x = c.x + c.width - 30 - sheet.TextWidth(font, text);
            else if (c.align & Qt::AlignHCenter)
                x = c.x + (c.width - sheet.TextWidth(font, text)) / 2;
            painter.drawText(sheet.At(x, baseline), text);
            baseline += lineHeight;
        }
    }
}

double FormRow::Height(const Sheet& sheet) const
{
    const QFont font = sheet.Font(m_points);
    qsizetype lines = 1;
    for (std::size_t i = 0; i < m_columns.size() && i < m_cells.size(); ++i)
        lines = std::max(lines, sheet.Wrapped(font, m_cells[i], m_columns[i].width - 60).size());
    return std::max(m_minHeight,
                    static_cast<double>(lines) * sheet.LineHeight(font) + 2 * kRowPadding);
}

void FormRow::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    const QFont font = sheet.Font(m_points);
    const double h = Height(sheet);
    painter.setPen(QPen(Qt::black, 0));
    painter.setFont(font);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        const QRectF cell = sheet.Rect(c.x, y, c.width, h);
        if (i % 2 == 0)
            painter.fillRect(cell, QColor(235, 235, 235));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        if (i >= m_cells.size())
            continue;
        double baseline = y + kRowPadding + sheet.Ascent(font);
        for (const QString& text : sheet.Wrapped(font, m_cells[i], c.width - 60)) {
            painter.drawText(sheet.At(c.x + 30, baseline), text);
            baseline += sheet.LineHeight(font);
        }
    }
}

double Band::Height(const Sheet& sheet) const
{
    QFont font = sheet.Font(m_points);
    font.setBold(true);
    return sheet.LineHeight(font) + 2 * kRowPadding;
}

void Band::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    QFont font = sheet.Font(m_points);
    font.setBold(true);
    painter.fillRect(sheet.Rect(0, y, kContentWidth, Height(sheet)), ToColor(m_fill));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(sheet.At(120, y + kRowPadding + sheet.Ascent(font)), m_text);
}

double ChartBlock::Height(const Sheet& sheet) const
{
    return m_frame.height + sheet.LineHeight(sheet.Font(7)) + 80;
}

void ChartBlock::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    const QFont small = sheet.Font(7);
    const double top = y + sheet.LineHeight(small);
    const ChartFrame& f = m_frame;
    const auto mx = [&](double v) { return f.x + v / m_model.scaleWidth * f.width; };
    const auto my = [&](double v) { return top + v / m_model.scaleHeight * f.height; };

    painter.setFont(small);
    painter.setPen(Qt::black);
    for (const auto& [value, caption] : f.axis)
        painter.drawText(
            sheet.At(mx(value) - sheet.TextWidth(small, caption) / 2, y + sheet.Ascent(small)),
            caption);
    const double band = f.height / std::max<std::size_t>(f.bands.size(), 1);
    for (std::size_t i = 0; i < f.bands.size(); ++i) {
        const double centre = top + band * (static_cast<double>(i) + 0.5);
        painter.drawText(sheet.At(f.x - f.captionWidth,
                                  centre - sheet.LineHeight(small) / 2 + sheet.Ascent(small)),
                         f.bands[i]);
    }

    const QRectF frame = sheet.Rect(f.x, top, f.width, f.height);
    painter.save();
    painter.setClipRect(frame);
    painter.setPen(QPen(Qt::black, 0));
    for (const ChartLine& l : m_model.grid)
        painter.drawLine(sheet.At(mx(l.x0), my(l.y0)), sheet.At(mx(l.x1), my(l.y1)));
    for (const ChartBar& b : m_model.bars) {
        const QRectF r(sheet.At(mx(0), my(b.top)), sheet.At(mx(b.right), my(b.bottom)));
        painter.fillRect(r, ToColor(b.fill));
        painter.drawRect(r);
    }
    painter.restore();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

int Document::Layout(const Sheet& sheet, double firstTop, double laterTop)
{
    const std::size_t n = m_blocks.size();
    m_page.assign(n, 1);
    m_y.assign(n, firstTop);
    m_repeat.assign(n, nullptr);
    int page = 1;
    double top = firstTop;
    double y = top;
    for (std::size_t i = 0; i < n; ++i) {
        const Block& b = *m_blocks[i];
        if (b.newPage && y > top) {
            ++page;
            y = top = laterTop;
        }
        // A block that keeps with its followers moves when the chain would not fit.
        double need = b.Height(sheet);
        for (std::size_t j = i; j + 1 < n && m_blocks[j]->keepWithNext; ++j)
            need += m_blocks[j + 1]->Height(sheet);
        if (y + need > kContentBottom && y > top &&
            (y + b.Height(sheet) > kContentBottom || b.keepWithNext)) {
            ++page;
            y = top = laterTop;
        }
        // A table continued on a new page repeats its header row.
        const auto* row = dynamic_cast<const TableRow*>(&b);
        if (y == top && row && row->header) {
            m_repeat[i] = row->header;
            y += row->header->Height(sheet);
        }
        m_page[i] = page;
        m_y[i] = y;
        y += b.Height(sheet);
    }
    return page;
}

void Document::PaintPage(QPainter& painter, const Sheet& sheet, int page) const
{
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        if (m_page[i] == page) {
            if (m_repeat[i])
                m_repeat[i]->Paint(painter, sheet, m_y[i] - m_repeat[i]->Height(sheet));
            m_blocks[i]->Paint(painter, sheet, m_y[i]);
        }
}

void AddWrapped(Document& doc, const Sheet& sheet, const QString& text, double points,
                double indent, double hang)
{
    const QFont font = sheet.Font(points);
    const QStringList first = sheet.Wrapped(font, text, kContentWidth - indent);
    doc.Add<TextLine>(first.front(), points, indent);
    if (first.size() > 1) {
        // The rest wraps again at the narrower width of the hanging lines.
        const QString rest = text.mid(first.front().size());
        for (const QString& line : sheet.Wrapped(font, rest, kContentWidth - indent - hang))
            doc.Add<TextLine>(line, points, indent + hang);
    }
}

}  // namespace kaz::print
