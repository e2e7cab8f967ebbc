// The sheets' blocks (report/assessment_sheets.h) laid out as the printed document's blocks.
#include "print/sheet_sections.h"

namespace kaz::print {

namespace {

// Title is one point above the heading size. The return after the switch covers enum values
// outside its cases.
double Points(SheetTextSize size)
{
    switch (size) {
    case SheetTextSize::Title: return kHeadingPoints + 1;
    case SheetTextSize::Heading: return kHeadingPoints;
    case SheetTextSize::Body: return kBodyPoints;
    case SheetTextSize::Small: return kTablePoints;
    }
    return kBodyPoints;
}

Qt::Alignment AlignOf(SheetColumn::Align align)
{
    switch (align) {
    case SheetColumn::Align::Left: return Qt::AlignLeft;
    case SheetColumn::Align::Right: return Qt::AlignRight;
    case SheetColumn::Align::Center: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

std::vector<QString> Cells(const std::vector<std::string>& texts)
{
    std::vector<QString> cells;
    for (const std::string& t : texts)
        cells.push_back(Q(t));
    return cells;
}

// Columns keep their place and width; only the alignment is converted to Qt's.
void AddTable(Document& doc, const SheetBlock& b)
{
    std::vector<Column> cols;
    for (const SheetColumn& c : b.columns)
        cols.push_back({c.left, c.width, AlignOf(c.align)});
    Table table(doc, cols, Cells(b.header));
    for (std::size_t i = 0; i < b.rows.size(); ++i)
        table.Row(Cells(b.rows[i]), i < b.marked.size() && b.marked[i]);
}

void AddChart(Document& doc, const SheetBlock& b)
{
    std::vector<std::pair<double, QString>> axis;
    for (const auto& [x, caption] : b.axis)
        axis.emplace_back(x, Q(caption));
    doc.Add<ChartBlock>(
        b.chart, ChartFrame{b.left, b.width, b.height, b.captionWidth, Cells(b.bands), axis});
}

// Verdict: the band in the verdict's colour (grey when it cannot be judged), the index under it.
void AddVerdict(Document& doc, const Sheet& sheet, const SheetBlock& b)
{
    // Grey stays for any tone other than the three named ones, which covers a verdict that cannot
    // be judged.
    Rgb fill{225, 225, 225};
    if (b.tone == VerdictTone::Green)
        fill = {198, 239, 206};
    else if (b.tone == VerdictTone::Amber)
        fill = {255, 230, 153};
    else if (b.tone == VerdictTone::Red)
        fill = {255, 190, 190};
    doc.Add<Band>(Q(b.text), kHeadingPoints, fill);
    // The index line is printed only when it is non-empty, indented 200 with a 200 hang.
    if (!b.index.empty())
        AddWrapped(doc, sheet, Q(b.index), kBodyPoints, 200, 200);
}

// Two caption-value pairs a row, or one pair across the width; the last row has room to sign.
void AddDetails(Document& doc, const SheetBlock& b)
{
    const double caption = 1500;
    // The two value columns share what is left after two 1500 captions: with a content width of
    // 7750 each value is 2375, and the columns start at 0, 1500, 3875 and 5375.
    const double value = (kContentWidth - 2 * caption) / 2;
    const std::vector<Column> four{
        {0, caption}, {caption, value}, {caption + value, caption}, {2 * caption + value, value}};
    const std::vector<Column> two{{0, caption}, {caption, kContentWidth - caption}};
    for (std::size_t i = 0; i < b.rows.size(); ++i) {
        const bool last = i + 1 == b.rows.size();
        // A row of exactly two cells spans the width, and any other count uses the four columns.
        // The last row gets a minimum height of 700 as room to sign; all the rows before it keep
        // with the next, so the block moves to a new page as one.
        doc.Add<FormRow>(b.rows[i].size() == 2 ? two : four, Cells(b.rows[i]), kBodyPoints,
                         last ? 700 : 0)
            .keepWithNext = !last;
    }
}

}  // namespace

void AddSheetBlocks(Document& doc, const Sheet& sheet, const std::vector<SheetBlock>& blocks)
{
    for (const SheetBlock& b : blocks) {
        // The size is taken before the block is added, so the page break lands on the block's
        // first added element. A block that adds nothing, such as details with no rows, loses its
        // page break.
        const std::size_t first = doc.Size();
        switch (b.kind) {
        case SheetBlock::Kind::Line: doc.Add<TextLine>(Q(b.text), Points(b.size)); break;
        case SheetBlock::Kind::Wrapped:
            AddWrapped(doc, sheet, Q(b.text), Points(b.size), b.indent, b.hang);
            break;
        case SheetBlock::Kind::Heading: AddHeading(doc, Q(b.text)); break;
        case SheetBlock::Kind::Verdict: AddVerdict(doc, sheet, b); break;
        case SheetBlock::Kind::Details: AddDetails(doc, b); break;
        case SheetBlock::Kind::Table: AddTable(doc, b); break;
        case SheetBlock::Kind::Chart: AddChart(doc, b); break;
        case SheetBlock::Kind::Space: doc.Add<Spacer>(b.height); break;
        }
        if (b.newPage && doc.Size() > first)
            doc.At(first).newPage = true;
    }
}

}  // namespace kaz::print
