// Typing in the analysis windows: typed text survives the other window's actions, Enter
// calculates, stale results look stale, and refused or beyond-limit fields are marked.

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "files/disk.h"
#include "multi_task_support.h"
#include "text/number_text.h"
#include "widgets/chart_view.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// Real typing: the field gets the focus, its text is selected and replaced by key events;
// Japanese and full-width text arrives as an input method commits it.
void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(field, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
    QCOMPARE(field->text(), text);
}

// Both windows quiet after start-up: no activation, refresh or tick pending.
void Settle(TestRun& run)
{
    QTRY_VERIFY(run.Single().isActiveWindow());
    QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
    QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
}

void ClickUp(UpDown* spin) { QTest::mouseClick(spin->UpButton(), Qt::LeftButton); }

QColor TextColour(QLabel* label) { return label->palette().color(QPalette::Text); }

QString MarkOf(QLineEdit* field) { return field->property("fieldMark").toString(); }

}  // namespace

class TypedInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void typedInFrmMainSurvivesAGridSpinOfItsTask()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lmax = run.Control<QLineEdit>("txtLmax");
        auto* name = run.Control<QLineEdit>("txtTaskName");
        TypeInto(lmax, QStringLiteral("44"));
        TypeInto(name, QStringLiteral("箱"));
        QVERIFY(run.Single().ResultsStale());
        // Action: a spin arrow of another row first; frmMain is not refilled, its text stays.
        ClickUp(MLArray<UpDown>(run, "udLav", 3));
        QTRY_VERIFY(TimersIdle(run.Presenter()));
        QCOMPARE(lmax->text(), QStringLiteral("44"));
        QVERIFY(run.Single().ResultsStale());
        // Action: the Lav arrow of row 1, the task frmMain shows.
        ClickUp(MLArray<UpDown>(run, "udLav", 1));
        // Expected: 44 taken into the table, shown in both windows, analysed in both.
        const TaskRecord& t1 = run.EngineState().table.task(1);
        QCOMPARE(t1.Lmax, 44.0f);
        QCOMPARE(t1.Lav, 6.0f);
        QCOMPARE(t1.name, std::string("箱"));
        QCOMPARE(lmax->text(), QStringLiteral("44"));
        QCOMPARE(name->text(), QStringLiteral("箱"));
        QCOMPARE(MLArray<QLineEdit>(run, "txtLmax", 1)->text(), QStringLiteral("44"));
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("6"));
        QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QVERIFY(!run.Single().ResultsStale());
        QVERIFY(!run.Multi().ResultsStale());
        // And it is what a save writes.
        run.files.dialogAnswers = {FileChoice{run.PathOf("typed.kaz"), "typed.kaz"}};
        MLControl<QPushButton>(run, "cmdSave")->click();
        const std::string saved = ReadWholeFile(run.PathOf("typed.kaz"), 1 << 20).value_or("");
        QVERIFY2(saved.find(" 1 , 6 , 44 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n") !=
                     std::string::npos,
                 saved.c_str());
    }

    void typedInTheGridSurvivesATaskSwitch()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lav1 = MLArray<QLineEdit>(run, "txtLav", 1);
        auto* lav2 = MLArray<QLineEdit>(run, "txtLav", 2);
        TypeInto(lav1, QStringLiteral("33"));
        TypeInto(lav2, QStringLiteral("12kg"));  // the grid's leading-number rule
        QVERIFY(run.Multi().ResultsStale());
        // Action: the task switch of frmMain, from 1 to 2.
        ClickUp(run.Control<UpDown>("udTaskN"));
        QCOMPARE(run.EngineState().table.currentTask, 2);
        // Expected: on the grid's refill both typed values are taken, not replaced.
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QCOMPARE(lav1->text(), QStringLiteral("33"));
        QCOMPARE(lav2->text(), QStringLiteral("12"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 33.0f);
        QCOMPARE(run.EngineState().table.task(2).Lav, 12.0f);
        QVERIFY(!run.Multi().ResultsStale());
        // Task 2 is the one frmMain shows now: it follows with the grid's value.
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("12"));
        QVERIFY(run.Result().Text().startsWith(QStringLiteral("【単一タスク解析：No.2】")));
        // Back to task 1: the grid's 33 is what frmMain shows.
        QTest::mouseClick(run.Control<UpDown>("udTaskN")->DownButton(), Qt::LeftButton);
        QCOMPARE(run.Control<QLineEdit>("txtLav")->text(), QStringLiteral("33"));
    }

    void aFieldTypedInBothWindowsKeepsTheOneCalculated()
    {
        TestRun run;
        run.Start();
        Settle(run);
        TypeInto(run.Control<QLineEdit>("txtLmax"), QStringLiteral("77"));
        TypeInto(run.Control<QLineEdit>("txtLav"), QStringLiteral("8"));
        TypeInto(MLArray<QLineEdit>(run, "txtLmax", 1), QStringLiteral("21"));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        // The grid's 計算 commits its 21; frmMain's other typed value is kept beside it.
        QCOMPARE(run.EngineState().table.task(1).Lmax, 21.0f);
        QCOMPARE(run.EngineState().table.task(1).Lav, 8.0f);
        QCOMPARE(run.Control<QLineEdit>("txtLmax")->text(), QStringLiteral("21"));
        QCOMPARE(MLArray<QLineEdit>(run, "txtLav", 1)->text(), QStringLiteral("8"));
    }

    void enterCalculatesInEitherWindow()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lav = run.Control<QLineEdit>("txtLav");
        TypeInto(lav, QStringLiteral("10"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 5.0f);  // typing alone takes nothing
        QTest::keyClick(lav, Qt::Key_Return);
        QCOMPARE(run.EngineState().table.task(1).Lav, 10.0f);
        QCOMPARE(run.Control<QLabel>("lblLI")->text(),
                 Q(LabelText(run.EngineState().results[1].LI[0])));
        QVERIFY(run.Result().Text().contains(QStringLiteral("荷物平均重量は10kg")));
        QVERIFY(!run.Single().ResultsStale());

        auto* lav2 = MLArray<QLineEdit>(run, "txtLav", 2);
        TypeInto(lav2, QStringLiteral("9"));
        QTest::keyClick(lav2, Qt::Key_Enter);  // the keypad's Enter as well
        QCOMPARE(run.EngineState().table.task(2).Lav, 9.0f);
        QVERIFY(!run.Multi().ResultsStale());
        // Enter in the comment box is 計算 of that window too.
        auto* comment = MLControl<QLineEdit>(run, "txtFileComment");
        TypeInto(comment, QStringLiteral("倉庫"));
        QTest::keyClick(comment, Qt::Key_Return);
        QCOMPARE(run.EngineState().table.comment, std::string("倉庫"));
    }

    void resultsLookStaleWhileTheTextDiffers()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lav = run.Control<QLineEdit>("txtLav");
        auto* li = run.Control<QLabel>("lblLI");
        auto* picLI = run.Single().findChild<ChartView*>(QStringLiteral("picLI"));
        QVERIFY(picLI);
        const QColor normal = TextColour(li);
        const QString shown = li->text();
        TypeInto(lav, QStringLiteral("50"));
        QVERIFY(run.Single().ResultsStale());
        QVERIFY(TextColour(li) != normal);
        QVERIFY(picLI->Stale());
        QCOMPARE(li->text(), shown);  // the old result stays, marked as old
        QVERIFY(!run.Multi().ResultsStale());
        // Typing the computed text back makes the results current again.
        TypeInto(lav, QStringLiteral("5"));
        QVERIFY(!run.Single().ResultsStale());
        QCOMPARE(TextColour(li), normal);
        QVERIFY(!picLI->Stale());
        // A calculation ends the stale look.
        TypeInto(lav, QStringLiteral("7"));
        QVERIFY(run.Single().ResultsStale());
        run.Control<QPushButton>("cmdCalc")->click();
        QVERIFY(!run.Single().ResultsStale());
        QCOMPARE(TextColour(li), normal);

        // The grid: its labels and charts.
        auto* gcli = MLControl<QLabel>(run, "lblGCLI");
        auto* picCLI = run.Multi().findChild<ChartView*>(QStringLiteral("picCLI"));
        QVERIFY(picCLI);
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        TypeInto(MLArray<QLineEdit>(run, "txtFreq", 1), QStringLiteral("4"));
        QVERIFY(run.Multi().ResultsStale());
        QVERIFY(TextColour(gcli) != normal);
        QVERIFY(TextColour(MLArray<QLabel>(run, "lblSTLI", 1)) != normal);
        QVERIFY(picCLI->Stale());
        QVERIFY(!run.Single().ResultsStale());
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QVERIFY(!run.Multi().ResultsStale());
        QVERIFY(!picCLI->Stale());
        QCOMPARE(TextColour(gcli), normal);
    }

    // Nothing looks current that is not: the verdict greys with the numbers while typed text
    // is not calculated, and the title's unsaved mark follows each key and the details.
    void verdictGreysAndTheTitleMarksTypingAtOnce()
    {
        TestRun run;
        run.Start();
        Settle(run);
        const QString caption = run.Single().windowTitle();
        QVERIFY(!caption.endsWith('*'));
        auto* verdict = run.Control<QLabel>("lblVerdict");
        auto* li = run.Control<QLabel>("lblLI");
        auto* lav = run.Control<QLineEdit>("txtLav");
        const QColor green = verdict->palette().color(QPalette::WindowText);
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("green"));
        TypeInto(lav, QStringLiteral("50"));
        QCOMPARE(run.EngineState().table.task(1).Lav, 5.0f);  // not calculated
        QCOMPARE(verdict->palette().color(QPalette::WindowText), TextColour(li));
        QVERIFY(TextColour(li) != green);
        QCOMPARE(run.Single().windowTitle(), caption + " *");
        // The computed text typed back: current and unchanged again.
        TypeInto(lav, QStringLiteral("5"));
        QCOMPARE(verdict->palette().color(QPalette::WindowText), green);
        QCOMPARE(run.Single().windowTitle(), caption);
        // Enter calculates: the new verdict in its own colour; the set has changed.
        TypeInto(lav, QStringLiteral("50"));
        QTest::keyClick(lav, Qt::Key_Return);
        QCOMPARE(verdict->property("verdictTone").toString(), QStringLiteral("red"));
        QVERIFY(verdict->palette().color(QPalette::WindowText) != TextColour(li));
        QCOMPARE(run.Single().windowTitle(), caption + " *");

        // The grid: its verdict greys with its labels; the title follows a key there too.
        TestRun grid;
        grid.Start();
        Settle(grid);
        auto* jobVerdict = MLControl<QLabel>(grid, "lblVerdict");
        auto* gstli = MLArray<QLabel>(grid, "lblGSTLI", 1);
        const QColor tone = jobVerdict->palette().color(QPalette::WindowText);
        auto* freq = MLArray<QLineEdit>(grid, "txtFreq", 1);
        TypeInto(freq, QStringLiteral("4"));
        QCOMPARE(jobVerdict->palette().color(QPalette::WindowText), TextColour(gstli));
        QVERIFY(TextColour(gstli) != tone);
        QCOMPARE(grid.Single().windowTitle(), caption + " *");
        QTest::keyClick(freq, Qt::Key_Return);
        QVERIFY(jobVerdict->palette().color(QPalette::WindowText) != TextColour(gstli));
        QCOMPARE(grid.Single().windowTitle(), caption + " *");

        // 評価情報: the mark as soon as the dialog is closed with 決定.
        TestRun details;
        details.Start();
        Settle(details);
        QCOMPARE(details.Single().windowTitle(), caption);
        AnswerDialog([](QDialog* d) {
            d->findChild<QLineEdit*>("txtSite")->setText(QStringLiteral("第二工場"));
            d->findChild<QPushButton*>("cmdExec")->click();
        });
        details.Control<QPushButton>("cmdDetails")->click();
        QCOMPARE(details.Single().windowTitle(), caption + " *");
    }

    void refusedAndBeyondLimitFieldsAreMarked()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lav = run.Control<QLineEdit>("txtLav");
        auto* lmax = run.Control<QLineEdit>("txtLmax");
        auto* h1 = run.Control<QLineEdit>("txtHdist1");
        auto* v1 = run.Control<QLineEdit>("txtVdist1");
        auto* ld = run.Control<QLineEdit>("txtLD");
        QCOMPARE(MarkOf(lav), QString());
        const QColor normalBase = lav->palette().color(QPalette::Base);
        TypeInto(lav, QStringLiteral("abc"));
        TypeInto(lmax, QStringLiteral("150"));
        TypeInto(h1, QStringLiteral("70"));
        TypeInto(v1, QStringLiteral("１２"));  // full-width digits
        TypeInto(ld, QStringLiteral("．５"));  // full-width point
        QCOMPARE(MarkOf(lav), QString());      // marks follow a calculation, not the typing
        run.Control<QPushButton>("cmdCalc")->click();
        QCOMPARE(MarkOf(lav), QStringLiteral("missing"));
        QCOMPARE(lav->toolTip(), QStringLiteral("0〜100 kg の数値を入力してください"));
        QVERIFY(lav->palette().color(QPalette::Base) != normalBase);
        QCOMPARE(MarkOf(lmax), QStringLiteral("missing"));
        QCOMPARE(MarkOf(h1), QStringLiteral("limit"));
        QCOMPARE(h1->toolTip(), QStringLiteral("H1 が 63 cm を超えているため HM = 0"));
        QVERIFY(h1->palette().color(QPalette::Base) != normalBase);
        QVERIFY(h1->palette().color(QPalette::Base) != lav->palette().color(QPalette::Base));
        QCOMPARE(run.EngineState().table.task(1).V1, 12.0f);
        QCOMPARE(run.EngineState().table.task(1).LD, 0.5f);
        QCOMPARE(MarkOf(v1), QString());
        QCOMPARE(v1->toolTip(), QString());
        // Mended and calculated: the marks go.
        TypeInto(lav, QStringLiteral("5"));
        TypeInto(h1, QStringLiteral("20"));
        QTest::keyClick(h1, Qt::Key_Return);
        QCOMPARE(MarkOf(lav), QString());
        QCOMPARE(MarkOf(h1), QString());
        QCOMPARE(h1->toolTip(), QString());
        QCOMPARE(h1->palette().color(QPalette::Base), normalBase);
        QCOMPARE(MarkOf(lmax), QStringLiteral("missing"));  // stored as missing, shown so

        // The grid marks its rows by the same rule; the single-task window's are its own.
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        auto* f1 = MLArray<QLineEdit>(run, "txtFreq", 1);
        auto* a2 = MLArray<QLineEdit>(run, "txtAsym2", 1);
        TypeInto(f1, QStringLiteral("16"));
        TypeInto(a2, QStringLiteral("－5"));  // full-width minus: negative, refused
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(MarkOf(f1), QStringLiteral("limit"));
        QCOMPARE(
            f1->toolTip(),
            QStringLiteral("F 16 回/分・LD 0.5 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 13 "
                           "回/分 以上）にあるため FM = 0"));
        QCOMPARE(MarkOf(a2), QStringLiteral("missing"));
        QCOMPARE(a2->toolTip(), QStringLiteral("0〜180° の数値を入力してください"));
        QCOMPARE(MarkOf(MLArray<QLineEdit>(run, "txtLmax", 1)), QStringLiteral("missing"));
        // A cleared task has nothing entered yet: its empty fields stay unmarked.
        QCOMPARE(MarkOf(MLArray<QLineEdit>(run, "txtLav", 2)), QString());
        // frmMain follows the grid's edit of its task with the same marks.
        QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QCOMPARE(MarkOf(run.Control<QLineEdit>("txtFreq")), QStringLiteral("limit"));
        QCOMPARE(MarkOf(run.Control<QLineEdit>("txtAsym2")), QStringLiteral("missing"));
    }

    void lavAboveLmaxIsMarkedInBothWindows()
    {
        TestRun run;
        run.Start();
        Settle(run);
        auto* lav = run.Control<QLineEdit>("txtLav");
        const QColor normalBase = lav->palette().color(QPalette::Base);
        TypeInto(lav, QStringLiteral("12"));  // Lmax is 10
        run.Control<QPushButton>("cmdCalc")->click();
        for (const char* name : {"txtLav", "txtLmax"}) {
            auto* field = run.Control<QLineEdit>(name);
            QCOMPARE(MarkOf(field), QStringLiteral("inconsistent"));
            QCOMPARE(field->toolTip(), QStringLiteral("Lav が Lmax を超えています"));
            QVERIFY(field->palette().color(QPalette::Base) != normalBase);
        }
        // The grid shows the same task with the same marks; a larger Lmax there clears both.
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
        QCOMPARE(MarkOf(MLArray<QLineEdit>(run, "txtLav", 1)), QStringLiteral("inconsistent"));
        auto* lmax1 = MLArray<QLineEdit>(run, "txtLmax", 1);
        QCOMPARE(lmax1->toolTip(), QStringLiteral("Lav が Lmax を超えています"));
        TypeInto(lmax1, QStringLiteral("15"));
        MLControl<QPushButton>(run, "cmdCalc")->click();
        QCOMPARE(MarkOf(lmax1), QString());
        QCOMPARE(MarkOf(MLArray<QLineEdit>(run, "txtLav", 1)), QString());
        QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
        QCOMPARE(MarkOf(lav), QString());
        QCOMPARE(lav->palette().color(QPalette::Base), normalBase);
    }
};

QTEST_MAIN(TypedInputTest)
#include "typed_input_test.moc"
