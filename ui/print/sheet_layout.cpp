#include "print/sheet_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "widgets/chart_painter.h"
#include "widgets/view_helpers.h"

namespace kaz::print {

namespace {

constexpr double kRowPadding = 50;   // above and below the text of a table row
constexpr double kCellPadding = 30;  // left and right of the text of a cell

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

namespace {

// Characters a line never starts with: closing punctuation and brackets, small kana and the
// long vowel mark, which belong to what stands before them.
bool NeverStartsALine(QChar c)
{
    return QStringView(
               u"。、，．・：；？！）」』】〕］｝〉》ゝゞーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
               u").,:;!?]}%")
        .contains(c);
}

// Characters a line never ends with: opening brackets.
bool NeverEndsALine(QChar c) { return QStringView(u"（「『【〔［｛〈《([{").contains(c); }

// Letters, digits and the signs between them (Latin, Greek, ASCII punctuation): a run of
// them is one word or number. Japanese characters and symbols stand each on its own.
bool InWord(QChar c) { return !c.isSpace() && c.unicode() < 0x2000; }

// Whether a line may end between text[i - 1] and text[i].
bool MayBreakBefore(const QString& text, qsizetype i)
{
    const QChar before = text.at(i - 1), at = text.at(i);
    if (at.isLowSurrogate() || at.isSpace() || NeverStartsALine(at) || NeverEndsALine(before))
        return false;
    if (before.isSpace())
        return true;
    return !(InWord(before) && InWord(at));
}

// The text without the blanks at its end.
QStringView Trimmed(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

}  // namespace

QStringList Sheet::Wrapped(const QFont& font, const QString& text, double width,
                           double laterWidth) const
{
    const QFontMetricsF metrics(font, &m_device);
    const auto fits = [&](qsizetype from, qsizetype to, double w) {
        return metrics.horizontalAdvance(
                   Trimmed(QStringView(text).mid(from, to - from)).toString()) /
                   m_sx <=
               w;
    };
    QStringList out;
    qsizetype from = 0;
    const qsizetype n = text.size();
    do {
        const double w = out.isEmpty() ? width : laterWidth;
        // The last place a line may end that still fits.
        qsizetype end = -1;
        for (qsizetype i = from + 1; i <= n; ++i) {
            if (i < n && !MayBreakBefore(text, i))
                continue;
            if (!fits(from, i, w))
                break;
            end = i;
        }
        if (end < 0) {
            // A word wider than the line: broken between characters, at least one a line.
            end = from + 1;
            while (end < n && fits(from, end + 1, w))
                ++end;
            if (end < n && text.at(end).isLowSurrogate())
                end = end - 1 > from ? end - 1 : end + 1;
        }
        out << Trimmed(QStringView(text).mid(from, end - from)).toString();
        from = end;
    } while (from < n);
    return out;
}

double Sheet::WidestUnbroken(const QFont& font, const QString& text) const
{
    double widest = 0;
    qsizetype from = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i < text.size() && !MayBreakBefore(text, i))
            continue;
        widest = std::max(
            widest, TextWidth(font, Trimmed(QStringView(text).mid(from, i - from)).toString()));
        from = i;
    }
    return widest;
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

namespace {

// A cell's text as it is set: in the row's font, or smaller where a word or number would not
// fit the cell otherwise, and broken into lines. The first baseline is the row's, so that a
// smaller number stands on the line of its neighbours.
struct CellText {
    QFont font;
    QStringList lines;
    double height = 0;  // from the row's text top to the last line's foot
};

CellText SetCell(const Sheet& sheet, double points, const QString& text, double width)
{
    const double room = width - 2 * kCellPadding;
    CellText cell{sheet.Font(points), {}, 0};
    const double widest = sheet.WidestUnbroken(cell.font, text);
    if (widest > room && room > 0) {
        // Down to half the size, in quarter points; a word wider still is broken after all.
        const double least = points / 2;
        double p = std::max(least, std::floor(points * room / widest * 4) / 4);
        cell.font = sheet.Font(p);
        while (p > least && sheet.WidestUnbroken(cell.font, text) > room)
            cell.font = sheet.Font(p = std::max(least, p - 0.25));
    }
    cell.lines = sheet.Wrapped(cell.font, text, room);
    const QFont row = sheet.Font(points);
    cell.height = sheet.Ascent(row) - sheet.Ascent(cell.font) +
                  static_cast<double>(cell.lines.size()) * sheet.LineHeight(cell.font);
    return cell;
}

// The height of a row's cells: the tallest one, at least one line of the row's font.
double CellsHeight(const Sheet& sheet, double points, const std::vector<Column>& columns,
                   const std::vector<QString>& cells)
{
    double h = sheet.LineHeight(sheet.Font(points));
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
        h = std::max(h, SetCell(sheet, points, cells[i], columns[i].width).height);
    return h;
}

void PaintCell(QPainter& painter, const Sheet& sheet, double points, const Column& c,
               const QString& text, double y)
{
    const CellText cell = SetCell(sheet, points, text, c.width);
    painter.setFont(cell.font);
    double baseline = y + kRowPadding + sheet.Ascent(sheet.Font(points));
    for (const QString& line : cell.lines) {
        double x = c.x + kCellPadding;
        if (c.align & Qt::AlignRight)
            x = c.x + c.width - kCellPadding - sheet.TextWidth(cell.font, line);
        else if (c.align & Qt::AlignHCenter)
            x = c.x + (c.width - sheet.TextWidth(cell.font, line)) / 2;
        painter.drawText(sheet.At(x, baseline), line);
        baseline += sheet.LineHeight(cell.font);
    }
}

}  // namespace

double TableRow::Height(const Sheet& sheet) const
{
    return CellsHeight(sheet, m_points, m_columns, m_cells) + 2 * kRowPadding;
}

void TableRow::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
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
    for (std::size_t i = 0; i < m_columns.size() && i < m_cells.size(); ++i)
        PaintCell(painter, sheet, m_points, m_columns[i], m_cells[i], y);
}

double FormRow::Height(const Sheet& sheet) const
{
    return std::max(m_minHeight,
                    CellsHeight(sheet, m_points, m_columns, m_cells) + 2 * kRowPadding);
}

void FormRow::Paint(QPainter& painter, const Sheet& sheet, double y) const
{
    const double h = Height(sheet);
    painter.setPen(QPen(Qt::black, 0));
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        const QRectF cell = sheet.Rect(c.x, y, c.width, h);
        if (i % 2 == 0)
            painter.fillRect(cell, QColor(235, 235, 235));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        if (i < m_cells.size())
            PaintCell(painter, sheet, m_points, {c.x, c.width, Qt::AlignLeft}, m_cells[i], y);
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

    // The chart as the windows draw it, inside its frame; one screen pixel is 1/96 inch.
    const QRectF frame = sheet.Rect(f.x, top, f.width, f.height);
    PaintChart(painter, frame.toRect(), m_model, painter.device()->logicalDpiY() / 96.0);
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
    const QStringList lines = sheet.Wrapped(sheet.Font(points), text, kContentWidth - indent,
                                            kContentWidth - indent - hang);
    for (qsizetype i = 0; i < lines.size(); ++i)
        doc.Add<TextLine>(lines[i], points, i == 0 ? indent : indent + hang);
}

}  // namespace kaz::print
