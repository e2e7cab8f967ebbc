// The 印刷 buttons of both analysis windows: where they stand, the keyboard order, and what
// they print through the (scripted) print dialog, checked in the PDF's text.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "files/settings.h"
#include "layout/twips.h"
#include "multi_task_support.h"
#include "print/assessment_document.h"
#include "widgets/up_down.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// The PDF's text without blanks, so table spacing and wrapping do not matter.
QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(path));
    QString out;
    for (QChar c : QString::fromUtf8(p.readAllStandardOutput()))
        if (!c.isSpace())
            out += c;
    return out;
}

// The two-task example copied into the run's directory; the file dialog will pick it.
void OfferExample(TestRun& run)
{
    const QString target = QString::fromStdString(run.PathOf("two-tasks.kaz"));
    if (!QFile::copy(QStringLiteral(KAZ_EXAMPLES_DIR "/two-tasks.kaz"), target))
        qFatal("cannot copy the example");
    run.files.dialogAnswers.push_back(FileChoice{run.PathOf("two-tasks.kaz"), "two-tasks.kaz"});
}

QString PdfIn(TestRun& run, const char* name) { return QString::fromStdString(run.PathOf(name)); }

const QString kTask1 = QStringLiteral("タスクNo.1");
const QString kTask2 = QStringLiteral("タスクNo.2");
const QString kTask2Name = QStringLiteral("棚入れ");
const QString kJobComment = QStringLiteral("倉庫の入出庫作業");

}  // namespace

class PrintButtonsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void buttonsStandAtTheirPlacesInTheKeyboardOrder()
    {
        TestRun run;
        run.Start();
        auto* single = run.Control<QPushButton>("cmdPrint");
        auto* multi = MLControl<QPushButton>(run, "cmdPrint");
        QVERIFY(single->isVisible() && single->isEnabled());
        QVERIFY(multi->isVisible() && multi->isEnabled());
        QCOMPARE(single->text(), QStringLiteral("印刷(&P)"));
        QCOMPARE(multi->text(), QStringLiteral("印刷(&P)"));
        QCOMPARE(single->geometry(),
                 QRect(TwipsToPx(7200), TwipsToPx(5040), TwipsToPx(615), TwipsToPx(375)));
        QCOMPARE(multi->geometry(),
                 QRect(TwipsToPx(8280), TwipsToPx(6240), TwipsToPx(615), TwipsToPx(375)));
        // Tab from 設定 (single-task window) and from クリア (multi-task window) reaches 印刷,
        // and 説明 follows it.
        QCOMPARE(run.Control<QWidget>("cmdOption")->nextInFocusChain(), single);
        QCOMPARE(single->nextInFocusChain(), run.Control<QWidget>("cmdExp"));
        QCOMPARE(MLControl(run, "cmdClear")->nextInFocusChain(), multi);
        QCOMPARE(multi->nextInFocusChain(), MLControl(run, "cmdExp"));
    }

    void singleTaskWindowPrintsItsCurrentTaskAsTyped()
    {
        TestRun run;
        run.Start();
        OfferExample(run);
        run.Control<QPushButton>("cmdLoad")->click();
        QCOMPARE(run.EngineState().table.task(2).name, kTask2Name.toStdString());
        run.Control<UpDown>("udTaskN")->StepUp();
        QCOMPARE(run.EngineState().table.currentTask, 2);
        // Typed only: the print takes the fields as they stand.
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("7.5"));
        const QString pdf = PdfIn(run, "task.pdf");
        run.printer.pdfAnswers = {pdf};
        run.Control<QPushButton>("cmdPrint")->click();

        QCOMPARE(run.printer.dialogs.size(), std::size_t(1));
        const ScriptedPrinter::Preset& preset = run.printer.dialogs[0];
        QCOMPARE(preset.size, QPageSize::A4);
        QCOMPARE(preset.orientation, QPageLayout::Portrait);
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            // No printer: the dialog opens on a PDF file in the data directory.
            QCOMPARE(preset.format, QPrinter::PdfFormat);
            QCOMPARE(preset.outputFile, PdfIn(run, "kaz.pdf"));
        }
        QVERIFY(QFile::exists(pdf));
        const QString text = PdfText(pdf);
        QVERIFY(text.startsWith(QStringLiteral("NIOSH荷物取り扱い式ソフトKAZver.0.9")));
        QVERIFY(text.contains(kTask2));
        QVERIFY(text.contains(kTask2Name));
        QVERIFY(!text.contains(kTask1));
        QVERIFY(text.contains(QStringLiteral("ファイル:two-tasks.kaz")));
        QVERIFY(text.contains(QStringLiteral("7.5kg")));
        QCOMPARE(run.EngineState().table.task(2).Lav, 7.5f);
        QVERIFY(!QFile::exists(PdfIn(run, "kaz.pdf")));
    }

    void multiTaskWindowPrintsTheWholeJobAsTyped()
    {
        TestRun run;
        run.Start();
        OfferExample(run);
        MLControl<QPushButton>(run, "cmdLoad")->click();
        ActivateML(run);
        MLControl<QLineEdit>(run, "txtFileComment")->setText(QStringLiteral("午後の作業"));
        const QString pdf = PdfIn(run, "job.pdf");
        run.printer.pdfAnswers = {pdf};
        MLControl<QPushButton>(run, "cmdPrint")->click();

        QCOMPARE(run.printer.dialogs.size(), std::size_t(1));
        QCOMPARE(run.printer.dialogs[0].size, QPageSize::A4);
        QCOMPARE(run.printer.dialogs[0].orientation, QPageLayout::Portrait);
        const QString text = PdfText(pdf);
        // The summary first (the comment as typed, the CLI), then the tasks in task order.
        const qsizetype comment = text.indexOf(QStringLiteral("作業内容:午後の作業"));
        const qsizetype cli = text.indexOf(QStringLiteral("CLI"));
        const qsizetype task1 = text.indexOf(kTask1);
        const qsizetype task2 = text.indexOf(kTask2);
        QVERIFY(comment >= 0 && cli >= 0 && task1 >= 0 && task2 >= 0);
        QVERIFY(comment < task1 && cli < task1 && task1 < task2);
        QVERIFY(text.contains(kTask2Name));
        QVERIFY(!text.contains(kJobComment));
        QVERIFY(!text.contains(QStringLiteral("タスクNo.3")));
        QVERIFY(text.contains(QStringLiteral("ファイル:two-tasks.kaz")));
        // The same job as the presenter builds it, page for page.
        PrintOutline outline;
        const QString again = PdfIn(run, "again.pdf");
        {
            QPdfWriter writer(again);
            QVERIFY(PrintAssessment(writer, run.Presenter().MakePrintJob(0), &outline));
        }
        QVERIFY(outline.pageCount >= 3);
        QVERIFY(text.contains(QStringLiteral("1/%1").arg(outline.pageCount)));
        QVERIFY(text.contains(QStringLiteral("%1/%1").arg(outline.pageCount)));
        QVERIFY(!text.contains(QStringLiteral("%1/%2").arg(outline.pageCount + 1)));
    }

    void cancelPrintsNothing()
    {
        TestRun run;
        run.Start();
        run.Control<QPushButton>("cmdPrint")->click();
        MLControl<QPushButton>(run, "cmdPrint")->click();
        QCOMPARE(run.printer.dialogs.size(), std::size_t(2));
        const QStringList left = QDir(run.dir.path()).entryList({QStringLiteral("*.pdf")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }

    void fileNameIsThisRunsFileOnly()
    {
        TestRun run;
        // An earlier run left its file in the settings; this run has loaded nothing.
        QVERIFY(SaveSettings({1, run.dir.path().toStdString(), run.PathOf("earlier.kaz")},
                             run.SettingsFile()));
        run.Start();
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("earlier.kaz"));
        const QString first = PdfIn(run, "first.pdf");
        run.printer.pdfAnswers = {first};
        run.Control<QPushButton>("cmdPrint")->click();
        QVERIFY(!PdfText(first).contains(QStringLiteral("earlier.kaz")));
        QVERIFY(!PdfText(first).contains(QStringLiteral("ファイル:")));

        // Saved under a new name: the print names it, until every task is cleared.
        run.files.dialogAnswers.push_back(FileChoice{run.PathOf("saved.kaz"), "saved.kaz"});
        run.Control<QPushButton>("cmdSave")->click();
        QVERIFY(QFile::exists(QString::fromStdString(run.PathOf("saved.kaz"))));
        const QString second = PdfIn(run, "second.pdf");
        run.printer.pdfAnswers = {second};
        MLControl<QPushButton>(run, "cmdPrint")->click();
        QVERIFY(PdfText(second).contains(QStringLiteral("ファイル:saved.kaz")));
        run.files.yesNoAnswers = {true};
        MLControl<QPushButton>(run, "cmdClear")->click();
        QCOMPARE(run.Presenter().MakePrintJob(0).fileName, std::string());
    }
};

QTEST_MAIN(PrintButtonsTest)
#include "print_buttons_test.moc"
