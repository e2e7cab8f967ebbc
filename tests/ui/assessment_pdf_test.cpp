// The printed assessment, checked in the PDF it becomes: texts (pdftotext), fonts (pdffonts),
// pages (pdfinfo) and the layout that keeps table rows whole.

#include <QFont>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>

#include "engine/redesign.h"
#include "files/task_file.h"
#include "pdf_text.h"
#include "print/assessment_document.h"
#include "print/print_summary.h"
#include "print/sheet_layout.h"
#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/composite_report.h"
#include "report/job_verdict.h"
#include "report/redesign_text.h"
#include "report/task_report.h"
#include "report/verdict.h"
#include "text/number_text.h"

using namespace kaz;

namespace {

QString Tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qWarning() << program << args << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

using test::Squeezed;

Engine ExampleJob()
{
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    std::ifstream in(std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (ReadTaskFile(bytes, e.table) != ReadStatus::Ok)
        qFatal("example file not read");
    AnalyseComposite(e);
    return e;
}

struct Printed {
    QString path;
    PrintOutline outline;
    int pdfPages = 0;
    QString text;  // squeezed, all pages
    QString raw;   // squeezed, in the order the text was drawn (a wrapped cell stays whole)
    QString Page(int n) const
    {
        return Squeezed(Tool("pdftotext", {"-layout", "-f", QString::number(n), "-l",
                                           QString::number(n), path, "-"}));
    }
};

Printed Print(const QTemporaryDir& dir, const char* name, const PrintJob& job)
{
    Printed p;
    p.path = dir.filePath(QString::fromUtf8(name));
    {
        QPdfWriter writer(p.path);
        if (!PrintAssessment(writer, job, &p.outline))
            qFatal("PrintAssessment failed");
    }
    const QString info = Tool("pdfinfo", {p.path});
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    p.pdfPages = pages.hasMatch() ? pages.captured(1).toInt() : -1;
    p.text = Squeezed(Tool("pdftotext", {"-layout", p.path, "-"}));
    p.raw = Squeezed(Tool("pdftotext", {"-raw", p.path, "-"}));
    return p;
}

PrintJob JobOf(const Engine& e, int task)
{
    return PrintJob{e, "two-tasks.kaz", QDate(2026, 12, 13), task};
}

// Every non-empty line of a CR LF report.
QStringList ReportLines(const std::string& report)
{
    QStringList out;
    for (const QString& line : QString::fromStdString(report).split(QStringLiteral("\r\n")))
        if (!Squeezed(line).isEmpty())
            out << Squeezed(line);
    return out;
}

void CheckContains(const QString& text, const QString& part, const char* what)
{
    if (!text.contains(part))
        QFAIL(qPrintable(QStringLiteral("%1 missing: %2").arg(QString::fromUtf8(what), part)));
}

// What every task sheet must show, computed through the same engine and report calls.
void CheckTaskSheet(const QString& text, const Engine& e, int task, float target = 1.0f)
{
    const TaskRecord& t = e.table.task(task);
    const TaskResult& r = e.results[static_cast<std::size_t>(task)];
    CheckContains(text, Squeezed("タスク No." + std::to_string(task)), "task heading");
    if (!t.name.empty())
        CheckContains(text, Squeezed(t.name), "task name");
    for (int loc = 1; loc <= 2; ++loc) {
        CheckContains(text, Squeezed(TwoDecimalText(r.RWL[loc])), "RWL");
        CheckContains(text, Squeezed(TwoDecimalText(r.LI[loc])), "LI");
    }
    CheckContains(text,
                  Squeezed("判定: " + std::string(LiftingVerdict(r.LI[0])) +
                           " 判定指数 = " + TwoDecimalText(r.LI[0]) + "（LI）"),
                  "verdict");
    const RedesignTargets targets = FindRedesignTargets(t, e.fm, target);
    CheckContains(text, Squeezed("改善目標（目標 LI = " + TwoDecimalText(targets.target)),
                  "targets heading");
    for (const InputTarget& it : targets.inputs)
        CheckContains(text, Squeezed(TargetValueText(it)), "target value");
    const auto rules = CheckWeightRules(t.Lmax);
    QVERIFY(rules);
    CheckContains(text, Squeezed(OneDecimalText(rules->minBodyWeightMen) + " kg"), "body weight");
    // The report's advice lines under 改善のポイント, not its statements.
    CheckContains(text, Squeezed("改善のポイント"), "advice heading");
    for (const QString& line : ReportLines(BuildAdviceText(e.table, r, task, AdviceDecimals::Two)))
        CheckContains(text, line, "advice line");
    QVERIFY(!text.contains(Squeezed("・推奨重量限界RWL=")));
    QVERIFY(!text.contains(Squeezed("単一タスク解析レポート")));
}

// Top left corners of the header sheet's words on one page of a PDF, in points.
QStringList HeaderCorners(const QString& pdf, int page)
{
    const QString boxes = Tool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    QStringList out;
    for (const char* word : {"NIOSH荷物取り扱い式ソフト", "計算式:", "【１】結果の要約"}) {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                                    QRegularExpression::escape(QString::fromUtf8(word)) + "<");
        const auto m = re.match(boxes);
        out << (m.hasMatch() ? QString::number(m.captured(1).toDouble(), 'f', 1) + "," +
                                   QString::number(m.captured(2).toDouble(), 'f', 1)
                             : QStringLiteral("missing"));
    }
    return out;
}

// The words of one page with their boxes in points, as pdftotext finds them.
struct Word {
    QString text;
    QRectF box;
};
QList<Word> Words(const QString& pdf, int page)
{
    const QString boxes = Tool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression re(QStringLiteral(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    QList<Word> out;
    for (auto it = re.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.push_back({m.captured(5), QRectF(from, to)});
    }
    return out;
}

constexpr int kImageDpi = 150;

// One page as a picture, as a viewer shows it.
QImage PageImage(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    Tool("pdftoppm", {"-r", QString::number(kImageDpi), "-f", QString::number(page), "-l",
                      QString::number(page), "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + ".png");
}

bool Near(QColor c, QColor want, int tolerance = 40)
{
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

// Whether `value` stands at the end of a bar cut at its chart's edge somewhere in the PDF: the
// bar's colour just left of it, the black arrow head just right of it.
bool ValueAtACutBar(const QString& pdf, int pages, const QString& value, QColor bar)
{
    for (int page = 1; page <= pages; ++page) {
        QImage image;
        for (const Word& w : Words(pdf, page)) {
            if (w.text != value)
                continue;
            if (image.isNull())
                image = PageImage(pdf, page);
            const double k = kImageDpi / 72.0;
            const int y = qRound(w.box.center().y() * k);
            bool barLeft = false, arrowRight = false;
            for (int x = qRound(w.box.left() * k); x > qRound((w.box.left() - 12) * k); --x)
                barLeft = barLeft || Near(image.pixelColor(x, y), bar);
            for (int x = qRound(w.box.right() * k); x < qRound((w.box.right() + 15) * k); ++x)
                arrowRight = arrowRight || Near(image.pixelColor(x, y), Qt::black);
            if (barLeft && arrowRight)
                return true;
        }
    }
    return false;
}

// The pixels of a page in one colour (bars are filled flat; edges blend).
int PixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Near(image.pixelColor(x, y), colour, 3) ? 1 : 0;
    return n;
}

// A sheet measured on an A4 page of `writer`, laid out as the printout lays it out.
print::Sheet A4Sheet(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QRect paint = writer.pageLayout().paintRectPixels(writer.logicalDpiX());
    return print::Sheet(writer, QRectF(0, 0, paint.width(), paint.height()),
                        QString::fromUtf8(kPrintFontFamily));
}

const QColor kAmberBar(255, 191, 0);
const QColor kRedBar(255, 0, 0);

}  // namespace

class AssessmentPdfTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobOfTheTwoTaskExample();
    void oneTaskSheet();
    void zeroMultiplierNamesItsReason();
    void cliNotesInTheSummary();
    void tableRowsStayWholeAndHeadersRepeat();
    void detailsChosenTargetAndWholeNames();
    void comparisonOfTwoJobs();
    void barsOnPaperAsOnTheScreen();
    void linesBreakBetweenWordsAndNumbersFitTheirCells();
    void namesAndNumbersStayWholeOnPaper();
};

void AssessmentPdfTest::jobOfTheTwoTaskExample()
{
    QTemporaryDir dir;
    const Engine e = ExampleJob();
    const Printed p = Print(dir, "job.pdf", JobOf(e, 0));

    // Pages: the summary, then each task in use from a page of its own, in task order.
    const PrintOutline& o = p.outline;
    QCOMPARE(p.pdfPages, o.pageCount);
    QVERIFY(o.summaryPages >= 1);
    QCOMPARE(o.taskFirstPage.size(), std::size_t{2});
    QCOMPARE(o.taskFirstPage[0], std::make_pair(1, o.summaryPages + 1));
    QCOMPARE(o.taskFirstPage[1].first, 2);
    QVERIFY(o.taskFirstPage[1].second > o.taskFirstPage[0].second);
    QVERIFY(o.pageCount >= o.taskFirstPage[1].second);
    for (int n = 1; n <= o.pageCount; ++n) {
        const QString page = p.Page(n);
        QVERIFY2(page.contains(QStringLiteral("%1/%2").arg(n).arg(o.pageCount)), "page number");
        QVERIFY(page.contains(QStringLiteral("two-tasks.kaz")));
        // The header lines on the first page, a running head with the program as its window
        // names it, the job comment and the page number on the others.
        QCOMPARE(page.startsWith(Squeezed(kPrintTitle)), n == 1);
        QCOMPARE(page.contains(Squeezed(kPrintSummaryHeading)), n == 1);
        if (n > 1)
            QVERIFY2(page.startsWith(Squeezed("NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96") +
                                     Squeezed("倉庫の入出庫作業") +
                                     QStringLiteral("%1/%2").arg(n).arg(o.pageCount)),
                     qPrintable(page.left(80)));
    }
    QCOMPARE(p.text.count(Squeezed(kPrintSummaryHeading)), 1);
    for (const auto& [task, first] : o.taskFirstPage)
        QVERIFY(p.Page(first).contains(Squeezed("タスク No." + std::to_string(task))));

    // The first page starts like the header sheet: the same lines at the same places.
    const QString sheetPath = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sheetPath);
        // The windows' font: ＭＳ Ｐゴシック stands for IPAPGothic.
        QVERIFY(PrintSummarySheet(printer, QFont(QStringLiteral("IPAPGothic"))));
    }
    const QStringList sheetCorners = HeaderCorners(sheetPath, 1);
    QVERIFY(!sheetCorners.contains(QStringLiteral("missing")));
    QCOMPARE(HeaderCorners(p.path, 1), sheetCorners);
    QVERIFY(p.Page(1).contains(Squeezed("複数タスク解析（作業全体）")));

    // The summary.
    const CompositeResult& c = e.composite;
    CheckContains(p.text, Squeezed("作業内容: 倉庫の入出庫作業"), "comment");
    CheckContains(p.text, Squeezed("印刷日: 2026年12月13日"), "date");
    CheckContains(p.text,
                  Squeezed("判定: " + std::string(LiftingVerdict(c.CLI)) +
                           " 判定指数 = " + TwoDecimalText(c.CLI) + "（CLI）"),
                  "CLI verdict");
    std::string sum = "CLI = " + TwoDecimalText(c.STLI[1]);
    for (int k = 2; k <= c.valid; ++k)
        sum += " + " + TwoDecimalText(c.dltLI[static_cast<std::size_t>(k)]);
    CheckContains(p.text, Squeezed(sum + " = " + TwoDecimalText(c.CLI)), "CLI derivation");
    for (int k = 1; k <= c.valid; ++k)
        for (float v : {c.FIRWL[k], c.FILI[k], c.STRWL[k], c.STLI[k], c.cumFM[k]})
            CheckContains(p.text, Squeezed(TwoDecimalText(v)), "composite value");
    // Said once: the report's tables are not pasted after the tables that show its numbers;
    // its advice for the task to improve first is.
    for (const char* pasted : {"複数タスク解析結果", "タスクNo. FIRWL", "STLI1 =", "dltLI2",
                               "複数タスク解析レポート", "------"})
        QVERIFY2(!p.text.contains(Squeezed(pasted)), pasted);
    CheckContains(p.text, Squeezed("改善のポイント（優先的に改善すべきタスク No.2[棚入れ]）"),
                  "job advice heading");
    for (const QString& line :
         ReportLines(BuildAdviceText(e.table, e.results[2], 2, AdviceDecimals::Two)))
        CheckContains(p.Page(1) + p.Page(2), line, "job advice line");
    // Terms and method at the end.
    for (const char* term :
         {"用語と計算方法", "RWL（推奨重量限界）", "LI（持ち上げ指数）", "FIRWL・FILI",
          "STRWL・STLI", "CLI（総合持ち上げ指数）", "23.1336 kg (51 lb)", "Waters et al., 1993",
          "NIOSH Applications Manual, 1994"})
        CheckContains(p.text, Squeezed(term), "glossary");
    QVERIFY(p.Page(o.pageCount).contains(Squeezed("NIOSH Applications Manual, 1994")));

    // Each task sheet.
    for (int task : {1, 2})
        CheckTaskSheet(p.Page(o.taskFirstPage[static_cast<std::size_t>(task - 1)].second) +
                           p.Page(o.taskFirstPage[static_cast<std::size_t>(task - 1)].second + 1),
                       e, task);

    // Japanese text is text in an embedded IPAGothic, not pictures.
    const QStringList fonts = Tool("pdffonts", {p.path}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    bool ipa = false;
    for (const QString& row : fonts) {
        ipa = ipa || row.startsWith(QStringLiteral("IPAGothic"));
        QVERIFY2(!row.contains(QStringLiteral("Type 3")), qPrintable(row));
        QVERIFY2(row.contains(
                     QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d"))),
                 qPrintable(row));
    }
    QVERIFY(ipa);
}

void AssessmentPdfTest::oneTaskSheet()
{
    QTemporaryDir dir;
    const Engine e = ExampleJob();
    const Printed p = Print(dir, "task2.pdf", JobOf(e, 2));
    QCOMPARE(p.pdfPages, p.outline.pageCount);
    QCOMPARE(p.outline.summaryPages, 0);
    QCOMPARE(p.outline.taskFirstPage, (std::vector<std::pair<int, int>>{{2, 1}}));
    QVERIFY(!p.text.contains(Squeezed("複数タスク解析（作業全体）")));
    QVERIFY(!p.text.contains(Squeezed("タスク No.1")));
    CheckTaskSheet(p.text, e, 2);
    CheckContains(p.text, Squeezed("ファイル: two-tasks.kaz"), "file name");

    // A task the table does not have prints nothing.
    QPdfWriter writer(dir.filePath(QStringLiteral("none.pdf")));
    QVERIFY(!PrintAssessment(writer, JobOf(e, e.table.taskCount + 1)));
}

void AssessmentPdfTest::zeroMultiplierNamesItsReason()
{
    QTemporaryDir dir;
    Engine e;
    InitFmTable(e.fm);
    InitTaskTable(e.table);
    e.table.task(1).H1 = 70;  // HM 0 at the origin, which then governs
    e.table.task(1).name = "高い棚";
    AnalyseComposite(e);
    QVERIFY(e.results[1].LI[0] < 0);
    PrintJob job{e, "", QDate(2026, 12, 13), 1};
    const Printed p = Print(dir, "zero.pdf", job);
    const RedesignTargets targets = FindRedesignTargets(e.table.task(1), e.fm, 1.0f);
    QVERIFY(!targets.zeros.empty());
    // The verdict on its band, the reason under it.
    CheckContains(p.text, Squeezed("判定: 早急な改善が必要"), "verdict");
    CheckContains(p.text, Squeezed("・" + ZeroMultiplierReason(e.table.task(1), targets.zeros[0])),
                  "zero-multiplier reason");
    QVERIFY(!p.text.contains(Squeezed("判定: 計算できません")));
    QVERIFY(!p.text.contains(QStringLiteral("ファイル:")));  // never loaded or saved
}

void AssessmentPdfTest::cliNotesInTheSummary()
{
    QTemporaryDir dir;
    Engine e = ExampleJob();
    e.table.task(2).LD = 1;  // another duration class: the increment cannot be computed
    AnalyseComposite(e);
    QVERIFY(e.composite.CLI < 0);
    const Printed p = Print(dir, "durations.pdf", JobOf(e, 0));
    QCOMPARE(p.pdfPages, p.outline.pageCount);
    // Judged at the longest duration, the engine's CLI shown beside it: at 8 h for both the
    // job is the worked example again, 0.547775 + 0.229836 = 0.894869.
    CheckContains(
        p.text, Squeezed("判定: 許容範囲 判定指数 = 0.89（作業時間をすべて 8 時間として求めた値）"),
        "verdict");
    CheckContains(p.text,
                  Squeezed("作業時間の異なるタスクがあります（1、8 時間）。すべて最も長い 8 "
                           "時間として求めた値は 0.89 です。"),
                  "durations note");
    const auto notes = CliNotes(e);
    QCOMPARE(notes.size(), std::size_t{2});
    for (const std::string& note : notes)
        CheckContains(p.text, Squeezed(note), "CLI note");

    Engine one = ExampleJob();
    one.table.task(1).use = 0;
    AnalyseComposite(one);
    const Printed q = Print(dir, "one.pdf", JobOf(one, 0));
    CheckContains(q.text,
                  Squeezed("判定: 許容範囲 判定指数 = " + TwoDecimalText(one.composite.STLI[1]) +
                           "（有効なタスク No.2" + BracketedName(one.table, 2) + " の STLI）"),
                  "one-task verdict");
    // Said once: no page says the CLI could not be computed.
    QVERIFY(!q.text.contains(Squeezed("CLIは計算できませんでした")));
    QVERIFY(!q.text.contains(Squeezed("計算できません")));
    QCOMPARE(q.outline.taskFirstPage.size(), std::size_t{1});
}

void AssessmentPdfTest::tableRowsStayWholeAndHeadersRepeat()
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("layout.pdf")));
    const print::Sheet sheet = A4Sheet(writer);
    print::Document doc;
    for (int i = 0; i < 30; ++i)
        doc.Add<print::TextLine>(QStringLiteral("line %1").arg(i), print::kBodyPoints);
    print::AddHeading(doc, QStringLiteral("table"));
    const std::size_t headerAt = doc.Size();
    {
        print::Table table(doc, {{0, 3000}, {3000, 3000, Qt::AlignRight}},
                           {QStringLiteral("a"), QStringLiteral("b")});
        for (int i = 0; i < 120; ++i)
            table.Row({QString::number(i), QString::number(i * 2)});
    }
    const double top = 2000;
    const int pages = doc.Layout(sheet, top);
    QVERIFY(pages >= 3);
    QCOMPARE(doc.PageOf(headerAt - 1), doc.PageOf(headerAt));  // heading with the table
    const double headerHeight = doc.At(headerAt).Height(sheet);
    for (std::size_t i = 0; i < doc.Size(); ++i) {
        QVERIFY(doc.TopOf(i) + doc.At(i).Height(sheet) <= print::kContentBottom + 1e-6);
        const bool startsPage = i == 0 || doc.PageOf(i) != doc.PageOf(i - 1);
        if (startsPage && i > headerAt + 1)  // a continued table leaves room for its header
            QCOMPARE(doc.TopOf(i), top + headerHeight);
    }

    // No row stands alone, wherever the page ends: the header goes with two rows, the last
    // row with the one before it. Tables of every length after a page's worth of lines
    // meet the page end at every row.
    for (int rows = 2; rows <= 70; ++rows) {
        print::Document d;
        for (int i = 0; i < 40; ++i)
            d.Add<print::TextLine>(QStringLiteral("line %1").arg(i), print::kBodyPoints);
        const std::size_t header = d.Size();
        {
            print::Table table(d, {{0, 3000}, {3000, 3000}},
                               {QStringLiteral("a"), QStringLiteral("b")});
            for (int i = 0; i < rows; ++i)
                table.Row({QString::number(i), QString::number(i)});
        }
        d.Layout(sheet, top, 600);
        const std::size_t last = header + static_cast<std::size_t>(rows);
        QVERIFY2(d.PageOf(header) == d.PageOf(header + 2), qPrintable(QString::number(rows)));
        QVERIFY2(d.PageOf(last) == d.PageOf(last - 1), qPrintable(QString::number(rows)));
        // Later pages start at their own top, under the repeated header.
        for (std::size_t i = header + 1; i < d.Size(); ++i)
            if (d.PageOf(i) != d.PageOf(i - 1))
                QCOMPARE(d.TopOf(i), 600 + d.At(header).Height(sheet));
    }
}

void AssessmentPdfTest::detailsChosenTargetAndWholeNames()
{
    QTemporaryDir dir;
    Engine e = ExampleJob();
    // Far wider than any name column: it must wrap, never be cut.
    const std::string longName =
        "第二倉庫北側の出荷場で段ボール箱を床からパレットの上段へ積み替える作業";
    e.table.task(1).name = longName;
    e.table.details = {
        "株式会社サンプル 第二工場", "出荷場・積み替え", "田中 一郎", "山田 花子", "2026年12月1日",
        "午前の繁忙時間帯に測定"};
    AnalyseComposite(e);
    PrintJob job = JobOf(e, 0);
    job.liTarget = 0.75f;
    const Printed p = Print(dir, "details.pdf", job);

    // The details box on the first page, with the signature field.
    const QString first = p.Page(1);
    for (const char* part :
         {"事業場", "株式会社サンプル第二工場", "作業場所・工程", "出荷場・積み替え", "作業者",
          "田中一郎", "評価者", "山田花子", "測定日", "2026年12月1日", "備考",
          "午前の繁忙時間帯に測定", "評価者署名"})
        CheckContains(first, Squeezed(part), "details box");
    // The chosen target: the targets of every task sheet are for LI 0.75.
    QCOMPARE(p.text.count(Squeezed("改善目標（目標 LI = 0.75）")), 2);
    QVERIFY(!p.text.contains(Squeezed("目標 LI = 1.00")));
    CheckTaskSheet(p.Page(p.outline.taskFirstPage[0].second) +
                       p.Page(p.outline.taskFirstPage[0].second + 1),
                   e, 1, 0.75f);
    // The whole name, wrapped in its cell: in the tasks in use, the values by rank and the
    // CLI derivation; and under the heading of the task's sheet.
    QCOMPARE(p.raw.count(Squeezed(longName)), 4);
    CheckContains(p.Page(p.outline.taskFirstPage[0].second),
                  Squeezed("単一タスク解析 タスク No.1 " + longName), "sheet heading");
    QVERIFY(!p.text.contains(QStringLiteral("…")));

    // A task printed alone carries the box as well; a set without details an empty one.
    const Printed one = Print(dir, "one.pdf", JobOf(e, 2));
    CheckContains(one.Page(1), Squeezed("評価者署名"), "box on a task printed alone");
    CheckContains(one.Page(1), Squeezed("山田花子"), "assessor on a task printed alone");
    const Printed plain = Print(dir, "plain.pdf", JobOf(ExampleJob(), 0));
    CheckContains(plain.Page(1), Squeezed("事業場作業場所・工程"), "empty box");
}

void AssessmentPdfTest::comparisonOfTwoJobs()
{
    QTemporaryDir dir;
    const Engine before = ExampleJob();
    Engine after = ExampleJob();
    after.table.task(1).H1 = 70;  // HM 0 at the origin: left out, urgent
    after.table.task(2).Lav = 12;
    after.table.details.assessor = "山田";
    AnalyseComposite(after);
    PrintJob job = JobOf(after, 0);
    job.fileName = "after.kaz";
    job.before = before;
    job.beforeFileName = "two-tasks.kaz";
    const Printed p = Print(dir, "compare.pdf", job);
    QCOMPARE(p.pdfPages, p.outline.pageCount);
    QVERIFY(p.text.startsWith(Squeezed(kPrintTitle)));
    for (const std::string& part : std::vector<std::string>{
             "改善前後の比較", "改善前: two-tasks.kaz 倉庫の入出庫作業",
             "改善後: after.kaz 倉庫の入出庫作業", "評価者署名", "山田",
             // both verdicts, with their indexes
             "判定: 許容範囲 判定指数 = 0.89（CLI） CLI = 0.89",
             "判定: 早急な改善が必要（限界を超えるタスクあり） 判定指数 = " +
                 TwoDecimalText(after.composite.STLI[1]) + "（有効なタスク No.2" +
                 BracketedName(after.table, 2) + " の STLI） CLI は計算できません",
             // each task: LI and verdict before and after, then what changed
             "1 0.55（許容範囲） 計算できません（早急な改善が必要）",
             "2 棚入れ 0.67（許容範囲） " + TwoDecimalText(after.results[2].LI[0]) + "（許容範囲）",
             "・移動元荷物水平位置H1 20 cm → 70 cm", "・平均荷物重量Lav 10 kg → 12 kg",
             "改善後もなお必要な目標（目標 LI = 1.00）",
             "・No.1 は LI を計算できません: H1 が 63 cm を超えているため HM = 0",
             "用語と計算方法"})
        CheckContains(p.text, Squeezed(part), "comparison");
    // The comparison alone: no task sheets.
    QVERIFY(p.outline.taskFirstPage.empty());
    QVERIFY(!p.text.contains(Squeezed("単一タスク解析")));
}

void AssessmentPdfTest::barsOnPaperAsOnTheScreen()
{
    QTemporaryDir dir;
    // Far beyond the scale of 4: the CLI and task 2's LI end in an arrow after their value,
    // in red as their verdict 早急な改善が必要.
    Engine e = ExampleJob();
    e.table.task(2).Lav = 150;
    AnalyseComposite(e);
    QVERIFY(e.composite.CLI > 4);
    QVERIFY(e.results[2].LI[0] > 4);
    const Printed p = Print(dir, "beyond.pdf", JobOf(e, 0));
    QVERIFY2(ValueAtACutBar(p.path, p.pdfPages, print::Q(TwoDecimalText(e.composite.CLI)), kRedBar),
             "CLI bar");
    QVERIFY2(
        ValueAtACutBar(p.path, p.pdfPages, print::Q(TwoDecimalText(e.results[2].LI[0])), kRedBar),
        "LI bar");
    // Still drawn, not pictures.
    QCOMPARE(Tool("pdfimages", {"-list", p.path}).split('\n', Qt::SkipEmptyParts).size(), 2);

    // Between 1 and 3 the bars are amber, as the verdict 改善が必要: the CLI on the summary,
    // the LI on task 2's sheet; no bar is red.
    Engine improve = ExampleJob();
    improve.table.task(2).Lav = 25;
    AnalyseComposite(improve);
    QCOMPARE(BandOf(improve.composite.CLI), IndexBand::Improve);
    QCOMPARE(BandOf(improve.results[2].LI[0]), IndexBand::Improve);
    const Printed a = Print(dir, "amber.pdf", JobOf(improve, 0));
    for (int page : {1, a.outline.taskFirstPage[1].second}) {
        const QImage image = PageImage(a.path, page);
        QVERIFY2(PixelsOf(image, kAmberBar) > 500, qPrintable(QString::number(page)));
        QCOMPARE(PixelsOf(image, kRedBar), 0);
    }
}

void AssessmentPdfTest::linesBreakBetweenWordsAndNumbersFitTheirCells()
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("measure.pdf")));
    const print::Sheet sheet = A4Sheet(writer);
    const QFont font = sheet.Font(print::kTablePoints);
    // Each text is given a width that ends inside `split`: the line ends before it instead,
    // and the next line starts with `next`.
    const struct {
        const char* text;
        const char* split;  // the line would end after this head of the text
        const char* first;  // the first line
        const char* next;   // the start of the second line
    } cases[] = {
        {"頻度係数 FM を 1 としたとき", "頻度係数 F", "頻度係数", "FM"},
        {"No.2[棚入れ]", "No.2[棚入れ", "No.2[棚入", "れ]"},
        {"改善前 LI 0.55（許容範囲）", "改善前 LI 0.5", "改善前 LI", "0.55（"},
        {"判定の指数（CLI = 0.89）", "判定の指数（", "判定の指数", "（CLI"},
        {"増分を足したもの。次に", "増分を足したもの", "増分を足したも", "の。"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const double width = sheet.TextWidth(font, QString::fromUtf8(c.split)) + 1;
        const QStringList lines = sheet.Wrapped(font, text, width);
        QVERIFY2(lines.size() >= 2, c.text);
        QCOMPARE(lines[0], QString::fromUtf8(c.first));
        QVERIFY2(lines[1].startsWith(QString::fromUtf8(c.next)), qPrintable(lines.join('|')));
        QCOMPARE(Squeezed(lines.join(QString())), Squeezed(text));
        for (const QString& line : lines)
            QVERIFY2(sheet.TextWidth(font, line) <= width, qPrintable(line));
    }
    // A word wider than the whole line is broken between characters after all.
    const QString path = QStringLiteral("/home/user/data/warehouse/two-tasks.kaz");
    const double narrow = sheet.TextWidth(font, path) / 3;
    const QStringList pieces = sheet.Wrapped(font, path, narrow);
    QVERIFY(pieces.size() >= 3);
    QCOMPARE(pieces.join(QString()), path);
    for (const QString& piece : pieces)
        QVERIFY(sheet.TextWidth(font, piece) <= narrow);

    // In a table cell a number never wraps: a row with a long number is one line high, as a
    // row with a short one, while Japanese text wraps in the same column.
    const std::vector<print::Column> column{{0, 470, Qt::AlignRight}};
    const auto height = [&](const char* cell) {
        return print::TableRow(column, {QString::fromUtf8(cell)}, print::kTablePoints,
                               print::TableRow::Kind::Body)
            .Height(sheet);
    };
    QVERIFY(sheet.TextWidth(font, QStringLiteral("124.1612")) > 470 - 60);
    QCOMPARE(height("124.1612"), height("1"));
    QCOMPARE(height("0.1234567"), height("1"));
    QVERIFY(height("出荷場の段ボール箱") > height("1"));
}

void AssessmentPdfTest::namesAndNumbersStayWholeOnPaper()
{
    QTemporaryDir dir;
    Engine e = ExampleJob();
    e.table.task(1).V1 = 124.1612f;
    // A name that fills the name column of the values by rank (8 points, 2200 wide) up to
    // its closing "]": digits, as wide as "]", fill the line.
    QPdfWriter writer(dir.filePath(QStringLiteral("measure.pdf")));
    const print::Sheet sheet = A4Sheet(writer);
    const QFont font = sheet.Font(print::kTablePoints);
    QString name = QStringLiteral("倉庫の積み替え作業");
    while (sheet.TextWidth(font, "No.2[" + name + "2") <= 2200 - 60)
        name += '2';
    QVERIFY(sheet.TextWidth(font, "No.2[" + name + "]") > 2200 - 60);
    QVERIFY(name.endsWith('2'));
    e.table.task(2).name = name.toStdString();
    AnalyseComposite(e);
    const Printed p = Print(dir, "whole.pdf", JobOf(e, 0));
    QStringList words;
    for (int page = 1; page <= p.pdfPages; ++page)
        for (const Word& w : Words(p.path, page))
            words << w.text;
    // The number in one piece; the name's digits went to the next line with the bracket.
    QVERIFY(words.contains(QStringLiteral("124.1612")));
    QVERIFY(!words.contains(QStringLiteral("]")));
    QVERIFY(words.contains(name.mid(name.indexOf('2')) + "]"));
}

QTEST_MAIN(AssessmentPdfTest)
#include "assessment_pdf_test.moc"
