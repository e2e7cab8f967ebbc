/*
 * Builds the printed sheets as a print::Document of blocks, lays them out into pages, then paints
 * them page by page. AddHeading and Table add blocks marked keepWithNext, so a heading stays with
 * what follows it and a table's header stays with its first row. PrintAssessment checks the task,
 * sets up the A4 device, and adds a comparison, one task, or the summary followed by every task in
 * use, then the glossary. It paints the first page's header lines to learn where the flow starts,
 * and measures the running head by calling RunningHead with no painter. From the layout it fills
 * the outline, then paints each page with its running head (after the first page) and its footer.
 */
#include "print/assessment_document.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/task_report.h"
#include "text/field_parse.h"

namespace kaz {

namespace print {

void AddHeading(Document& doc, const QString& text)
{
    doc.Add<TextLine>(text, kHeadingPoints).keepWithNext = true;
}

Table::Table(Document& doc, std::vector<Column> columns, std::vector<QString> header)
    : m_doc(doc), m_columns(std::move(columns))
{
    auto& row =
        doc.Add<TableRow>(m_columns, std::move(header), kTablePoints, TableRow::Kind::Header);
    row.keepWithNext = true;
    m_header = &row;
}

void Table::Row(std::vector<QString> cells, bool marked)
{
    auto& row = m_doc.Add<TableRow>(m_columns, std::move(cells), kTablePoints,
                                    marked ? TableRow::Kind::Marked : TableRow::Kind::Body);
    // Each body row points back to its table's header row.
    row.header = m_header;
    m_rows.push_back(&row);
}

// Keeps the first row with the second and the next-to-last row with the last, so neither the first
// nor the last row stands alone on a page. With 5 rows, rows 0 and 3 are marked; with 2 rows, row
// 0 is marked twice.
Table::~Table()
{
    // The rows follow each other in the document, so keeping a row with the next one keeps
    // it with the table's next row.
    if (m_rows.size() >= 2) {
        m_rows.front()->keepWithNext = true;
        m_rows[m_rows.size() - 2]->keepWithNext = true;
    }
}

namespace {

// Later pages: the program, the job comment and the page over a rule; returns the sheet y
// below it. Painted only with a painter.
double RunningHead(QPainter* painter, const Sheet& sheet, const PrintJob& job, int page, int pages)
{
    const QFont font = sheet.Font(8);
    const double y = 0;
    // The head spans its line height plus 60; the rule is drawn 30 above that bottom, and the flow
    // starts 200 below it.
    const double bottom = y + sheet.LineHeight(font) + 60;
    if (painter) {
        painter->setFont(font);
        painter->setPen(Qt::black);
        const QString number = QStringLiteral("%1 / %2").arg(page).arg(pages);
        const double numberWidth = sheet.TextWidth(font, number);
        const std::string comment = TrimBlanks(job.engine.table.comment);
        const QString left = Q(kProgramCaption) + (comment.empty() ? QString() : Q("　" + comment));
        const double baseline = y + sheet.Ascent(font);
        painter->drawText(sheet.At(0, baseline),
                          sheet.Elided(font, left, kContentWidth - numberWidth - 300));
        painter->drawText(sheet.At(kContentWidth - numberWidth, baseline), number);
        painter->setPen(QPen(Qt::black, 0));
        painter->drawLine(sheet.At(0, bottom - 30), sheet.At(kContentWidth, bottom - 30));
    }
    return bottom + 200;
}

void PaintFooter(QPainter& painter, const Sheet& sheet, const PrintJob& job, int page, int pages)
{
    const QFont font = sheet.Font(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The footer's baseline lies 300 below the content's bottom.
    const double y = kContentBottom + 300 + sheet.Ascent(font);
    const QString number = QStringLiteral("%1 / %2").arg(page).arg(pages);
    painter.drawText(sheet.At(kContentWidth - sheet.TextWidth(font, number), y), number);
    if (!job.fileName.empty())
        painter.drawText(sheet.At(0, y), sheet.Elided(font, Q(job.fileName), kContentWidth - 1500));
}

}  // namespace

}  // namespace print

bool PrintAssessment(QPagedPaintDevice& device, const PrintJob& job, PrintOutline* outline)
{
    using namespace print;
    // Task 0 means the whole job. A task number must not exceed the table's task count or
    // kSlotCount.
    if (job.task < 0 || job.task > job.engine.table.taskCount || job.task > kSlotCount)
        return false;
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    // The same rim as the header sheet, so the header lines stand where they stand there.
    device.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRectF area(0, 0, paint.width(), paint.height());
    const Sheet sheet(device, area, QString::fromUtf8(kPrintFontFamily));

    Document doc;
    PrintOutline out;
    std::vector<std::pair<int, std::size_t>> starts;
    // This stays 0 unless the summary is added, so summaryPages stays 0 for a single task or a
    // comparison.
    std::size_t summaryEnd = 0;
    const QDate d = job.date.isValid() ? job.date : QDate::currentDate();
    const std::string date = DateText(d.year(), d.month(), d.day());
    const auto addTask = [&](int task) {
        // The task's first block index is recorded before its blocks are added, so PageOf gives
        // the page the task starts on.
        starts.emplace_back(task, doc.Size());
        AddSheetBlocks(
            doc, sheet,
            TaskSheet(job.engine, task, date, job.fileName, job.task == task, job.liTarget));
    };
    if (job.before) {
        AddComparison(doc, sheet, job);
    } else if (job.task > 0) {
        addTask(job.task);
    } else {
        AddSheetBlocks(doc, sheet, JobSummarySheet(job.engine, date, job.fileName));
        summaryEnd = doc.Size();
        for (int t : TasksInUse(job.engine.table))
            addTask(t);
    }
    doc.Add<Spacer>(240);
    AddSheetBlocks(doc, sheet, GlossarySheet());

    // The header lines stand on the first page only; paint them to learn where the flow
    // starts.
    const double top = PaintSummaryHeader(painter, area, sheet.BaseFont());
    // With a null painter RunningHead only measures, so the page numbers passed here do not
    // matter; its result is the top of the flow on later pages.
    out.pageCount = doc.Layout(sheet, top, RunningHead(nullptr, sheet, job, 1, 1));
    if (summaryEnd > 0)
        out.summaryPages = doc.PageOf(summaryEnd - 1);
    for (const auto& [task, block] : starts)
        out.taskFirstPage.emplace_back(task, doc.PageOf(block));

    for (int page = 1; page <= out.pageCount; ++page) {
        if (page > 1) {
            // The first page is already open once the painter has begun, so a new page is started
            // only before each later one.
            device.newPage();
            RunningHead(&painter, sheet, job, page, out.pageCount);
        }
        doc.PaintPage(painter, sheet, page);
        PaintFooter(painter, sheet, job, page, out.pageCount);
    }
    if (outline)
        *outline = out;
    // A painter that fails to finish the output makes the whole print report false.
    return painter.end();
}

}  // namespace kaz
