// A desktop user's expectations, driven with real key and mouse events: unsaved work is
// offered for saving before 読込 and the full クリア, a file changed on disk is not
// overwritten unasked, the file's name in the title, kaz FILE, recent files, the data
// folder check, the keyboard (tasks, fields, lists, Alt+letters, Ctrl+S/O/P, the target
// LI box), and windows that fit a small screen.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "files/cp932.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "layout/screen_fit.h"
#include "multi_task_support.h"
#include "print/assessment_document.h"
#include "widgets/li_target_box.h"
#include "widgets/up_down.h"
#include "window_test_support.h"
#include "windows/targets_window.h"

using namespace kaz;
using namespace kaz::test;

namespace {

using Answer = FileServices::Answer;

const QString kCaption = QStringLiteral("NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96");

FileChoice Choice(TestRun& run, const std::string& name)
{
    return {run.PathOf(name.c_str()), name};
}

std::string ReadBack(const std::string& path)
{
    return ReadWholeFile(path, 1 << 20).value_or("<none>");
}

// A five-task file whose task 1 has Lav `lav` and the name "作業".
std::string TaskFileWithLav(float lav)
{
    TaskTable t;
    InitTaskTable(t);
    t.task(1).Lav = lav;
    t.task(1).name = "作業";
    return WriteTaskFile(t);
}

void PutFile(TestRun& run, const char* name, const std::string& bytes, std::int64_t mtime)
{
    QVERIFY(WriteFileAtomically(run.PathOf(name), bytes));
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, run.PathOf(name).c_str(), times, 0), 0);
}

QLineEdit* Field(TestRun& run, const char* name) { return run.Control<QLineEdit>(name); }

// Starts the run and loads "job.kaz" (Lav 3 in task 1) through frmMain's 読込.
void StartWithJobLoaded(TestRun& run)
{
    run.Start();
    PutFile(run, "job.kaz", TaskFileWithLav(3), 1000000000);
    run.files.dialogAnswers = {FileChoice{run.PathOf("job.kaz"), "job.kaz"}};
    QTest::mouseClick(run.Control<QPushButton>("cmdLoad"), Qt::LeftButton);
}

// Types into a field of frmMain as a user does: click, select all, keys.
void TypeInto(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Runs `act` on the popup or modal box as soon as it is up.
void OnPopup(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        QVERIFY(w);
        act(w);
    });
}

// The session of a run started with a file named on the command line.
KazSession& StartWithFile(TestRun& run, const std::string& file)
{
    SessionOptions o;
    o.appDir = run.AppDir();
    o.settingsPath = run.SettingsFile();
    o.files = &run.files;
    o.printer = &run.printer;
    o.openFile = file;
    run.session = std::make_unique<KazSession>(o);
    run.session->Start();
    return *run.session;
}

// A right-click as the window system delivers it to the widget under the mouse.
void OpenContextMenu(QWidget* w)
{
    const QPoint at = w->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
}

bool Inside(const QRect& outer, const QRect& inner) { return outer.contains(inner, false); }

}  // namespace

class DesktopConventionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void loadAsksAboutUnsavedWorkFirst_data()
    {
        QTest::addColumn<bool>("fromGrid");
        QTest::addColumn<int>("answer");  // Answer
        QTest::newRow("frmMain キャンセル") << false << int(Answer::Cancel);
        QTest::newRow("frmMain いいえ") << false << int(Answer::No);
        QTest::newRow("frmMain はい") << false << int(Answer::Yes);
        QTest::newRow("frmML キャンセル") << true << int(Answer::Cancel);
        QTest::newRow("frmML いいえ") << true << int(Answer::No);
    }
    void loadAsksAboutUnsavedWorkFirst()
    {
        QFETCH(bool, fromGrid);
        QFETCH(int, answer);
        TestRun run;
        run.Start();
        PutFile(run, "other.kaz", TaskFileWithLav(3), 1000000000);
        // Loading right after start-up asks nothing.
        run.files.dialogAnswers = {Choice(run, "other.kaz")};
        Click(run.Control<QPushButton>("cmdLoad"));
        QVERIFY(run.files.threeWayQuestions.empty());
        QCOMPARE(run.EngineState().table.task(1).Lav, 3.0f);
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())
                         ->isActive());  // the grid shows the file

        // A change typed and not saved.
        if (fromGrid) {
            ActivateML(run);
            TypeInto(MLArray<QLineEdit>(run, "txtLav", 1), QStringLiteral("7"));
        } else {
            TypeInto(Field(run, "txtLav"), QStringLiteral("7"));
        }
        run.files.threeWayAnswers = {Answer(answer)};
        if (Answer(answer) == Answer::Yes)
            run.files.dialogAnswers = {Choice(run, "saved.kaz"), Choice(run, "other.kaz")};
        else
            run.files.dialogAnswers = {Choice(run, "other.kaz")};
        QWidget* window = fromGrid ? static_cast<QWidget*>(&run.Multi()) : &run.Single();
        Click(window->findChild<QPushButton*>("cmdLoad"));
        QCOMPARE(run.files.threeWayQuestions,
                 std::vector<std::string>{"変更が保存されていません。保存しますか？"});
        const QLineEdit* lav =
            fromGrid ? MLArray<QLineEdit>(run, "txtLav", 1) : Field(run, "txtLav");
        if (Answer(answer) == Answer::Cancel) {
            // Nothing was loaded: the open dialog never came, the change stays as typed.
            QCOMPARE(run.files.dialogs.size(), std::size_t(1));
            QCOMPARE(lav->text(), QStringLiteral("7"));
            QCOMPARE(run.EngineState().table.task(1).Lav, 3.0f);
            QTest::keyClick(const_cast<QLineEdit*>(lav), Qt::Key_Return);
            QCOMPARE(run.EngineState().table.task(1).Lav, 7.0f);
            return;
        }
        QCOMPARE(lav->text(), QStringLiteral("3"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 3.0f);
        if (Answer(answer) == Answer::Yes) {
            QCOMPARE(run.files.dialogs.at(1).title, std::string("保存ファイルの指定"));
            QCOMPARE(ReadBack(run.PathOf("saved.kaz")), TaskFileWithLav(7));
        }
    }

    void clearingEveryTaskAsksAboutUnsavedWork()
    {
        for (Answer answer : {Answer::Cancel, Answer::No}) {
            TestRun run;
            run.Start();
            ActivateML(run);
            TypeInto(MLArray<QLineEdit>(run, "txtLav", 2), QStringLiteral("12"));
            run.files.yesNoAnswers = {true};  // 全タスク番号のデータをクリアしてよろしいですか
            run.files.threeWayAnswers = {answer};
            Click(MLControl<QPushButton>(run, "cmdClear"));
            QCOMPARE(run.files.questions,
                     std::vector<std::string>{"全タスク番号のデータをクリアしてよろしいですか"});
            QCOMPARE(run.files.threeWayQuestions,
                     std::vector<std::string>{"変更が保存されていません。保存しますか？"});
            QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 2)->text(),
                     answer == Answer::Cancel ? QStringLiteral("12") : QString());
        }
        // The task-only クリア of frmMain asks only its own question.
        TestRun run;
        run.Start();
        TypeInto(Field(run, "txtLav"), QStringLiteral("7"));
        run.files.yesNoAnswers = {true};
        Click(run.Control<QPushButton>("cmdClear"));
        QVERIFY(run.files.threeWayQuestions.empty());
        QCOMPARE(Field(run, "txtLav")->text(), QString());
    }

    // 保存 proposes the set's own file: the one chosen last (the settings' at start-up, the
    // one saved or loaded since), but nothing once every task is cleared; then the name saved.
    void saveProposesNoNameForAClearedSet()
    {
        TestRun run;
        StartWithJobLoaded(run);
        // The dialog of a 保存 that is cancelled: nothing written.
        const auto proposed = [&run] {
            run.files.dialogs.clear();
            Click(run.Control<QPushButton>("cmdSave"));
            return run.files.dialogs.size() == 1 && run.files.dialogs[0].save &&
                           run.files.dialogs[0].initialDir == run.dir.path().toStdString()
                       ? run.files.dialogs[0].initialFile
                       : std::string("<no save dialog in the data folder>");
        };
        QCOMPARE(proposed(), run.PathOf("job.kaz"));

        ActivateML(run);
        run.files.yesNoAnswers = {true};  // 全タスク番号のデータをクリアしてよろしいですか
        Click(MLControl<QPushButton>(run, "cmdClear"));
        QCOMPARE(proposed(), std::string());
        // Cancelling the dialog kept the file chosen last.
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("job.kaz"));
        QCOMPARE(ReadBack(run.PathOf("job.kaz")), TaskFileWithLav(3));

        run.files.dialogAnswers = {Choice(run, "new.kaz")};
        Click(run.Control<QPushButton>("cmdSave"));
        QCOMPARE(proposed(), run.PathOf("new.kaz"));
    }

    void savingOverAFileChangedOnDiskAsks()
    {
        TestRun run;
        StartWithJobLoaded(run);
        // Another copy saves the same file meanwhile.
        const std::string theirs = TaskFileWithLav(4);
        PutFile(run, "job.kaz", theirs, 1000000060);

        TypeInto(Field(run, "txtLav"), QStringLiteral("9"));
        run.files.dialogAnswers = {Choice(run, "job.kaz")};
        run.files.yesNoAnswers = {true, false};  // overwrite: yes; changed since: no
        QTest::keyClick(&run.Single(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(run.files.questions,
                 (std::vector<std::string>{
                     "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか",
                     "このファイルは読み込んだ後に変更されています。上書きしますか？"}));
        QCOMPARE(ReadBack(run.PathOf("job.kaz")), theirs);

        // Answered yes, it is written; the next save over it asks only the usual question.
        run.files.questions.clear();
        for (int i = 0; i < 2; ++i) {
            run.files.dialogAnswers = {Choice(run, "job.kaz")};
            run.files.yesNoAnswers = {true, true};
            Click(run.Control<QPushButton>("cmdSave"));
        }
        QCOMPARE(run.files.questions.size(), std::size_t(3));
        QCOMPARE(ReadBack(run.PathOf("job.kaz")), TaskFileWithLav(9));
    }

    void titleNamesTheFileAndMarksUnsavedWork()
    {
        TestRun run;
        run.Start();
        QCOMPARE(run.Single().windowTitle(), kCaption);
        Click(run.Control<UpDown>("udLav")->UpButton());
        QCOMPARE(run.Single().windowTitle(), kCaption + " *");

        run.files.dialogAnswers = {Choice(run, "a")};  // ".kaz" is added to the typed name
        Click(run.Control<QPushButton>("cmdSave"));
        QCOMPARE(ReadBack(run.PathOf("a.kaz")).substr(0, 6), std::string("kaz090"));
        QCOMPARE(run.Single().windowTitle(), kCaption + " - a.kaz");
        QTest::keyClick(Field(run, "txtLmax"), Qt::Key_Up);
        QCOMPARE(run.Single().windowTitle(), kCaption + " - a.kaz*");
        // Back to the saved value: nothing unsaved.
        QTest::keyClick(Field(run, "txtLmax"), Qt::Key_Down);
        QCOMPARE(run.Single().windowTitle(), kCaption + " - a.kaz");
    }

    void fileNamedAtStartIsOpened()
    {
        TestRun run;
        PutFile(run, "start.kaz", TaskFileWithLav(6), 1000000000);
        StartWithFile(run, run.PathOf("start.kaz"));
        QCOMPARE(Field(run, "txtLav")->text(), QStringLiteral("6"));
        QCOMPARE(run.Control<QLineEdit>("txtTaskName")->text(), QStringLiteral("作業"));
        QCOMPARE(run.Single().windowTitle(), kCaption + " - start.kaz");
        QVERIFY(run.files.dialogs.empty());
        QCOMPARE(run.State().settings.LastDataFile, run.PathOf("start.kaz"));

        // A file that is not there is reported as by 読込, and the run goes on.
        TestRun missing;
        StartWithFile(missing, missing.PathOf("none.kaz"));
        QCOMPARE(missing.files.warnings.size(), std::size_t(1));
        QCOMPARE(missing.files.warnings[0].first, std::string("ファイル指定エラー"));
        QCOMPARE(Field(missing, "txtLav")->text(), QStringLiteral("5"));
    }

    void recentFilesPopUpOnTheLoadButtonsRightClick()
    {
        TestRun run;
        run.Start();
        // None yet: the popup says so.
        OnPopup([](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 2);  // the heading, and "none yet"
            QVERIFY(!menu->actions().at(1)->isEnabled());
            menu->close();
        });
        OpenContextMenu(run.Control<QPushButton>("cmdLoad"));

        for (const char* name : {"one.kaz", "two.kaz"}) {
            PutFile(run, name, TaskFileWithLav(name[0] == 'o' ? 1 : 2), 1000000000);
            run.files.dialogAnswers = {Choice(run, name)};
            Click(run.Control<QPushButton>("cmdLoad"));
        }
        QCOMPARE(run.State().settings.RecentFiles,
                 (std::vector<std::string>{run.PathOf("two.kaz"), run.PathOf("one.kaz")}));
        QVERIFY(ReadBack(run.SettingsFile())
                    .ends_with(" 1 \r\n\r\n" + run.PathOf("two.kaz") + "\r\n" +
                               run.PathOf("one.kaz") + "\r\n"));

        // From the grid's 読込: the second entry by its number key.
        ActivateML(run);
        OnPopup([](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            QVERIFY(menu);
            QVERIFY(menu->actions().at(2)->text().contains(QStringLiteral("one.kaz")));
            QTest::keyClick(menu, Qt::Key_2);
        });
        OpenContextMenu(MLControl<QPushButton>(run, "cmdLoad"));
        QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 1)->text(), QStringLiteral("1"));
        QCOMPARE(run.State().settings.RecentFiles.front(), run.PathOf("one.kaz"));
        QVERIFY(run.files.dialogs.size() == 2);  // no open dialog for a recent file
    }

    // A path that CP932 cannot hold comes back exactly, in this run and the next, while
    // KAZ.ini keeps only the paths it can hold and no "?" in place of a character.
    void recentFilesKeepPathsOutsideCp932()
    {
        const std::string folder = "nu-\U00020BB7野家";  // 𠮷, beyond CP932
        TestRun run;
        QVERIFY(QDir(run.dir.path()).mkdir(QString::fromStdString(folder)));
        const std::string odd = run.PathOf((folder + "/job.kaz").c_str());
        QVERIFY(WriteFileAtomically(odd, TaskFileWithLav(4)));
        PutFile(run, "plain.kaz", TaskFileWithLav(2), 1000000000);
        run.Start();
        for (const std::string& path : {run.PathOf("plain.kaz"), odd}) {
            run.files.dialogAnswers = {FileChoice{path, path.substr(path.rfind('/') + 1)}};
            Click(run.Control<QPushButton>("cmdLoad"));
        }
        QCOMPARE(run.State().settings.RecentFiles,
                 (std::vector<std::string>{odd, run.PathOf("plain.kaz")}));
        const std::string ini = ReadBack(run.SettingsFile());
        QVERIFY2(ini.ends_with("\r\n" + run.PathOf("plain.kaz") + "\r\n") &&
                     ini.find('?') == std::string::npos,
                 ini.c_str());

        // The next run offers both; choosing the first loads it.
        run.session.reset();
        run.Start();
        QCOMPARE(run.State().settings.RecentFiles,
                 (std::vector<std::string>{odd, run.PathOf("plain.kaz")}));
        OnPopup([](QWidget* popup) { QTest::keyClick(popup, Qt::Key_1); });
        OpenContextMenu(run.Control<QPushButton>("cmdLoad"));
        QVERIFY(run.files.warnings.empty());
        QCOMPARE(Field(run, "txtLav")->text(), QStringLiteral("4"));
        QCOMPARE(run.State().settings.LastDataFile, odd);
    }

    void settingsRefuseAFolderThatCannotBeUsed()
    {
        TestRun run;
        QVERIFY(WriteFileAtomically(run.PathOf("plain"), "x"));
        run.Start();
        struct Case {
            std::string dir;
            std::string reason;
        } cases[] = {
            {run.PathOf("missing"), "フォルダが見つかりません"},
            {run.PathOf("plain"), "フォルダではありません"},
        };
        for (const Case& c : cases) {
            run.files.warnings.clear();
            bool stayedOpen = false;
            OnPopup([&c, &stayedOpen](QWidget* dialog) {
                auto* path = dialog->findChild<QLineEdit*>("txtDataPath");
                path->setText(QString::fromStdString(c.dir));
                QTest::keyClick(path, Qt::Key_Return);  // 決定 is the default button
                stayedOpen = dialog->isVisible();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            Click(run.Control<QPushButton>("cmdOption"));
            QVERIFY(stayedOpen);
            QCOMPARE(run.files.warnings.size(), std::size_t(1));
            QCOMPARE(run.files.warnings[0],
                     std::make_pair(std::string("設定エラー"),
                                    "データファイルディレクトリを使用できません\r\n" + c.reason));
            QCOMPARE(run.State().settings.DataDir, std::string());
            QVERIFY(!PathExists(run.SettingsFile()));
        }
    }

    void keyboardSwitchesTasksAndStepsFields()
    {
        TestRun run;
        run.Start();
        QLineEdit* lav = Field(run, "txtLav");
        auto* task = run.Control<QLabel>("lblTaskN");
        // Up/Down in a field step it as its spin does, and calculate.
        lav->setFocus();
        QTest::keyClick(lav, Qt::Key_Up);
        QCOMPARE(lav->text(), QStringLiteral("6"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 6.0f);
        QTest::keyClick(lav, Qt::Key_Down);
        QTest::keyClick(lav, Qt::Key_Down);
        QCOMPARE(lav->text(), QStringLiteral("4"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 4.0f);

        // PageDown/PageUp in any field switch the task; typed text goes with its task.
        TypeInto(Field(run, "txtLmax"), QStringLiteral("15"));
        QTest::keyClick(Field(run, "txtLmax"), Qt::Key_PageDown);
        QCOMPARE(task->text(), QStringLiteral("2"));
        QCOMPARE(run.EngineState().table.task(1).Lmax, 15.0f);
        QTest::keyClick(run.Control<QComboBox>("cmbSC"), Qt::Key_PageDown);
        QCOMPARE(task->text(), QStringLiteral("3"));
        QTest::keyClick(run.Control<QLineEdit>("txtTaskName"), Qt::Key_PageUp);
        QTest::keyClick(run.Control<QLineEdit>("txtTaskName"), Qt::Key_PageUp);
        QCOMPARE(task->text(), QStringLiteral("1"));
        QCOMPARE(Field(run, "txtLmax")->text(), QStringLiteral("15"));

        // The task spin is reached by Tab (just before the name) and steps with Up/Down.
        auto* name = run.Control<QLineEdit>("txtTaskName");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Backtab);
        auto* spin = run.Control<UpDown>("udTaskN");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin));
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(task->text(), QStringLiteral("2"));
        QTest::keyClick(spin, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
    }

    void enterOnAListCalculates()
    {
        TestRun run;
        run.Start();
        auto* coupling = run.Control<QComboBox>("cmbCouple");
        // Typed Lav and a list set without an event: Enter on the list takes both over.
        Field(run, "txtLav")->setText(QStringLiteral("8"));
        {
            const QSignalBlocker quiet(coupling);
            coupling->setCurrentIndex(2);
        }
        coupling->setFocus();
        QTest::keyClick(coupling, Qt::Key_Return);
        QCOMPARE(run.EngineState().table.task(1).coupling, std::int16_t(3));
        QCOMPARE(run.EngineState().table.task(1).Lav, 8.0f);

        ActivateML(run);
        MLArray<QLineEdit>(run, "txtLav", 3)->setText(QStringLiteral("11"));
        auto* sc = MLArray<QComboBox>(run, "cmbSC", 3);
        sc->setFocus();
        QTest::keyClick(sc, Qt::Key_Enter);
        QCOMPARE(run.EngineState().table.task(3).Lav, 11.0f);
    }

    void everyButtonHasAnAltLetterAndTheCommonKeysWork()
    {
        TestRun run;
        run.Start();
        for (QWidget* window :
             {static_cast<QWidget*>(&run.Single()), static_cast<QWidget*>(&run.Multi())}) {
            QStringList letters;
            for (const QPushButton* b : window->findChildren<QPushButton*>()) {
                const QString t = b->text();
                const qsizetype amp = t.indexOf('&');
                QVERIFY2(amp >= 0 && amp + 1 < t.size(), qPrintable(b->objectName() + " " + t));
                QVERIFY2(!letters.contains(t.mid(amp + 1, 1)), qPrintable(t));
                letters << t.mid(amp + 1, 1);
            }
        }
        QCOMPARE(run.Control<QPushButton>("cmdCalc")->text(), QStringLiteral("計算(&C)"));

        // Alt+C is 計算: the typed value is taken over.
        Field(run, "txtLav")->setText(QStringLiteral("9"));
        QTest::keyClick(&run.Single(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(run.EngineState().table.task(1).Lav,
                     9.0f);  // the button's click is shown first

        // Ctrl+O, Ctrl+S and Ctrl+P open the load, save and print dialogs (all cancelled).
        run.files.threeWayAnswers = {Answer::No};
        QTest::keyClick(Field(run, "txtLav"), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(Field(run, "txtLav"), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(Field(run, "txtLav"), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(run.files.dialogs.size(), std::size_t(2));
        QCOMPARE(run.files.dialogs[0].title, std::string("データファイルの指定"));
        QCOMPARE(run.files.dialogs[1].title, std::string("保存ファイルの指定"));
        QCOMPARE(run.files.dialogs[0].filter,
                 std::string("KAZ タスクファイル (*.kaz)|*.kaz|すべてのファイル (*)|*"));
        QCOMPARE(run.printer.dialogs.size(), std::size_t(1));

        ActivateML(run);
        QTest::keyClick(&run.Multi(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(run.files.dialogs.size(), std::size_t(3));
    }

    void targetBoxReadsFullWidthDigitsAndSaysWhyItRefuses()
    {
        TestRun run;
        run.Start();
        Click(run.Control<QPushButton>("cmdTarget"));
        auto* box = run.session->Targets().findChild<LiTargetBox*>("spnTarget");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        // Text as an input method commits it, then Enter.
        auto* edit = box->findChild<QLineEdit*>();
        const auto typeIn = [box, edit](const QString& text) {
            box->setFocus();
            box->selectAll();
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        typeIn(QStringLiteral("０．７５"));
        QCOMPARE(run.Presenter().LiTarget(), 0.75f);
        for (const char* refused : {"0.3", "5"}) {
            run.files.warnings.clear();
            typeIn(QString::fromUtf8(refused));
            QCOMPARE(run.Presenter().LiTarget(), 0.75f);
            QTRY_COMPARE(run.files.warnings.size(), std::size_t(1));
            QCOMPARE(run.files.warnings[0].first, std::string("入力エラー"));
            QVERIFY(QString::fromStdString(run.files.warnings[0].second)
                        .startsWith(QString::fromUtf8(refused) + " は"));
            QVERIFY(run.files.warnings[0].second.ends_with("目標 LI は 0.5 から 3 までの値です。"));
            QCOMPARE(box->value(), 0.75);
        }
        QCOMPARE(LiTargetBox::RefusalReason(QStringLiteral("０．３"), 0.5, 3),
                 QStringLiteral("0.3 は小さすぎます。目標 LI は 0.5 から 3 までの値です。"));
        QCOMPARE(LiTargetBox::RefusalReason(QStringLiteral("2"), 0.5, 3), QString());
    }

    void outOfRangeValuesOfAFileAreNamedAndMarked()
    {
        TestRun run;
        run.Start();
        TaskTable t;
        InitTaskTable(t);
        t.task(2) = t.task(1);
        t.task(2).LD = 9;
        t.task(1).Lav = 120;
        const std::string bytes = WriteTaskFile(t);
        QVERIFY(WriteFileAtomically(run.PathOf("range.kaz"), bytes));
        run.files.dialogAnswers = {Choice(run, "range.kaz")};
        ActivateML(run);
        Click(MLControl<QPushButton>(run, "cmdLoad"));
        QCOMPARE(run.files.notes, std::vector<std::string>{
                                      "タスク 1 の Lav 120 は範囲外です。未入力として扱います。\r\n"
                                      "タスク 2 の LD 9 は範囲外です。未入力として扱います。"});
        // Both windows take them as missing, show them refused, and analyse without them.
        auto* ld = MLArray<QLineEdit>(run, "txtLD", 2);
        QCOMPARE(ld->text(), QString());
        QCOMPARE(ld->property("fieldMark").toString(), QStringLiteral("missing"));
        QCOMPARE(Field(run, "txtLav")->property("fieldMark").toString(), QStringLiteral("missing"));
        QCOMPARE(run.EngineState().table.task(2).LD, kMissing);
        QVERIFY(run.EngineState().results[2].LI[0] < 0);
        QCOMPARE(run.Presenter().MakePrintJob(0).engine.table.task(2).LD, kMissing);
        QCOMPARE(ReadBack(run.PathOf("range.kaz")), bytes);  // the file keeps them
        // A save writes them back as stored while they are still the values used in their
        // place; a value typed since is saved as typed.
        run.files.dialogAnswers = {Choice(run, "copy.kaz")};
        QCOMPARE(run.Presenter().Save(View::Multi), FileOutcome::Done);
        QCOMPARE(ReadBack(run.PathOf("copy.kaz")), bytes);
        ld->setText(QStringLiteral("4"));
        run.files.dialogAnswers = {Choice(run, "typed.kaz")};
        QCOMPARE(run.Presenter().Save(View::Multi), FileOutcome::Done);
        TaskTable back;
        QCOMPARE(ReadTaskFile(ReadBack(run.PathOf("typed.kaz")), back), ReadStatus::Ok);
        QCOMPARE(back.task(2).LD, 4.0f);
        QCOMPARE(back.task(1).Lav, 120.0f);
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("frame");  // the margins as left, top, right, bottom
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("fitted");
        // 1024 x 768 at scale 1.5: 683 x 512 logical pixels, a panel of 24 at the top.
        const QRect small(0, 24, 683, 488);
        const QRect frame(4, 28, 4, 4);
        QTest::newRow("fits as it is")
            << QRect(0, 0, 1920, 1080) << QPoint(33, 33) << QSize(726, 451) << frame
            << QPoint(33, 33) << QSize(726, 451);
        // 683 - 8 = 675 wide: 675 / 726 = 0.9298; height 451 * 0.9298 = 419.3.
        QTest::newRow("multi-task window, too wide") << small << QPoint(33, 33) << QSize(726, 451)
                                                     << frame << QPoint(0, 33) << QSize(675, 419);
        // 488 - 32 = 456 high: 456 / 528 = 0.8636; width 480 * 0.8636 = 414.5.
        QTest::newRow("改善目標, too high") << small << QPoint(100, 100) << QSize(480, 528) << frame
                                            << QPoint(100, 24) << QSize(414, 456);
        QTest::newRow("moved in from the right") << small << QPoint(600, 30) << QSize(396, 148)
                                                 << frame << QPoint(279, 30) << QSize(396, 148);
    }
    void windowsFitTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, wanted);
        QFETCH(QSize, client);
        QFETCH(QRect, frame);
        QFETCH(QPoint, place);
        QFETCH(QSize, fitted);
        const QMargins m(frame.x(), frame.y(), frame.width(), frame.height());
        const ScreenPlace p = FitToScreen(available, wanted, client, m);
        QCOMPARE(p.frameTopLeft, place);
        QCOMPARE(p.client, fitted);
        QVERIFY(Inside(available, QRect(p.frameTopLeft, p.client.grownBy(m))));
    }

    void everyWindowIsWholeOnThisScreen()
    {
        // Run at several screen scales by the test list: whatever the screen, every window
        // lies inside its available area, keeps its proportions and shows its lists whole.
        TestRun run;
        run.Start();
        Click(run.Control<QPushButton>("cmdTarget"));
        QTRY_VERIFY(run.session->Targets().isVisible());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const struct {
            QWidget* window;
            double aspect;
        } windows[] = {
            {&run.Single(), 5610.0 / 9630},
            {&run.Multi(), 6765.0 / 10890},
            {&run.Result(), 6855.0 / 9660},
            {&run.session->Targets(), double(kTargetsClientHeight) / kTargetsClientWidth},
        };
        for (const auto& w : windows) {
            QVERIFY2(Inside(available, w.window->frameGeometry()),
                     qPrintable(w.window->objectName()));
            QVERIFY2(std::abs(double(w.window->height()) / w.window->width() - w.aspect) < 0.01,
                     qPrintable(w.window->objectName()));
        }
        // Every list item shows whole, at this size and at 60 % of the design size.
        for (double f : {1.0, 0.6}) {
            run.Multi().resize(QSize(int(726 * f), int(451 * f)));
            for (const QComboBox* list : run.Multi().findChildren<QComboBox*>()) {
                QStyleOptionComboBox opt;
                opt.initFrom(list);
                opt.rect = list->rect();
                opt.frame = list->hasFrame();
                const QRect field = list->style()->subControlRect(
                    QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
                for (int i = 0; i < list->count(); ++i)
                    QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <=
                                 field.width(),
                             qPrintable(list->objectName() + " " + list->itemText(i)));
            }
        }
    }
};

QTEST_MAIN(DesktopConventionsTest)
#include "desktop_conventions_test.moc"
