#include "assessment_document.h"

#include "report/assessment_text.h"
#include "sheet_sections.h"
#include "text/field_parse.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace kaz {

namespace print {

void AddHeading(Document& doc, const QString& text)
{
    doc.Add<TextLine>(text, kHeadingPoints).keepWithNext = true;
}

void AddSetLines(Document& doc, const Sheet& sheet, const PrintJob& job)
{
    const std::string comment = TrimBlanks(job.engine.table.comment);
    AddWrapped(doc, sheet, Q("作業内容: " + (comment.empty() ? std::string("－") : comment)),
               kBodyPoints, 0, 800);
    const QDate d = job.date.isValid() ? job.date : QDate::currentDate();
    doc.Add<TextLine>(Q("印刷日: " + DateText(d.year(), d.month(), d.day())), kBodyPoints);
    if (!job.fileName.empty())
        AddWrapped(doc, sheet, Q("ファイル: " + job.fileName), kBodyPoints, 0, 800);
}

void AddReportText(Document& doc, const Sheet& sheet, const std::string& text)
{
    const QStringList lines = Q(text).split(QStringLiteral("\r\n"));
    // Every line ends with CR LF, so the last piece is empty.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        AddWrapped(doc, sheet, lines[i], kBodyPoints, 0, 400);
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
    m_doc
        .Add<TableRow>(m_columns, std::move(cells), kTablePoints,
                       marked ? TableRow::Kind::Marked : TableRow::Kind::Body)
        .header = m_header;
}

namespace {

void PaintFooter(QPainter& painter, const Sheet& sheet, const PrintJob& job, int page, int pages)
{
    const QFont font = sheet.Font(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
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
    std::size_t summaryEnd = 0;
    if (job.task > 0) {
        starts.emplace_back(job.task, AddTaskSheet(doc, sheet, job, job.task));
    } else {
        AddJobSummary(doc, sheet, job);
        summaryEnd = doc.Size();
        for (int t : TasksInUse(job.engine.table))
            starts.emplace_back(t, AddTaskSheet(doc, sheet, job, t));
    }

    // The header lines are the same on every page; paint them on the first to learn where
    // the flow starts.
    const double top = PaintSummaryHeader(painter, area, sheet.BaseFont());
    out.pageCount = doc.Layout(sheet, top);
    if (summaryEnd > 0)
        out.summaryPages = doc.PageOf(summaryEnd - 1);
    for (const auto& [task, block] : starts)
        out.taskFirstPage.emplace_back(task, doc.PageOf(block));

    for (int page = 1; page <= out.pageCount; ++page) {
        if (page > 1) {
            device.newPage();
            PaintSummaryHeader(painter, area, sheet.BaseFont());
        }
        doc.PaintPage(painter, sheet, page);
        PaintFooter(painter, sheet, job, page, out.pageCount);
    }
    if (outline)
        *outline = out;
    return painter.end();
}

}  // namespace kaz
