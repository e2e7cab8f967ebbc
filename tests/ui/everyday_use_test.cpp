// Closing with unsaved work, the file dialogs' start, 説明, names the file cannot hold, and
// files with more tasks than the windows show.

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "multi_task_support.h"
#include "session/qt_file_services.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

using Answer = FileServices::Answer;

// Path and name are joined by plain concatenation, so no separator is added between dir and name;
// Choice("d/", "a.kaz") gives {"d/a.kaz", "a.kaz"}.
FileChoice Choice(const std::string& dir, const std::string& name) { return {dir + name, name}; }

std::string ReadBack(const std::string& path)
{
    return ReadWholeFile(path, 1 << 20).value_or("<none>");
}

bool AnyWindowVisible(TestRun& run)
{
    // The program counts as ended only when all three windows are hidden.
    return run.Single().isVisible() || run.Multi().isVisible() || run.Result().isVisible();
}

// Lav of task 1 typed in frmMain, not yet calculated.
void TypeLav(TestRun& run, const char* text)
{
    run.Control<QLineEdit>("txtLav")->setText(QString::fromUtf8(text));
}

// A file of `count` tasks, task k named "作業k" with Lav k.
TaskTable TableOf(int count)
{
    // The table is initialised first so that fields not set below keep their initial values.
    TaskTable t;
    InitTaskTable(t);
    // taskCount is 16-bit, so count must fit in std::int16_t.
    t.taskCount = static_cast<std::int16_t>(count);
    // Tasks are numbered from 1, and Lav is float(k), so in TableOf(5) task 3 has Lav 3.0f, the
    // value the load case checks.
    for (int k = 1; k <= count; ++k) {
        t.task(k) = DefaultTask();
        t.task(k).name = "作業" + std::to_string(k);
        t.task(k).Lav = float(k);
    }
    return t;
}

}  // namespace

// Each slot starts a fresh TestRun whose run.files is scripted: queued answers in dialogAnswers,
// threeWayAnswers and yesNoAnswers are taken in order, and every question, warning and note shown
// is recorded for the checks.
class EverydayUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any slot.
    void initTestCase() { PrepareTestApplication(); }

    // way 0 closes right after start-up, 1 after switching to the grid, 2 after a save, 3 after a
    // load followed by the grid.
    void closingAsksNothingWhileTheTableIsUnchanged()
    {
        // Each way of closing, in each view, right after start-up, a save and a load.
        for (int way = 0; way < 4; ++way) {
            // A new run per way, so no change or queued answer carries over from the last way.
            TestRun run;
            run.Start();
            if (way == 1)
                ActivateML(run);
            if (way == 2) {
                TypeLav(run, "7");
                run.files.dialogAnswers = {Choice(run.AppDir(), "a.kaz")};
                run.Control<QPushButton>("cmdSave")->click();
                // The "kaz090" start of the file shows the save really wrote a task file before
                // closing is tried.
                QCOMPARE(ReadBack(run.PathOf("a.kaz")).substr(0, 6), std::string("kaz090"));
            }
            if (way == 3) {
                TaskTable t = TableOf(5);
                QVERIFY(WriteFileAtomically(run.PathOf("b.kaz"), WriteTaskFile(t)));
                run.files.dialogAnswers = {Choice(run.AppDir(), "b.kaz")};
                run.Control<QPushButton>("cmdLoad")->click();
                QCOMPARE(run.EngineState().table.task(3).Lav, 3.0f);
                // Waiting until the auto-calculation timer stops keeps the grid switch from seeing
                // the table before the loaded file is shown.
                QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())
                                 ->isActive());  // the grid refilled
                ActivateML(run);
            }
            // Closing the result window must end the whole program without any three-way question.
            run.Result().close();
            QVERIFY2(run.files.threeWayQuestions.empty(), qPrintable(QString::number(way)));
            QVERIFY(!AnyWindowVisible(run));
        }
    }

    void closingWithChangesAsksAndFollowsTheAnswer()
    {
        // Each case queues the answer to the save question, says whether the save dialog returns a
        // file, and says whether the program should end.
        struct Case {
            const char* name;
            std::vector<Answer> answers;
            bool saveChosen;  // the save dialog returns a file
            bool closed;
        } cases[] = {
            {"cancel stays", {Answer::Cancel}, false, false},
            {"no closes unsaved", {Answer::No}, false, true},
            {"yes saves and closes", {Answer::Yes}, true, true},
            {"yes, save dialog cancelled, stays", {Answer::Yes}, false, false},
        };
        for (const Case& c : cases) {
            TestRun run;
            run.Start();
            TypeLav(run, "7");
            run.files.threeWayAnswers.assign(c.answers.begin(), c.answers.end());
            if (c.saveChosen)
                run.files.dialogAnswers = {Choice(run.AppDir(), "unsaved.kaz")};
            run.Control<QPushButton>("cmdExit")->click();
            // Each case asks exactly one question, whatever the answer.
            QCOMPARE(run.files.threeWayQuestions,
                     std::vector<std::string>{"変更が保存されていません。保存しますか？"});
            QVERIFY2(AnyWindowVisible(run) == !c.closed, c.name);
            QCOMPARE(run.Single().isVisible(), !c.closed);
            QCOMPARE(run.Result().isVisible(), !c.closed);
            // With a chosen file its bytes must equal a fresh serialisation of the engine's table;
            // otherwise no file may exist.
            const std::string saved = ReadBack(run.PathOf("unsaved.kaz"));
            if (c.saveChosen)
                QCOMPARE(saved, WriteTaskFile(run.EngineState().table));
            else
                QCOMPARE(saved, std::string("<none>"));
            // The typed 7 reaches the engine in every case, so the answer decides only saving and
            // closing.
            QCOMPARE(run.EngineState().table.task(1).Lav, 7.0f);
        }
    }

    void aFailedSaveKeepsTheProgramOpen()
    {
        TestRun run;
        run.Start();
        TypeLav(run, "7");
        run.files.threeWayAnswers = {Answer::Yes};
        // A file under /proc cannot be created there, so the save fails and exactly one warning is
        // shown.
        run.files.dialogAnswers = {FileChoice{"/proc/kaz/unsaved.kaz", "unsaved.kaz"}};
        run.Result().close();
        QCOMPARE(run.files.warnings.size(), std::size_t(1));
        QVERIFY(run.Single().isVisible() && run.Multi().isVisible() && run.Result().isVisible());
        // Asked again on the next close; after No the program ends.
        run.Single().close();
        // The second question shows that the failed save left the table marked as changed.
        QCOMPARE(run.files.threeWayQuestions.size(), std::size_t(2));
        QVERIFY(!AnyWindowVisible(run));
    }

    void aGridEditIsAChangeToo()
    {
        TestRun run;
        run.Start();
        ActivateML(run);
        // Editing the Lav box at index 4 of the grid marks the table changed just as the single
        // view does.
        MLArray<QLineEdit>(run, "txtLav", 4)->setText("33");
        run.files.threeWayAnswers = {Answer::Cancel};
        run.Multi().close();
        QCOMPARE(run.files.threeWayQuestions.size(), std::size_t(1));
        QVERIFY(run.Multi().isVisible());
        // Typing the old value back is no change.
        MLArray<QLineEdit>(run, "txtLav", 4)->setText("");
        run.Multi().close();
        // The count stays 1: the second close asked nothing and ended the program.
        QCOMPARE(run.files.threeWayQuestions.size(), std::size_t(1));
        QVERIFY(!AnyWindowVisible(run));
    }

    void fileDialogStartsInDataDirWithTheLastFileName()
    {
        QTemporaryDir data;
        QTemporaryDir other;
        // The start folder comes from the data directory, not from the folder of the last file;
        // only the name old.kaz is kept and put in the data directory.
        const FileDialogSetup setup{"保存ファイルの指定", other.path().toStdString() + "/old.kaz",
                                    data.path().toStdString(), "すべてのファイル (*.*)|*.*", true};
        const auto dialog = QtFileServices::MakeFileDialog(nullptr, setup);
        QCOMPARE(dialog->directory().absolutePath(), QDir(data.path()).absolutePath());
        QCOMPARE(dialog->selectedFiles(), QStringList{data.path() + "/old.kaz"});
    }

    void fileDialogNeverStartsInAPseudoFileSystem()
    {
        // Each of these folders is refused and the dialog opens in the home directory instead, and
        // /proc/kmsg is not offered as the name.
        for (const char* dir : {"/proc", "/proc/self", "/sys/kernel", "/dev"}) {
            const FileDialogSetup setup{"データファイルの指定", "/proc/kmsg", dir,
                                        "すべてのファイル (*.*)|*.*", false};
            const auto dialog = QtFileServices::MakeFileDialog(nullptr, setup);
            QCOMPARE(dialog->directory().absolutePath(), QDir::homePath());
        }
        // The real dialog comes up and goes again.
        QtFileServices services([] { return nullptr; });
        bool seen = false;
        // RunFileDialog blocks in the dialog's own event loop, so this zero-delay timer fires
        // while the dialog is shown, checks its folder and rejects it so the call returns.
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = dialog->directory().absolutePath() == QDir::homePath();
            dialog->reject();
        });
        // A rejected dialog yields no choice, which tests false.
        QVERIFY(!services.RunFileDialog(
            {"データファイルの指定", "/proc/kmsg", "/proc", "すべてのファイル (*.*)|*.*", false}));
        QVERIFY(seen);
    }

    void fileDialogTellsFileTypesByNameOnly()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report");  // a PDF without a telling name
        // The content starts like a PDF while the name has no extension, so only reading the file
        // could reveal its type.
        QVERIFY(WriteFileAtomically(pdf.toStdString(), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n"));
        // Qt's own provider reads the file to name its type; the dialog's must not.
        QVERIFY(QFileIconProvider().type(QFileInfo(pdf)).contains("PDF"));
        const auto dialog = QtFileServices::MakeFileDialog(
            nullptr, {"データファイルの指定", "", dir.path().toStdString(), "", false});
        QVERIFY(dialog->testOption(QFileDialog::DontUseCustomDirectoryIcons));
        const QAbstractFileIconProvider* icons = dialog->iconProvider();
        QVERIFY(icons);
        // The dialog's provider gives the plain "ファイル" for this file, some non-empty type for a
        // .pdf name that need not exist, and "フォルダー" for a directory.
        QCOMPARE(icons->type(QFileInfo(pdf)), QStringLiteral("ファイル"));
        QVERIFY(!icons->type(QFileInfo(dir.filePath("a.pdf"))).isEmpty());
        QCOMPARE(icons->type(QFileInfo(dir.path())), QStringLiteral("フォルダー"));
    }

    void explanationBringsTheResultWindowForward()
    {
        for (const bool multi : {false, true}) {
            TestRun run;
            // readme.txt is written in CP932 with a CRLF ending before start-up; the result window
            // must show it decoded, with a plain LF.
            QVERIFY(WriteFileAtomically(run.PathOf("readme.txt"), Utf8ToCp932("説明の本文\r\n")));
            run.Start();
            QWidget* from = &run.Single();
            if (multi) {
                ActivateML(run);
                from = &run.Multi();
            }
            // Waiting for the starting window to be active makes the later activation of the
            // result window a real change.
            QTRY_COMPARE(QApplication::activeWindow(), from);
            from->findChild<QPushButton*>("cmdExp")->click();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&run.Result()));
            QCOMPARE(run.Result().Text(), QStringLiteral("説明の本文\n"));
            // The presenter stays in the view whose button was pressed.
            QCOMPARE(run.Presenter().CurrentView(), multi ? View::Multi : View::Single);
        }
    }

    void namesTheFileCannotHoldAreAskedAbout()
    {
        TestRun run;
        run.Start();
        // The expected message lists é and 😀 as characters CP932 cannot hold, while "Caf" and 荷役
        // pass.
        run.Control<QLineEdit>("txtTaskName")->setText(QStringLiteral("Café 荷役😀"));
        // No: no dialog, no file.
        QCOMPARE(run.Presenter().Save(View::Single), FileOutcome::Cancelled);
        QCOMPARE(run.files.questions,
                 std::vector<std::string>{
                     "次の文字はファイルに保存できません：é 😀\r\n「?」に置き換えて保存しますか？"});
        QVERIFY(run.files.dialogs.empty());
        // Yes: saved with "?" in their place.
        run.files.yesNoAnswers = {true};
        run.files.dialogAnswers = {Choice(run.AppDir(), "cafe.kaz")};
        run.Control<QPushButton>("cmdSave")->click();
        QCOMPARE(run.files.dialogs.size(), std::size_t(1));
        const std::string bytes = ReadBack(run.PathOf("cafe.kaz"));
        // The name lies on its own CRLF-bounded line in CP932, each unsavable character replaced
        // by "?".
        QVERIFY(bytes.find("\r\n" + Utf8ToCp932("Caf? 荷役?") + "\r\n") != std::string::npos);
    }

    void moreThanFiveTasksAreNotedOncePerLoad()
    {
        TestRun run;
        run.Start();
        QVERIFY(WriteFileAtomically(run.PathOf("seven.kaz"), WriteTaskFile(TableOf(7))));
        QVERIFY(WriteFileAtomically(run.PathOf("five.kaz"), WriteTaskFile(TableOf(5))));
        run.files.dialogAnswers = {Choice(run.AppDir(), "seven.kaz"),
                                   Choice(run.AppDir(), "five.kaz")};
        run.Control<QPushButton>("cmdLoad")->click();
        const std::string note =
            "このファイルには 7 件のタスクがあります。タスク 6〜7 "
            "は計算には含まれますが、画面には表示されません。";
        // Loading seven.kaz gives one note naming the hidden tasks 6 to 7.
        QCOMPARE(run.files.notes, std::vector<std::string>{note});
        run.Control<QPushButton>("cmdLoad")->click();
        // Loading five.kaz, the second queued answer, adds no note.
        QCOMPARE(run.files.notes.size(), std::size_t(1));

        // From the grid: the note again, and the report still covers task 7.
        run.files.dialogAnswers = {Choice(run.AppDir(), "seven.kaz")};
        // The auto-calculation after loading five.kaz must finish before the grid is shown.
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())
                         ->isActive());  // the grid shows five.kaz
        ActivateML(run);
        MLControl<QPushButton>(run, "cmdLoad")->click();
        // Loading from the grid shows the note again, so it comes once per load of such a file,
        // not once per run.
        QCOMPARE(run.files.notes, (std::vector<std::string>{note, note}));
        // The report names 作業7, so hidden tasks still take part in the calculation.
        QTRY_VERIFY(run.Result().Text().contains(QStringLiteral("作業7")));
        // A loaded file is unchanged: closing asks nothing.
        run.Multi().close();
        // Showing only five of seven tasks does not count as a change.
        QVERIFY(run.files.threeWayQuestions.empty());
    }
};

// QTEST_MAIN creates the application and runs each private slot in order.
QTEST_MAIN(EverydayUseTest)
#include "everyday_use_test.moc"
