// The multi-task window with task files: load, save and clear all, and task sets of
// other sizes than five.

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "files/disk.h"
#include "files/task_file.h"
#include "multi_task_support.h"
#include "report/composite_report.h"
#include "report/display_model.h"
#include "text/number_text.h"
#include "widgets/up_down.h"

using namespace kaz;
using namespace kaz::test;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A valid task with every multiplier 1 but FM (F 1, LD 1): LI = Lav / 21.745584.
TaskRecord Plain(float lav, const char* name)
{
    TaskRecord t = ClearedRecord();
    t.name = name;
    t.Lav = lav;
    t.Lmax = lav + 2;
    t.H1 = t.H2 = 25;
    t.V1 = t.V2 = 75;
    t.A1 = t.A2 = 0;
    t.F = 1;
    t.LD = 1;
    t.SC = 2;
    return t;
}

// A task set of `count` tasks, Lav 2, 4, 6 ... so that the last task ranks first.
TaskTable TaskSet(int count, const char* comment)
{
    TaskTable t;
    InitTaskTable(t);
    t.comment = comment;
    t.taskCount = static_cast<std::int16_t>(count);
    const char* names[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int i = 1; i <= count; ++i)
        t.task(i) = Plain(2.0f * i, names[i - 1]);
    return t;
}

// Writes the table as a task file in the run's directory and scripts the dialog to pick it.
std::string OfferFile(TestRun& run, const TaskTable& table, const char* name)
{
    const std::string bytes = WriteTaskFile(table);
    if (!WriteFileAtomically(run.PathOf(name), bytes))
        qFatal("cannot write %s", name);
    run.files.dialogAnswers.push_back(FileChoice{run.PathOf(name), name});
    return bytes;
}

void CheckRowShows(TestRun& run, int row, const TaskRecord& r)
{
    QStringList want;
    for (const MultiColumn& c : kMultiColumns)
        want << Q(FieldNumberText(MeasureValue(r, c.measure)));
    QCOMPARE(RowTexts(run, row), want);
    QCOMPARE(MLArray<QCheckBox>(run, "chkUse", row)->isChecked(), r.use == 1);
    QVERIFY(MLArray(run, "txtLav", row)->isEnabled());
}

}  // namespace

class MultiTaskFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void loadShowsTheFileWithoutRecalculatingWhileFilling()
    {
        TestRun run;
        run.Start();
        run.Control<UpDown>("udTaskN")->StepUp();  // task 2 in frmMain before the load
        ActivateML(run);
        // State: every use box ticked; the file's use flags differ.
        TaskTable file = TaskSet(5, "午後の作業");
        file.task(1).use = 0;
        file.task(1).Lav = 12.5f;
        file.task(3).use = 0;
        file.task(5).use = 0;
        file.task(5).coupling = 7;  // none of the list's items: missing
        file.task(5).SC = 0;        // none of the list's items: あり
        OfferFile(run, file, "set.kaz");
        QSignalSpy reports(&run.Result(), &ResultWindow::textShown);
        // Action
        MLControl<QPushButton>(run, "cmdLoad")->click();
        // Expected: the table is the file's as every front end uses it (the file's own task 5
        // kept for a save), the grid shows it, one report was written.
        file.currentTask = 1;
        TaskTable used = file;
        used.task(5).coupling = static_cast<std::int16_t>(kMissing);
        used.task(5).SC = 1;
        used.asStored[5] = file.task(5);
        QVERIFY(run.EngineState().table == used);
        for (int i = 1; i <= kGridRows; ++i)
            CheckRowShows(run, i, used.task(i));
        QCOMPARE(MLArray<QComboBox>(run, "cmbCouple", 5)->currentIndex(), -1);
        QCOMPARE(MLArray<QComboBox>(run, "cmbSC", 5)->currentText(), QStringLiteral("あり"));
        QCOMPARE(MLArray<QComboBox>(run, "cmbSC", 4)->currentText(), QStringLiteral("なし"));
        QCOMPARE(MLControl<QLineEdit>(run, "txtFileComment")->text(), QStringLiteral("午後の作業"));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(ShownText(run.Result()), Q(BuildCompositeReport(run.EngineState())));
        QVERIFY(run.Result().Text().contains(QStringLiteral("No.4[四]です。")));
        QCOMPARE(MLLabel(run, "lblTaskN1", 7), QStringLiteral("   1"));  // task 4, origin (SC なし)
        // frmMain shows task 1, analysed directly: no RecalcSingle, so nothing was armed.
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("1"));
        QCOMPARE(run.Control<QLineEdit>("txtTaskName")->text(), QStringLiteral("一"));
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("12.5"));
        QCOMPARE(run.Control<QLabel>("lblLI")->text(), QStringLiteral(" 0.57"));
        QVERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QVERIFY(!PresenterProbe::AutoActionTimer(run.Presenter())->isActive());
    }

    void failedLoadChangesNothing()
    {
        TestRun run;
        run.Start();
        MLArray<QLineEdit>(run, "txtLav", 2)->setText(QStringLiteral("33"));  // typed only
        QVERIFY(WriteFileAtomically(run.PathOf("bad.kaz"), "kaz090\r\nx\r\n 3 \r\n"));
        run.files.dialogAnswers = {FileChoice{run.PathOf("bad.kaz"), "bad.kaz"}};
        const TaskTable before = run.EngineState().table;
        run.Result().ShowText("marker");
        QCOMPARE(run.Presenter().Load(View::Multi), FileOutcome::Failed);
        QCOMPARE(run.files.warnings.size(), std::size_t(1));
        QVERIFY(run.EngineState().table == before);
        QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 2)->text(), QStringLiteral("33"));
        QCOMPARE(run.Result().Text(), QStringLiteral("marker"));
    }

    void saveTakesTheGridFirst()
    {
        TestRun run;
        run.Start();
        TypeRow(run, 2, {"10", "12", "25", "75", "25", "75", "0", "0", "2", "8"}, 1, 1);
        MLControl<QLineEdit>(run, "txtFileComment")->setText(QStringLiteral(" 朝 "));
        run.files.dialogAnswers = {FileChoice{run.PathOf("out.kaz"), "out.kaz"}};
        MLControl<QPushButton>(run, "cmdSave")->click();
        const std::string saved = ReadWholeFile(run.PathOf("out.kaz"), 1 << 20).value_or("");
        QCOMPARE(saved.substr(0, 12), std::string("kaz090\r\n\x92\xa9\r\n"));  // "朝" in CP932
        QVERIFY(saved.find(" 1 , 10 , 12 , 25 , 75 , 25 , 75 , 0 , 0 , 2 , 8 , 2 , 2 \r\n") !=
                std::string::npos);
        QCOMPARE(run.EngineState().composite.valid, std::int16_t(2));  // analysed as well
    }

    void clearAll_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void clearAll()
    {
        QFETCH(bool, answer);
        TestRun run;
        run.Start();
        OfferFile(run, TaskSet(5, "午後"), "set.kaz");
        MLControl<QPushButton>(run, "cmdLoad")->click();
        run.Control<UpDown>("udTaskN")->StepUp();  // frmMain on task 2
        ActivateML(run);
        MLArray<QCheckBox>(run, "chkUse", 4)->setChecked(false);
        MLArray<QComboBox>(run, "cmbCouple", 3)->setCurrentIndex(2);
        MLArray<QLineEdit>(run, "txtLav", 3)->setText(QStringLiteral("33"));  // typed only
        MLArray<QLineEdit>(run, "txtLav", 1)->setFocus();
        run.Control<QLineEdit>("txtLav")->setFocus();  // frmMain's focus, for its next activation
        QCOMPARE(run.Single().focusWidget(), run.Control<QWidget>("txtLav"));
        const TaskTable before = run.EngineState().table;
        run.files.yesNoAnswers = {answer};
        // Action
        MLControl<QPushButton>(run, "cmdClear")->click();
        // Expected
        QCOMPARE(run.files.questions,
                 std::vector<std::string>{"全タスク番号のデータをクリアしてよろしいですか"});
        if (!answer) {
            QVERIFY(run.EngineState().table == before);
            QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 3)->text(), QStringLiteral("33"));
            QCOMPARE(MLControl<QLineEdit>(run, "txtFileComment")->text(), QStringLiteral("午後"));
            QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("2"));
            return;
        }
        const TaskTable& t = run.EngineState().table;
        QCOMPARE(t.taskCount, std::int16_t(5));
        QCOMPARE(t.currentTask, std::int16_t(1));
        QCOMPARE(t.comment, std::string());
        for (int i = 1; i <= kGridRows; ++i) {
            QCOMPARE(t.task(i), ClearedRecord());
            QCOMPARE(RowTexts(run, i), QStringList(10, QString()));
            QVERIFY(MLArray<QCheckBox>(run, "chkUse", i)->isChecked());
            QCOMPARE(MLArray<QComboBox>(run, "cmbCouple", i)->currentText(),
                     QStringLiteral("良好"));
            QCOMPARE(MLArray<QComboBox>(run, "cmbSC", i)->currentText(), QStringLiteral("あり"));
        }
        QCOMPARE(MLControl<QLineEdit>(run, "txtFileComment")->text(), QString());
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("1"));
        QCOMPARE(run.Control<QLineEdit>("txtTaskName")->text(), QString());
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QString());
        QCOMPARE(run.Control<QLabel>("lblLI")->text(), QString());
        QCOMPARE(MLLabel(run, "lblHM", 1), QString());
        QCOMPARE(MLLabel(run, "lblGSTLI", 5), QString());
        // The focus visits frmMain's task name and comes back to the comment box.
        QTRY_VERIFY(MLControl(run, "txtFileComment")->hasFocus());
        QCOMPARE(run.Single().focusWidget(), run.Control<QWidget>("txtTaskName"));
        QTRY_COMPARE(run.Presenter().CurrentView(), View::Multi);
        QTRY_COMPARE(ShownText(run.Result()),
                     QStringLiteral("【複数タスク解析結果】\r\n\r\n\r\n"
                                    "有効なタスクがないので解析できません。\r\n"));
    }

    void moreThanFiveTasks()
    {
        TestRun run;
        run.Start();
        ActivateML(run);
        const std::string bytes = OfferFile(run, TaskSet(7, "七つ"), "seven.kaz");
        // Action: load from frmML.
        MLControl<QPushButton>(run, "cmdLoad")->click();
        // Expected: five rows show tasks 1 to 5; all seven tasks are analysed and reported.
        const TaskTable& t = run.EngineState().table;
        QCOMPARE(t.taskCount, std::int16_t(7));
        for (int i = 1; i <= kGridRows; ++i)
            CheckRowShows(run, i, t.task(i));
        QCOMPARE(run.EngineState().composite.valid, std::int16_t(7));
        // Ranks 3 to 7 stand on the origin rows of tasks 5 to 1; ranks 1 and 2 have no row.
        for (int task = 1; task <= kGridRows; ++task) {
            QCOMPARE(MLLabel(run, "lblTaskN1", 2 * task - 1),
                     QStringLiteral("   ") + QString::number(8 - task));
            QCOMPARE(MLLabel(run, "lblTaskN1", 2 * task), QString());
        }
        QCOMPARE(MLLabel(run, "lblGSTLI", 5), QStringLiteral(" 0.46"));
        QVERIFY(run.Result().Text().contains(QStringLiteral("No.7[七]です。")));
        QVERIFY(run.Result().Text().contains(QStringLiteral("　　   6      ")));
        // frmMain offers tasks 1 to 5 only.
        for (int i = 0; i < 6; ++i)
            run.Control<UpDown>("udTaskN")->StepUp();
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("5"));
        // Saving keeps tasks 6 and 7 as they came.
        run.files.dialogAnswers = {FileChoice{run.PathOf("again.kaz"), "again.kaz"}};
        MLControl<QPushButton>(run, "cmdSave")->click();
        QCOMPARE(ReadWholeFile(run.PathOf("again.kaz"), 1 << 20).value_or(""), bytes);
    }

    void fewerThanFiveTasks()
    {
        TestRun run;
        run.Start();
        QTRY_VERIFY(run.Single().isActiveWindow());
        const std::string bytes = OfferFile(run, TaskSet(3, "三つ"), "three.kaz");
        // Action: load from frmMain; the grid follows through its timer.
        run.Control<QPushButton>("cmdLoad")->click();
        QTRY_COMPARE(MLArray<QLineEdit>(run, "txtLav", 3)->text(), QStringLiteral("6"));
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        // Expected: rows 4 and 5 are empty and closed; their results are empty.
        for (int i = 4; i <= kGridRows; ++i) {
            QCOMPARE(RowTexts(run, i), QStringList(10, QString()));
            QVERIFY(!MLArray<QCheckBox>(run, "chkUse", i)->isChecked());
            for (const char* name :
                 {"chkUse", "txtLav", "udLav", "txtLD", "udLD", "cmbCouple", "cmbSC"})
                QVERIFY2(!MLArray(run, name, i)->isEnabled(), name);
            QCOMPARE(MLArray<QComboBox>(run, "cmbSC", i)->currentText(), QString());
            QCOMPARE(MLLabel(run, "lblGSTLI", i), QString());
            QCOMPARE(MLLabel(run, "lblHM", 2 * i), QString());
        }
        QCOMPARE(MLLabel(run, "lblTaskN1", 5), QStringLiteral("   1"));
        // frmMain offers tasks 1 to 3 only.
        for (int i = 0; i < 4; ++i)
            run.Control<UpDown>("udTaskN")->StepUp();
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("3"));
        // 計算 reads rows 1 to 3 only: slots 4 and 5 keep their start-up contents.
        ActivateML(run);
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(run.EngineState().table.task(4), ClearedRecord());
        run.files.dialogAnswers = {FileChoice{run.PathOf("again.kaz"), "again.kaz"}};
        MLControl<QPushButton>(run, "cmdSave")->click();
        QCOMPARE(ReadWholeFile(run.PathOf("again.kaz"), 1 << 20).value_or(""), bytes);
        // クリア brings back five open rows and five tasks in frmMain.
        run.files.yesNoAnswers = {true};
        MLControl<QPushButton>(run, "cmdClear")->click();
        QVERIFY(MLArray(run, "txtLav", 5)->isEnabled());
        QVERIFY(MLArray<QCheckBox>(run, "chkUse", 5)->isChecked());
        for (int i = 0; i < 6; ++i)
            run.Control<UpDown>("udTaskN")->StepUp();
        QCOMPARE(run.Control<QLabel>("lblTaskN")->text(), QStringLiteral("5"));
    }

    void returningFromADeclinedQuestionIsNoActivation_data()
    {
        QTest::addColumn<bool>("fromML");
        QTest::newRow("frmML クリア") << true;
        QTest::newRow("frmMain クリア") << false;
    }
    void returningFromADeclinedQuestionIsNoActivation()
    {
        QFETCH(bool, fromML);
        // State: a run with the desktop's own message boxes; a value typed, not taken over.
        QTemporaryDir dir;
        const SessionOptions o = DesktopDialogsIn(dir);
        KazSession session(o);
        session.Start();
        QWidget* window = fromML ? static_cast<QWidget*>(&session.Multi()) : &session.Single();
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_COMPARE(PresenterProbe::Pending(session.Presenter()), PendingAction::None);
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(session.Presenter())->isActive());
        const char* field = fromML ? "txtLav(1)" : "txtLav";
        window->findChild<QLineEdit*>(field)->setText(QStringLiteral("33"));
        session.Result().ShowText("marker");
        bool asked = false;
        QTimer::singleShot(50, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        // Action: クリア, answered No in the real box; the focus goes back to the window, as a
        // window manager gives it back to the box's parent.
        window->findChild<QPushButton*>("cmdClear")->click();
        QVERIFY(asked);
        window->activateWindow();
        // Expected: the window is active again, but its return is no activation: the typed
        // value is still only typed, and nothing was recalculated.
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_VERIFY(TimersIdle(session.Presenter()));
        QCOMPARE(session.Presenter().EngineState().table.task(1).Lav, 5.0f);
        QCOMPARE(window->findChild<QLineEdit*>(field)->text(), QStringLiteral("33"));
        QCOMPARE(session.Result().Text(), QStringLiteral("marker"));
        // Real activations afterwards still count.
        QWidget* other = fromML ? static_cast<QWidget*>(&session.Single()) : &session.Multi();
        other->activateWindow();
        QTRY_COMPARE(session.Presenter().CurrentView(), fromML ? View::Single : View::Multi);
        window->activateWindow();
        QTRY_COMPARE(session.Presenter().CurrentView(), fromML ? View::Multi : View::Single);
        QVERIFY(session.Result().Text() != QStringLiteral("marker"));
    }
};

QTEST_MAIN(MultiTaskFilesTest)
#include "multi_task_files_test.moc"
