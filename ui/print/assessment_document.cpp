#include "print/assessment_document.h"

#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/task_report.h"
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

void AddVerdictBand(Document& doc, const Sheet& sheet, const JobAssessment& a,
                    const std::string& index)
{
    const std::string verdict = a.verdict;
    Rgb fill{225, 225, 225};
    if (verdict == kVerdictAcceptable)
        fill = {198, 239, 206};
    else if (verdict == kVerdictImprove)
        fill = {255, 230, 153};
    else if (verdict == kVerdictUrgent)
        fill = {255, 190, 190};
    doc.Add<Band>(Q(VerdictLine(a)), kHeadingPoints, fill);
    if (!index.empty())
        AddWrapped(doc, sheet, Q(index), kBodyPoints, 200, 200);
}

void AddDetailsBox(Document& doc, const AssessmentDetails& d)
{
    const double caption = 1500;
    const double value = (kContentWidth - 2 * caption) / 2;
    const std::vector<Column> four{
        {0, caption}, {caption, value}, {caption + value, caption}, {2 * caption + value, value}};
    const std::vector<Column> two{{0, caption}, {caption, kContentWidth - caption}};
    const auto add = [&](const std::vector<Column>& cols, std::vector<QString> cells,
                         double minHeight, bool more) {
        doc.Add<FormRow>(cols, std::move(cells), kBodyPoints, minHeight).keepWithNext = more;
    };
    add(four, {Q("事業場"), Q(d.site), Q("作業場所・工程"), Q(d.place)}, 0, true);
    add(four, {Q("作業者"), Q(d.worker), Q("測定日"), Q(d.date)}, 0, true);
    add(two, {Q("備考"), Q(d.note)}, 0, true);
    // Room to sign by hand.
    add(four, {Q("評価者"), Q(d.assessor), Q("評価者署名"), QString()}, 700, false);
}

void AddAdvice(Document& doc, const Sheet& sheet, const Engine& e, int task,
               const std::string& heading)
{
    AddHeading(doc, Q("改善のポイント") + (heading.empty() ? QString() : Q("（" + heading + "）")));
    // Two decimals, as the tables above it print the multipliers.
    const std::string advice = BuildAdviceText(e.table, e.results[static_cast<std::size_t>(task)],
                                               task, AdviceDecimals::Two);
    if (advice.empty()) {
        doc.Add<TextLine>(Q("係数がすべて 1 で、改善すべき点はありません。"), kBodyPoints);
        return;
    }
    AddReportText(doc, sheet, advice);
}

void AddGlossary(Document& doc, const Sheet& sheet)
{
    AddHeading(doc, Q("用語と計算方法"));
    const char* terms[] = {
        "RWL（推奨重量限界）: その持ち上げ方で、健康な作業者のほとんどが腰を痛めずに扱える重さ。",
        "LI（持ち上げ指数）: 荷物の重さ ÷ RWL。移動元と移動先のうち大きいほう（支配的な位置）で判定します。",
        "FIRWL・FILI: 頻度係数 FM を 1 としたときの RWL と LI（頻度の影響を除いた値）。",
        "STRWL・STLI: そのタスクだけを行うとしたときの RWL と LI。",
        "CLI（総合持ち上げ指数）: 複数のタスクを合わせた指数。STLI の最も高いタスクに、ほかのタスクの"
        "頻度が加わる分の増分を足したもの。",
        "判定指数: 判定の元になる指数。ふつうは CLI（単一タスクでは LI）で、CLI を計算できない"
        "ときや作業時間の異なるタスクがあるときは、その求め方を添えて示します。",
        kIndexBandsText,
    };
    for (const char* t : terms)
        AddWrapped(doc, sheet, Q("・") + Q(t), kTablePoints, 0, 200);
    AddWrapped(
        doc, sheet,
        Q("計算方法: 改訂 NIOSH 持ち上げ式（メートル法）。荷重定数 23.1336 kg (51 lb)、"
          "水平・垂直・距離・ひねり・結合の各係数はメートル法の式、頻度係数 FM は頻度・作業時間・"
          "高さ別の表による。出典: Waters et al., 1993; NIOSH Applications Manual, 1994。"),
        kTablePoints, 0, 200);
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
    row.header = m_header;
    m_rows.push_back(&row);
}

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
    if (job.before) {
        AddComparison(doc, sheet, job);
    } else if (job.task > 0) {
        starts.emplace_back(job.task, AddTaskSheet(doc, sheet, job, job.task));
    } else {
        AddJobSummary(doc, sheet, job);
        summaryEnd = doc.Size();
        for (int t : TasksInUse(job.engine.table))
            starts.emplace_back(t, AddTaskSheet(doc, sheet, job, t));
    }
    doc.Add<Spacer>(240);
    AddGlossary(doc, sheet);

    // The header lines stand on the first page only; paint them to learn where the flow
    // starts.
    const double top = PaintSummaryHeader(painter, area, sheet.BaseFont());
    out.pageCount = doc.Layout(sheet, top, RunningHead(nullptr, sheet, job, 1, 1));
    if (summaryEnd > 0)
        out.summaryPages = doc.PageOf(summaryEnd - 1);
    for (const auto& [task, block] : starts)
        out.taskFirstPage.emplace_back(task, doc.PageOf(block));

    for (int page = 1; page <= out.pageCount; ++page) {
        if (page > 1) {
            device.newPage();
            RunningHead(&painter, sheet, job, page, out.pageCount);
        }
        doc.PaintPage(painter, sheet, page);
        PaintFooter(painter, sheet, job, page, out.pageCount);
    }
    if (outline)
        *outline = out;
    return painter.end();
}

}  // namespace kaz
