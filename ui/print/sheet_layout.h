#pragma once

// The printed sheet as a flow of blocks (text lines, table rows, charts) that a layout pass
// places on pages before anything is painted, so the page count is known for the footer and
// no block is ever split between two pages.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "print/print_summary.h"
#include "report/display_model.h"

class QPaintDevice;
class QPainter;

namespace kaz::print {

// Lines and tables stay within this width; the space below kContentBottom holds the footer.
inline constexpr double kContentWidth = kSheetWidth - 2 * kSheetOrigin;
inline constexpr double kContentBottom = kSheetHeight - 2 * kSheetOrigin;

// Maps sheet units onto the printable area of one device and measures text there.
class Sheet {
public:
    // `area` is the printable area in device pixels.
    Sheet(const QPaintDevice& device, const QRectF& area, QString family);

    const QRectF& Area() const { return m_area; }
    QPointF At(double x, double y) const;
    QRectF Rect(double x, double y, double w, double h) const;
    QFont Font(double points) const;
    const QFont& BaseFont() const { return m_base; }
    double LineHeight(const QFont& font) const;
    double Ascent(const QFont& font) const;
    double TextWidth(const QFont& font, const QString& text) const;
    // The text cut to `width` sheet units with an ellipsis.
    QString Elided(const QFont& font, const QString& text, double width) const;
    // The text broken into lines no wider than `width` sheet units, the lines after the
    // first no wider than `laterWidth`. Lines end only where a line may end: between two
    // Japanese characters or after a blank, never inside a word or number, never before
    // closing punctuation or after an opening bracket. Only a word wider than a whole line
    // is broken, between characters. Blanks at a break end the line and are dropped.
    QStringList Wrapped(const QFont& font, const QString& text, double width,
                        double laterWidth) const;
    QStringList Wrapped(const QFont& font, const QString& text, double width) const
    {
        return Wrapped(font, text, width, width);
    }
    // The width of the text's widest piece that no line may break (a word, a number).
    double WidestUnbroken(const QFont& font, const QString& text) const;

private:
    const QPaintDevice& m_device;
    QRectF m_area;
    double m_sx, m_sy, m_left, m_top;
    QFont m_base;
};

class Block {
public:
    virtual ~Block() = default;
    virtual double Height(const Sheet& sheet) const = 0;
    virtual void Paint(QPainter& painter, const Sheet& sheet, double y) const = 0;

    bool newPage = false;       // starts on a page of its own
    bool keepWithNext = false;  // goes to the next page together with the block after it
};

class TextLine : public Block {
public:
    TextLine(QString text, double points, double indent = 0)
        : m_text(std::move(text)), m_points(points), m_indent(indent)
    {}
    double Height(const Sheet& sheet) const override;
    void Paint(QPainter& painter, const Sheet& sheet, double y) const override;

private:
    QString m_text;
    double m_points, m_indent;
};

class Spacer : public Block {
public:
    explicit Spacer(double height) : m_height(height) {}
    double Height(const Sheet&) const override { return m_height; }
    void Paint(QPainter&, const Sheet&, double) const override {}

private:
    double m_height;
};

struct Column {
    double x, width;
    Qt::Alignment align = Qt::AlignLeft;
};

// One row of a table; a header row is drawn on grey with a rule above it. A cell wider than
// its column wraps inside it, and the row grows to hold its tallest cell; a word or number
// wider than its cell is set smaller rather than broken.
class TableRow : public Block {
public:
    enum class Kind { Header, Body, Marked };
    TableRow(std::vector<Column> columns, std::vector<QString> cells, double points, Kind kind)
        : m_columns(std::move(columns)), m_cells(std::move(cells)), m_points(points), m_kind(kind)
    {}
    double Height(const Sheet& sheet) const override;
    void Paint(QPainter& painter, const Sheet& sheet, double y) const override;

    // The header row painted again above this row when it starts a page.
    const TableRow* header = nullptr;

private:
    std::vector<Column> m_columns;
    std::vector<QString> m_cells;
    double m_points;
    Kind m_kind;
};

// One row of a form: caption cells (even places, on grey) and value cells (odd places)
// framed by rules, at least `minHeight` high; values wrap inside their cells.
class FormRow : public Block {
public:
    FormRow(std::vector<Column> columns, std::vector<QString> cells, double points,
            double minHeight = 0)
        : m_columns(std::move(columns)), m_cells(std::move(cells)), m_points(points),
          m_minHeight(minHeight)
    {}
    double Height(const Sheet& sheet) const override;
    void Paint(QPainter& painter, const Sheet& sheet, double y) const override;

private:
    std::vector<Column> m_columns;
    std::vector<QString> m_cells;
    double m_points, m_minHeight;
};

// A band across the content width filled in one colour, with a text in bold.
class Band : public Block {
public:
    Band(QString text, double points, Rgb fill)
        : m_text(std::move(text)), m_points(points), m_fill(fill)
    {}
    double Height(const Sheet& sheet) const override;
    void Paint(QPainter& painter, const Sheet& sheet, double y) const override;

private:
    QString m_text;
    double m_points;
    Rgb m_fill;
};

// A bar chart of report/'s model in a frame, with captions left of its bands and axis values
// above it.
struct ChartFrame {
    double x = 0, width = 0, height = 0;
    double captionWidth = 0;                       // room for band captions, left of x
    std::vector<QString> bands;                    // one caption per band, top to bottom
    std::vector<std::pair<double, QString>> axis;  // model x, caption
};

class ChartBlock : public Block {
public:
    ChartBlock(ChartModel model, ChartFrame frame)
        : m_model(std::move(model)), m_frame(std::move(frame))
    {}
    double Height(const Sheet& sheet) const override;
    void Paint(QPainter& painter, const Sheet& sheet, double y) const override;

private:
    ChartModel m_model;
    ChartFrame m_frame;
};

class Document {
public:
    template <class B, class... Args>
    B& Add(Args&&... args)
    {
        auto block = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *block;
        m_blocks.push_back(std::move(block));
        return ref;
    }
    std::size_t Size() const { return m_blocks.size(); }
    Block& Last() { return *m_blocks.back(); }

    // Places every block below `top` on the first page and below `laterTop` on the pages
    // after it, down to kContentBottom; returns the page count.
    int Layout(const Sheet& sheet, double top, double laterTop);
    int Layout(const Sheet& sheet, double top) { return Layout(sheet, top, top); }
    int PageOf(std::size_t block) const { return m_page[block]; }
    double TopOf(std::size_t block) const { return m_y[block]; }
    const Block& At(std::size_t block) const { return *m_blocks[block]; }
    Block& At(std::size_t block) { return *m_blocks[block]; }
    void PaintPage(QPainter& painter, const Sheet& sheet, int page) const;

private:
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<int> m_page;
    std::vector<double> m_y;
    std::vector<const TableRow*> m_repeat;  // header painted above the block on its page
};

// Adds `text` as lines that fit the content width; continuation lines are indented by `hang`.
void AddWrapped(Document& doc, const Sheet& sheet, const QString& text, double points,
                double indent = 0, double hang = 0);

}  // namespace kaz::print
