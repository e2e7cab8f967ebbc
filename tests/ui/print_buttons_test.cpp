// The 印刷 buttons of both analysis windows: where they stand, the keyboard order, and what
// they print through the (scripted) print dialog, checked in the PDF's text.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "files/disk.h"
#include "files/file_session.h"
#include "files/settings.h"
#include "files/task_file.h"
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

// The headings of the task sheets.
const QString kTask1 = QStringLiteral("単一タスク解析タスクNo.1");
const QString kTask2 = QStringLiteral("単一タスク解析タスクNo.2");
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
            // No printer: the dialog opens on a PDF file in the data directory, named
            // after the task file.
            QCOMPARE(preset.format, QPrinter::PdfFormat);
            QCOMPARE(preset.outputFile, PdfIn(run, "two-tasks.pdf"));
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
        QVERIFY(!QFile::exists(PdfIn(run, "two-tasks.pdf")));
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
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            // The proposed PDF: "kaz.pdf" without a file, else the file's name.
            QCOMPARE(run.printer.dialogs[0].outputFile, PdfIn(run, "kaz.pdf"));
            QCOMPARE(run.printer.dialogs[1].outputFile, PdfIn(run, "saved.pdf"));
        }
        run.files.yesNoAnswers = {true};
        MLControl<QPushButton>(run, "cmdClear")->click();
        QCOMPARE(run.Presenter().MakePrintJob(0).fileName, std::string());
    }
};

// The 評価情報 and 比較 buttons of the multi-task window.
class DetailsAndCompareTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void newButtonsStandInFreeSpace()
    {
        TestRun run;
        run.Start();
        // 評価情報 in the single-task window, 比較 beside 読込 in the multi-task window.
        const std::pair<QWidget*, const char*> buttons[] = {{&run.Single(), "cmdDetails"},
                                                            {&run.Multi(), "cmdCompare"}};
        for (const auto& [form, name] : buttons) {
            auto* button = form->findChild<QPushButton*>(QString::fromUtf8(name));
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QVERIFY(form->rect().contains(button->geometry()));
            // Nothing else of the window is under it.
            for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != button && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(button->geometry()),
                             qPrintable(QStringLiteral("%1 under %2")
                                            .arg(other->objectName(), QString::fromUtf8(name))));
        }
        QCOMPARE(run.Control<QPushButton>("cmdDetails")->text(), QStringLiteral("評価情報(&V)"));
        QCOMPARE(MLControl<QPushButton>(run, "cmdCompare")->text(), QStringLiteral("比較(&M)"));
        // They come last in the keyboard order, after 読込.
        QCOMPARE(run.Control<QWidget>("cmdLoad")->nextInFocusChain(),
                 run.Control<QWidget>("cmdDetails"));
        QCOMPARE(MLControl(run, "cmdLoad")->nextInFocusChain(), MLControl(run, "cmdCompare"));
    }

    void detailsAreEditedSavedPrintedAndTheAssessorRemembered()
    {
        TestRun run;
        // The assessor of an earlier set, remembered as the fifth line.
        Write(run.SettingsFile(), " 2 \r\n\r\n\r\n 1 \r\nYamada\r\n");
        run.Start();
        QCOMPARE(run.State().settings.Assessor, std::string("Yamada"));
        OfferExample(run);
        MLControl<QPushButton>(run, "cmdLoad")->click();

        // 取消 changes nothing; the dialog starts with the remembered assessor.
        QString shownAssessor;
        AnswerDialog([&](QDialog* d) {
            shownAssessor = d->findChild<QLineEdit*>("txtAssessor")->text();
            d->findChild<QLineEdit*>("txtSite")->setText(QStringLiteral("捨てる"));
            d->findChild<QPushButton*>("cmdCancel")->click();
        });
        run.Control<QPushButton>("cmdDetails")->click();
        QCOMPARE(shownAssessor, QStringLiteral("Yamada"));
        QCOMPARE(run.EngineState().table.details, AssessmentDetails{});

        AnswerDialog([](QDialog* d) {
            d->findChild<QLineEdit*>("txtSite")->setText(QStringLiteral("第二工場"));
            d->findChild<QLineEdit*>("txtWorker")->setText(QStringLiteral("田中"));
            d->findChild<QLineEdit*>("txtAssessor")->setText(QStringLiteral("山田"));
            d->findChild<QLineEdit*>("txtNote")->setText(QStringLiteral("午前"));
            d->findChild<QPushButton*>("cmdExec")->click();
        });
        run.Control<QPushButton>("cmdDetails")->click();
        const AssessmentDetails want{"第二工場", "", "田中", "山田", "", "午前"};
        QCOMPARE(run.EngineState().table.details, want);
        // The new assessor replaces the remembered one; the other lines (the first four and the
        // recent file of the load) stay.
        const std::string ini = ReadWholeFile(run.SettingsFile(), 1000).value();
        QVERIFY2(ini.starts_with(" 2 \r\n\r\n\r\n 1 \r\n\x8e\x52\x93\x63\r\n/") &&
                     ini.ends_with("two-tasks.kaz\r\n"),
                 ini.c_str());

        // Unsaved details count as a change; saved, they follow the tasks in the file.
        QVERIFY(!SameTaskSet(run.EngineState().table, ReadBack(run.PathOf("two-tasks.kaz"))));
        run.files.dialogAnswers.push_back(FileChoice{run.PathOf("with.kaz"), "with.kaz"});
        MLControl<QPushButton>(run, "cmdSave")->click();
        const std::string bytes = ReadWholeFile(run.PathOf("with.kaz"), 10000).value();
        QVERIFY(bytes.starts_with(ReadWholeFile(run.PathOf("two-tasks.kaz"), 10000).value()));
        QCOMPARE(ReadBack(run.PathOf("with.kaz")).details, want);

        const QString pdf = PdfIn(run, "details.pdf");
        run.printer.pdfAnswers = {pdf};
        MLControl<QPushButton>(run, "cmdPrint")->click();
        const QString text = PdfText(pdf);
        for (const char* part :
             {"事業場第二工場", "作業者田中", "評価者山田", "備考午前", "評価者署名"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }

    void compareChoosesTheAfterFileAndPrintsBoth()
    {
        TestRun run;
        run.Start();
        OfferExample(run);
        MLControl<QPushButton>(run, "cmdLoad")->click();
        // After the change: task 1 lifts from 70 cm (HM 0), in a file of its own.
        TaskTable after = run.EngineState().table;
        after.task(1).H1 = 70;
        Write(run.PathOf("after.kaz"), WriteTaskFile(after));
        run.files.dialogAnswers.push_back(FileChoice{run.PathOf("after.kaz"), "after.kaz"});
        const QString pdf = PdfIn(run, "compare.pdf");
        run.printer.pdfAnswers = {pdf};
        run.files.dialogs.clear();
        MLControl<QPushButton>(run, "cmdCompare")->click();
        // The dialog asks for a task file, in the data folder, and proposes none: the set
        // loaded is the job before.
        QCOMPARE(run.files.dialogs.size(), std::size_t(1));
        const FileDialogSetup& asked = run.files.dialogs[0];
        QCOMPARE(asked.title, std::string("比較するファイル（改善後）の指定"));
        QVERIFY(!asked.save);
        QVERIFY2(asked.filter.starts_with("KAZ タスクファイル (*.kaz)|*.kaz|"),
                 asked.filter.c_str());
        QCOMPARE(asked.initialFile, std::string());
        QCOMPARE(asked.initialDir, run.State().settings.DataDir);
        QVERIFY(!asked.initialDir.empty());
        QCOMPARE(run.printer.dialogs.size(), std::size_t(1));
        // Named after both files: neither job's own assessment (after.pdf) is proposed.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            QCOMPARE(run.printer.dialogs[0].outputFile, PdfIn(run, "two-tasks-after比較.pdf"));
        const QString text = PdfText(pdf);
        for (const char* part :
             {"改善前後の比較", "改善前:two-tasks.kaz", "改善後:after.kaz",
              "判定:許容範囲判定指数=0.89（CLI）",
              "判定:早急な改善が必要（限界を超えるタスクあり）", "移動元荷物水平位置H120cm→70cm"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // The set in the windows is still the one loaded.
        QCOMPARE(run.EngineState().table.task(1).H1, 20.0f);

        // A file that is not a task file: the loader's message with its reason, as 読込 shows
        // it; nothing printed.
        Write(run.PathOf("other.kaz"), "kaz091\r\n");
        run.files.dialogAnswers.push_back(FileChoice{run.PathOf("other.kaz"), "other.kaz"});
        MLControl<QPushButton>(run, "cmdCompare")->click();
        QCOMPARE(run.printer.dialogs.size(), std::size_t(1));
        QVERIFY(!run.files.warnings.empty());
        QCOMPARE(run.files.warnings.back().second,
                 std::string(kMsgBadFormat) + "\r\n行 1: 「kaz090」ではありません");
    }

private:
    static void Write(const std::string& path, const std::string& bytes)
    {
        QFile f(QString::fromStdString(path));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static TaskTable ReadBack(const std::string& path)
    {
        TaskTable t;
        InitTaskTable(t);
        ReadTaskFile(ReadWholeFile(path, 10000).value_or(""), t);
        return t;
    }
};

int main(int argc, char** argv)
{
    // As QTEST_MAIN sets it up, for two test classes.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int rc = 0;
    PrintButtonsTest print;
    rc |= QTest::qExec(&print, argc, argv);
    DetailsAndCompareTest details;
    rc |= QTest::qExec(&details, argc, argv);
    return rc;
}
#include "print_buttons_test.moc"
