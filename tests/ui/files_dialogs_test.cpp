// Loading and saving from frmMain, the settings dialog, and the explanation text.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "layout/twips.h"
#include "widgets/up_down.h"
#include "window_test_support.h"
#include "windows/settings_dialog.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// The start-up defaults saved with 7 typed as Lav of task 1.
const char* kSavedDefaults =
    "kaz090\r\n"
    "\r\n"
    " 5 \r\n"
    "\r\n"
    " 1 , 7 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n"
    "\r\n"
    " 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 \r\n"
    "\r\n"
    " 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 \r\n"
    "\r\n"
    " 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 \r\n"
    "\r\n"
    " 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 \r\n";

std::string ReadBack(const std::string& path)
{
    return ReadWholeFile(path, 1 << 20).value_or("<none>");
}

// The first member is the full path made by plain concatenation, so `dir` must end in a separator:
// Choice("/d/", "set.kaz") gives {"/d/set.kaz", "set.kaz"}, which is why the load tests can
// compare LastDataFile with run.PathOf.
FileChoice Choice(const std::string& dir, const std::string& name) { return {dir + name, name}; }

// Runs `act` on the modal dialog as soon as it is up, then returns.
void OnModal(const std::function<void(QWidget*)>& act)
{
    // A zero-delay single shot runs on the next event loop pass, and the button click that follows
    // blocks in the dialog's own loop, so the lambda runs while the dialog is up; OnModal must
    // therefore be called before that click.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // QVERIFY here returns from the lambda only, so a missing dialog records a failure and
        // skips `act` without leaving the test function.
        QVERIFY(modal);
        act(modal);
    });
}

}  // namespace

class FilesDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test slot of the class.
    void initTestCase() { PrepareTestApplication(); }

    void loadFillsTheWindowWithTaskOne()
    {
        TestRun run;
        run.Start();
        TaskTable saved;
        InitTaskTable(saved);
        saved.task(1).name = "荷 降ろし";
        saved.task(1).Lav = 12.5f;
        saved.task(2).Lav = 3;
        QVERIFY(WriteFileAtomically(run.PathOf("set.kaz"), WriteTaskFile(saved)));
        // Moving to task 2 first makes the check for currentTask 1 below show that loading resets
        // the shown task instead of keeping it.
        run.Control<UpDown>("udTaskN")->StepUp();  // task 2 shown before the load
        // The file stub hands out scripted answers in order, one for each file dialog it is asked
        // to show.
        run.files.dialogAnswers = {Choice(run.AppDir(), "set.kaz")};
        // Action
        run.Control<QPushButton>("cmdLoad")->click();
        // Expected
        QCOMPARE(run.EngineState().table.currentTask, 1);
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("1"));
        QCOMPARE(run.Control<QLineEdit>("txtTaskName")->text(), QStringLiteral("荷 降ろし"));
        // Lav 12.5f from the file is shown as "12.5", with no trailing zeros.
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("12.5"));
        QVERIFY(
            run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.1[荷 降ろし]】")));
        // Task 2 is never shown, yet its value came in with the file as well.
        QCOMPARE(run.EngineState().table.task(2).Lav, 3.0f);
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("set.kaz"));
        // DataDir becomes the folder of the chosen file, written as the run directory's path
        // without a trailing separator.
        QCOMPARE(run.State().settings.DataDir, run.dir.path().toStdString());
        // Each shown file dialog leaves its setup in `dialogs`; at(0) throws if no dialog was
        // shown.
        const FileDialogSetup& d = run.files.dialogs.at(0);
        QCOMPARE(d.title, std::string("データファイルの指定"));
        QCOMPARE(d.filter, std::string("KAZ タスクファイル (*.kaz)|*.kaz|すべてのファイル (*)|*"));
        QVERIFY(!d.save);
        QVERIFY(run.files.warnings.empty());
    }

    void failedLoadsLeaveEverythingAsItWas_data()
    {
        // An empty content writes no file and scripts no answer, so the file dialog comes back
        // cancelled.
        QTest::addColumn<QByteArray>("content");  // empty: the dialog is cancelled
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("cancelled") << QByteArray() << int(FileOutcome::Cancelled) << "";
        // A first line other than the lowercase marker counts as Cancelled and still raises a
        // warning.
        QTest::newRow("not a task file")
            << QByteArray("KAZ090\r\n\r\n 5 \r\n") << int(FileOutcome::Cancelled)
            << "対応できない形式のファイルが指定されました\r\n行 1: 「kaz090」ではありません";
        QTest::newRow("ends after the count")
            << QByteArray("kaz090\r\nnote\r\n 5 \r\n") << int(FileOutcome::Failed)
            << "ファイル名が正しく指定されていません\r\n行 4: ファイルが途中で終わっています";
        // A count of 11 is turned down on its own line, 3, before any task is read.
        QTest::newRow("more than ten tasks")
            << QByteArray("kaz090\r\n\r\n 11 \r\n") << int(FileOutcome::Failed)
            << "ファイル名が正しく指定されていません\r\n行 3: タスク数 11 は読み込めません（1〜10 件）";
    }
    void failedLoadsLeaveEverythingAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QFETCH(QString, warning);
        TestRun run;
        run.Start();
        // Text typed but not yet taken into the table; a failed load must leave it as typed.
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("33"));  // typed, not taken over
        const TaskTable before = run.EngineState().table;
        const Settings settingsBefore = run.State().settings;
        // The marker shows whether the load wrote a report: no row here may replace it.
        run.Result().ShowText("marker");
        if (!content.isEmpty()) {
            QVERIFY(WriteFileAtomically(run.PathOf("bad.kaz"), content.toStdString()));
            run.files.dialogAnswers = {Choice(run.AppDir(), "bad.kaz")};
        }
        // Load is called on the presenter directly so that the outcome can be checked; the int
        // cast lets it compare with the int column.
        QCOMPARE(int(run.Presenter().Load(View::Single)), status);
        QVERIFY(run.EngineState().table == before);
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("33"));
        QCOMPARE(run.Result().Text(), QStringLiteral("marker"));
        // The cancelled row leaves no trace at all, not even in the settings.
        if (warning.isEmpty()) {
            QVERIFY(run.files.warnings.empty());
            QVERIFY(run.State().settings == settingsBefore);
            return;
        }
        QCOMPARE(run.files.warnings.size(), std::size_t(1));
        QCOMPARE(run.files.warnings[0].first, std::string("ファイル指定エラー"));
        QCOMPARE(QString::fromStdString(run.files.warnings[0].second), warning);
        // A file that was picked but failed to read is still remembered as the last data file.
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("bad.kaz"));  // taken over anyway
    }

    void saveStoresTypedFieldsWithoutRecalculating()
    {
        TestRun run;
        run.Start();
        // The Lav of task 1 is only typed, and kSavedDefaults carries 7 in task 1's row, so saving
        // reads the fields as they stand.
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("7"));
        run.Result().ShowText("marker");
        run.files.dialogAnswers = {Choice(run.AppDir(), "out.kaz")};
        run.Control<QPushButton>("cmdSave")->click();
        QCOMPARE(ReadBack(run.PathOf("out.kaz")), std::string(kSavedDefaults));
        QCOMPARE(run.Result().Text(), QStringLiteral("marker"));  // saving analyses nothing
        QCOMPARE(run.files.dialogs.at(0).title, std::string("保存ファイルの指定"));
        QVERIFY(run.files.dialogs.at(0).save);
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("out.kaz"));
        // The target did not exist, so no overwrite question was asked.
        QVERIFY(run.files.questions.empty());
    }

    void saveOverAnExistingFile_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("overwrite declined") << false;
        QTest::newRow("overwrite accepted") << true;
    }
    void saveOverAnExistingFile()
    {
        QFETCH(bool, answer);
        TestRun run;
        run.Start();
        // A short, distinct old content, so that a declined overwrite can be seen to leave the
        // file untouched.
        const std::string old = "kaz090\r\nold\r\n 0 \r\n";
        QVERIFY(WriteFileAtomically(run.PathOf("out.kaz"), old));
        run.Control<QLineEdit>("txtLav")->setText(QStringLiteral("7"));
        run.files.dialogAnswers = {Choice(run.AppDir(), "out.kaz")};
        // The scripted answer to the overwrite question.
        run.files.yesNoAnswers = {answer};
        const FileOutcome outcome = run.Presenter().Save(View::Single);
        QCOMPARE(run.files.questions,
                 std::vector<std::string>{
                     "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか"});
        QCOMPARE(outcome, answer ? FileOutcome::Done : FileOutcome::OverwriteDeclined);
        QCOMPARE(ReadBack(run.PathOf("out.kaz")), answer ? std::string(kSavedDefaults) : old);
        // No temp left: only the file and the settings, which keep the recent files.
        const QStringList left =
            answer ? QStringList{"KAZ.ini", "out.kaz"} : QStringList{"out.kaz"};
        // Hidden files are listed too, so a leftover temporary file would show up; KAZ.ini appears
        // only after a save that went through.
        QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden), left);
    }

    void saveCancelledOrToABadPlace()
    {
        TestRun run;
        run.Start();
        // Cancelled: nothing written, nothing said, the remembered file unchanged.
        QCOMPARE(run.Presenter().Save(View::Single), FileOutcome::Cancelled);
        QVERIFY(run.State().settings.LastDataFile.empty());
        QVERIFY(run.files.warnings.empty());
        // A directory that does not exist.
        run.files.dialogAnswers = {Choice(run.AppDir() + "missing/", "out.kaz")};
        // A folder that does not exist gives UnsuitableName and a 保存エラー warning instead of a
        // write.
        QCOMPARE(run.Presenter().Save(View::Single), FileOutcome::UnsuitableName);
        QCOMPARE(run.files.warnings.size(), std::size_t(1));
        QCOMPARE(run.files.warnings[0].first, std::string("保存エラー"));
        QCOMPARE(run.files.warnings[0].second,
                 std::string("ファイル名が不適切です\r\nフォルダが見つかりません"));
        // Saving does not create the missing folder.
        QVERIFY(!PathExists(run.AppDir() + "missing"));
    }

    void settingsDialogShowsTheSettings()
    {
        TestRun run;
        // Written before Start, so the run reads it: startup view 2, data folder "/srv/data", no
        // last file.
        QVERIFY(WriteFileAtomically(run.SettingsFile(), " 2 \r\n/srv/data\r\n\r\n"));
        run.Start();
        const Settings& s = run.State().settings;
        // The dialog is built directly and never executed, so its layout can be checked without a
        // modal loop.
        SettingsDialog dialog(&run.Single(), StartupView(s), s.DataDir, &run.files, {});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("設定"));
        // The sizes are given in twips and turned into pixels by the same TwipsToPx the dialog is
        // checked against.
        QCOMPARE(dialog.size(), QSize(TwipsToPx(5940), TwipsToPx(2220)));
        // A startup view of 2 selects opMultiple.
        QVERIFY(dialog.findChild<QRadioButton*>("opMultiple")->isChecked());
        QVERIFY(!dialog.findChild<QRadioButton*>("opSingle")->isChecked());
        QCOMPARE(dialog.findChild<QLineEdit*>("txtDataPath")->text(), QStringLiteral("/srv/data"));
        QCOMPARE(dialog.findChild<QGroupBox*>("fraStartup")->title(),
                 QStringLiteral("初期表示画面"));
        QCOMPARE(dialog.findChild<QGroupBox*>("fraStartup")->geometry(),
                 TwipsToPx(240, 120, 3975, 615));
        QCOMPARE(dialog.findChild<QPushButton*>("cmdExec")->geometry(),
                 TwipsToPx(3840, 1680, 855, 375));
        QCOMPARE(dialog.findChild<QPushButton*>("cmdCancel")->geometry(),
                 TwipsToPx(4800, 1680, 855, 375));
        QVERIFY(dialog.findChild<QPushButton*>("cmdExec")->isDefault());
        // The dialog has no close button, so 取消, Esc or 決定 are its only ways out.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void settingsDialogExecWritesTheFile()
    {
        TestRun run;
        run.Start();
        // A file chosen earlier in the run is remembered by 決定.
        run.State().settings.LastDataFile = "/home/u/作業/lift.kaz";
        // The data folder must exist (and be writable) to be taken.
        const std::string data = run.AppDir() + "作業";
        // mkpath creates the folder, since the dialog takes only a data folder that exists.
        QVERIFY(QDir().mkpath(QString::fromStdString(data)));
        OnModal([data](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("opMultiple")->setChecked(true);
            // The spaces around the path are trimmed: DataDir is expected without them.
            dialog->findChild<QLineEdit*>("txtDataPath")
                ->setText(QString::fromStdString("  " + data + "  "));
            dialog->findChild<QPushButton*>("cmdExec")->click();
        });
        // This click blocks in the settings dialog, where the OnModal lambda chooses the values
        // and presses 決定.
        run.Control<QPushButton>("cmdOption")->click();
        const Settings& s = run.State().settings;
        QCOMPARE(s.StartupView, std::int16_t(2));
        QCOMPARE(s.DataDir, data);
        // The settings file is stored in CP932 and holds the startup view, the data folder and the
        // last data file in that order, followed by a line " 1 ".
        QCOMPARE(ReadBack(run.SettingsFile()),
                 Utf8ToCp932(" 2 \r\n" + data + "\r\n/home/u/作業/lift.kaz\r\n 1 \r\n"));
        // The new startup view does not switch the running window.
        QCOMPARE(run.Presenter().CurrentView(),
                 View::Single);  // takes effect at the next start only
        QVERIFY(run.files.warnings.empty());
    }

    void settingsDialogCancelLeavesTheFile_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("取消") << false;
        QTest::newRow("Esc") << true;
    }
    void settingsDialogCancelLeavesTheFile()
    {
        QFETCH(bool, byEscape);
        TestRun run;
        const std::string old = " 1 \r\n/a\r\n/a/b.kaz\r\n";
        QVERIFY(WriteFileAtomically(run.SettingsFile(), old));
        run.Start();
        // Changed in memory only: cancelling must neither write this to the file nor set it back.
        run.State().settings.DataDir = "/changed/by/a/dialog";
        OnModal([byEscape](QWidget* dialog) {
            // A change made in the dialog, which the cancel must throw away.
            dialog->findChild<QRadioButton*>("opMultiple")->setChecked(true);
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        run.Control<QPushButton>("cmdOption")->click();
        QCOMPARE(ReadBack(run.SettingsFile()), old);
        QCOMPARE(run.State().settings.StartupView, std::int16_t(1));
        // The in-memory change survives the cancel, so cancelling reloads nothing.
        QCOMPARE(run.State().settings.DataDir, std::string("/changed/by/a/dialog"));
    }

    void settingsThatCannotBeWrittenAreReported()
    {
        TestRun run;
        QVERIFY(WriteFileAtomically(run.PathOf("plain-file"), "x"));
        run.Start();
        // The settings path lies under a regular file, so writing it fails.
        run.State().settingsPath = run.PathOf("plain-file/KAZ.ini");  // no directory there
        OnModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdExec")->click(); });
        run.Control<QPushButton>("cmdOption")->click();
        QCOMPARE(run.files.warnings.size(), std::size_t(1));
        QCOMPARE(run.files.warnings[0].first, std::string("設定エラー"));
        // The failed write leaves the plain file as it was.
        QCOMPARE(ReadBack(run.PathOf("plain-file")), std::string("x"));
    }

    void explanation_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("content");
        QTest::newRow("absent") << false << "";
        QTest::newRow("Japanese text") << true << "KAZの説明\r\n・持ち上げ指数LI\r\n";
        // An empty file is shown as empty text, not replaced by the default report.
        QTest::newRow("empty file") << true << "";
    }
    void explanation()
    {
        QFETCH(bool, present);
        QFETCH(QString, content);
        TestRun run;
        // The explanation is stored in CP932, so it is converted before it is written.
        if (present)
            QVERIFY(
                WriteFileAtomically(run.PathOf("readme.txt"), Utf8ToCp932(content.toStdString())));
        run.Start();
        run.Control<QPushButton>("cmdExp")->click();
        QCOMPARE(ShownText(run.Result()), present ? content : DefaultTaskText());
        // Showing the explanation does not switch the current view.
        QCOMPARE(run.Presenter().CurrentView(), View::Single);
        // The next edit brings the report back.
        run.Control<QComboBox>("cmbCouple")->setCurrentIndex(0);
        run.Control<QPushButton>("cmdCalc")->click();
        QCOMPARE(ShownText(run.Result()), DefaultTaskText());
    }
};

// QTEST_MAIN supplies main() for the class, and the .moc include is needed because Q_OBJECT sits
// in this .cpp file.
QTEST_MAIN(FilesDialogsTest)
#include "files_dialogs_test.moc"
