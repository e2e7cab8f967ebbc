// The 改善目標 window: the 目標 button, its contents as the single-task window is edited,
// the target LI and its line in "KAZ.ini", scaling, and closing with the other windows.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "files/disk.h"
#include "layout/twips.h"
#include "window_test_support.h"
#include "windows/targets_window.h"

using namespace kaz;
using namespace kaz::test;

namespace {

TargetsWindow& Targets(TestRun& run) { return run.session->Targets(); }

template <typename T>
T* In(TestRun& run, const char* name)
{
    return Targets(run).findChild<T*>(QString::fromUtf8(name));
}

QString Label(TestRun& run, const char* name) { return In<QLabel>(run, name)->text(); }

// Row of the targets table by its input: Lav, H1, V1, H2, V2, A1, A2, F, LD, coupling.
QStringList TargetRow(TestRun& run, int row)
{
    auto* table = In<QTableWidget>(run, "tblTargets");
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << table->item(row, c)->text();
    return cells;
}

QStringList RuleRow(TestRun& run, int row)
{
    auto* table = In<QTableWidget>(run, "tblRules");
    return {table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text()};
}

void TypeAndCalc(TestRun& run, const std::vector<std::pair<const char*, QString>>& fields)
{
    for (const auto& [name, text] : fields)
        run.Control<QLineEdit>(name)->setText(text);
    run.Control<QPushButton>("cmdCalc")->click();
}

std::string FileText(const std::string& path) { return ReadWholeFile(path, 1000).value_or("?"); }

}  // namespace

class TargetsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void buttonOpensTheWindowWithTheCurrentTask()
    {
        TestRun run;
        run.Start();
        QVERIFY(!Targets(run).isVisible());  // not one of the start-up windows
        auto* button = run.Control<QPushButton>("cmdTarget");
        QCOMPARE(button->text(), QStringLiteral("目標(&G)"));
        QCOMPARE(button->geometry(), TwipsToPx(3900, 5040, 780, 375));
        QVERIFY(button->isVisible());
        // It takes no other button's place.
        for (auto* other : run.Single().findChildren<QPushButton*>())
            if (other != button)
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(other->objectName()));
        QCOMPARE(run.Single().size(), QSize(642, 374));

        // Typed text is taken over as by 計算 before the window shows the task.
        run.Control<QLineEdit>("txtTaskName")->setText(QStringLiteral("箱の積み上げ"));
        button->click();
        QVERIFY(Targets(run).isVisible());
        QCOMPARE(Targets(run).windowTitle(), QStringLiteral("改善目標"));
        QCOMPARE(Targets(run).size(),
                 QSize(TwipsToPx(kTargetsClientWidth), TwipsToPx(kTargetsClientHeight)));
        QCOMPARE(Label(run, "lblTask"), QStringLiteral("No.1　箱の積み上げ"));
        QCOMPARE(In<QDoubleSpinBox>(run, "spnTarget")->value(), 1.0);
        // The default task is acceptable as it stands: no input needs to change.
        QCOMPARE(Label(run, "lblLiNow"), QStringLiteral("0.55"));
        QCOMPARE(Label(run, "lblVerdict"), QStringLiteral("判定: 許容範囲"));
        QCOMPARE(Label(run, "lblNote"),
                 QStringLiteral("ほかの項目は今のままで、その項目だけを変えて LI を 1.00 "
                                "以下にする値です。"));
        const QStringList rows[] = {
            {"平均荷物重量 Lav", "5 kg", "変更不要", "0.55"},
            {"移動元水平位置 H1", "20 cm", "変更不要", "0.55"},
            {"移動先ひねり角 A2", "0 度", "変更不要", "0.55"},
            {"取り扱い頻度 F", "1 回/分", "変更不要", "0.55"},
            {"作業時間 LD", "8 時間", "変更不要", "0.55"},
            {"結合タイプ C", "良好", "変更不要", "0.55"},
        };
        const int rowOf[] = {0, 1, 6, 7, 8, 9};
        for (std::size_t i = 0; i < std::size(rows); ++i)
            QCOMPARE(TargetRow(run, rowOf[i]), rows[i]);
        QCOMPARE(Label(run, "lblZero"), QStringLiteral("0 になる係数はありません。"));
        // Lmax 10 kg: within every rule but the 8 kg of girls under 16 in continuous work.
        QCOMPARE(Label(run, "capRules"), QStringLiteral("重量の基準（最大荷物重量 Lmax = 10 kg）"));
        const QStringList rules[] = {
            {"女性 満18歳以上", "30 kg 未満 ✓", "20 kg 未満 ✓"},
            {"女性 満16歳以上満18歳未満", "25 kg 未満 ✓", "15 kg 未満 ✓"},
            {"女性 満16歳未満", "12 kg 未満 ✓", "8 kg 未満 ✗"},
            {"男性 満16歳以上満18歳未満", "30 kg 未満 ✓", "20 kg 未満 ✓"},
            {"男性 満16歳未満", "15 kg 未満 ✓", "10 kg 未満 ✗"},
        };
        for (int r = 0; r < 5; ++r)
            QCOMPARE(RuleRow(run, r), rules[r]);
        QCOMPARE(Label(run, "lblBodyMen"),
                 QStringLiteral(
                     "腰痛予防対策指針: 男性は体重 25.0 kg 以上なら目安（体重の 40%）の内です。"));
        QCOMPARE(Label(run, "lblBodyWomen"),
                 QStringLiteral(
                     "腰痛予防対策指針: 女性は体重 41.7 kg 以上なら目安（体重の 24%）の内です。"));
        QVERIFY(!In<QLabel>(run, "lblNoRules")->isVisible());
    }

    void followsEveryRecalculation()
    {
        TestRun run;
        run.Start();
        run.Control<QPushButton>("cmdTarget")->click();

        // H1 70 cm: HM is 0 at the origin, and only H1 itself can bring the LI back.
        TypeAndCalc(run, {{"txtHdist1", "70"}});
        QCOMPARE(Label(run, "lblZero"), QStringLiteral("H1 が 63 cm を超えているため HM = 0"));
        QCOMPARE(Label(run, "lblLiNow"), QString());
        // Beyond the limits is no missing value: the task needs urgent improvement.
        QCOMPARE(Label(run, "lblVerdict"), QStringLiteral("⚠ 判定: 早急な改善が必要（HM = 0）"));
        QCOMPARE(In<QLabel>(run, "lblVerdict")->property("verdictTone").toString(),
                 QStringLiteral("red"));
        QCOMPARE(TargetRow(run, 1), (QStringList{"移動元水平位置 H1", "70 cm", "63 cm", "0.86"}));
        QCOMPARE(TargetRow(run, 0),
                 (QStringList{"平均荷物重量 Lav", "5 kg", "この項目だけでは達成できません", ""}));

        // A field the analysis needs is missing: the rows say which.
        TypeAndCalc(run, {{"txtHdist1", "20"}, {"txtVdist1", ""}});
        QCOMPARE(TargetRow(run, 0),
                 (QStringList{"平均荷物重量 Lav", "5 kg", "V1 が入力されていません", ""}));
        QCOMPARE(TargetRow(run, 2).at(1), QStringLiteral("未入力"));
        QVERIFY(!TargetRow(run, 2).at(2).contains("V1 が"));  // V1 itself is what is searched

        // Lmax missing: no rules, a line saying why.
        TypeAndCalc(run, {{"txtVdist1", "50"}, {"txtLmax", ""}});
        QVERIFY(In<QLabel>(run, "lblNoRules")->isVisible());
        QCOMPARE(Label(run, "lblNoRules"), QStringLiteral("Lmax が未入力のため判定できません。"));
        QCOMPARE(Label(run, "capRules"), QStringLiteral("重量の基準"));
        for (const char* hidden : {"tblRules", "lblBodyMen", "lblBodyWomen"})
            QVERIFY2(!In<QWidget>(run, hidden)->isVisible(), hidden);

        TypeAndCalc(run, {{"txtLmax", "31"}});
        QCOMPARE(RuleRow(run, 0).at(1), QStringLiteral("30 kg 未満 ✗"));
        QVERIFY(In<QWidget>(run, "tblRules")->isVisible());

        // A task switch shows the other task.
        run.Presenter().SwitchTask(2);
        QCOMPARE(Label(run, "lblTask"), QStringLiteral("No.2"));
        QCOMPARE(Label(run, "capRules"), QStringLiteral("重量の基準"));  // an empty task
        run.Presenter().SwitchTask(1);

        // A grid edit of the shown task reaches the window with the single-task window's
        // refresh on the timer tick.
        run.Multi().findChild<QLineEdit*>(QStringLiteral("txtHdist1(1)"))->setText("30");
        run.Presenter().GridEdited(1);
        QTRY_COMPARE(TargetRow(run, 1).at(1), QStringLiteral("30 cm"));
    }

    void acceptableTaskNeedsNoChange()
    {
        TestRun run;
        run.Start();
        // Lav 10, H2 missing, no significant control: only the origin counts.
        // RWL = 23.1336 x VM 0.925 x DM 0.91 x FM 0.75 = 14.60 kg, LI = 10 / 14.60 = 0.68.
        TypeAndCalc(run, {{"txtLav", "10"}, {"txtHdist2", ""}});
        run.Control<QComboBox>("cmbSC")->setCurrentIndex(1);
        run.Control<QPushButton>("cmdTarget")->click();
        QCOMPARE(Label(run, "lblLiNow"), QStringLiteral("0.68"));
        QCOMPARE(TargetRow(run, 3),
                 (QStringList{"移動先水平位置 H2", "未入力", "変更不要", "0.68"}));
        for (int row = 0; row < 10; ++row) {
            QCOMPARE(TargetRow(run, row).at(2), QStringLiteral("変更不要"));
            QCOMPARE(TargetRow(run, row).at(3), QStringLiteral("0.68"));
        }

        // Against 0.50 a change is needed: Lav 7.3 kg (LI 0.4998); 7.4 kg would give 0.507.
        In<QDoubleSpinBox>(run, "spnTarget")->setValue(0.5);
        QCOMPARE(TargetRow(run, 0), (QStringList{"平均荷物重量 Lav", "10 kg", "7.3 kg", "0.50"}));
        QCOMPARE(TargetRow(run, 3).at(2), QStringLiteral("この項目だけでは達成できません"));
        QVERIFY(!TargetRow(run, 1).at(2).contains(QStringLiteral("変更不要")));
    }

    void closedWindowIsNotRedrawn()
    {
        TestRun run;
        run.Start();
        run.Control<QPushButton>("cmdTarget")->click();
        Targets(run).close();
        QVERIFY(run.Single().isVisible());  // closing it alone ends nothing
        TypeAndCalc(run, {{"txtHdist1", "70"}});
        QCOMPARE(Label(run, "lblZero"), QStringLiteral("0 になる係数はありません。"));
        // Opened again, it shows the task as it is now.
        run.Control<QPushButton>("cmdTarget")->click();
        QCOMPARE(Label(run, "lblZero"), QStringLiteral("H1 が 63 cm を超えているため HM = 0"));
    }

    void targetSpinChangesTargetsAndIsRemembered()
    {
        TestRun run;
        // A settings file of an older version: three lines, read as before with target 1.
        QVERIFY(WriteFileAtomically(run.SettingsFile(), " 1 \r\n/d\r\n/d/f\r\n"));
        run.Start();
        QCOMPARE(run.State().settings.DataDir, std::string("/d"));
        run.Control<QPushButton>("cmdTarget")->click();
        auto* spin = In<QDoubleSpinBox>(run, "spnTarget");
        QCOMPARE(spin->value(), 1.0);
        QCOMPARE(spin->minimum(), 0.5);
        QCOMPARE(spin->maximum(), 3.0);
        QCOMPARE(spin->singleStep(), 0.05);

        // The default task (LI 0.55) is above 0.50: the targets are now real changes.
        run.State().settings.DataDir = "/changed-by-a-file-dialog";
        spin->setValue(0.5);
        QCOMPARE(run.Presenter().LiTarget(), 0.5f);
        QCOMPARE(TargetRow(run, 0), (QStringList{"平均荷物重量 Lav", "5 kg", "4.5 kg", "0.49"}));
        QVERIFY(Label(run, "lblNote").contains("LI を 0.50 以下"));
        // Only the fourth line is written: the directory is the settings dialog's to keep.
        QCOMPARE(FileText(run.SettingsFile()), std::string(" 1 \r\n/d\r\n/d/f\r\n .5 \r\n"));

        spin->stepBy(3);
        QCOMPARE(FileText(run.SettingsFile()), std::string(" 1 \r\n/d\r\n/d/f\r\n .65 \r\n"));
        // A typed value counts when it is complete, rounded to the spin's step.
        auto* edit = spin->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, "2.23");
        QCOMPARE(run.Presenter().LiTarget(), 0.65f);  // nothing per key
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(run.Presenter().LiTarget(), 2.25f);
        QCOMPARE(spin->value(), 2.25);
        QCOMPARE(FileText(run.SettingsFile()), std::string(" 1 \r\n/d\r\n/d/f\r\n 2.25 \r\n"));

        // The next run starts with it.
        run.session.reset();
        run.Start();
        QCOMPARE(run.Presenter().LiTarget(), 2.25f);
        run.Control<QPushButton>("cmdTarget")->click();
        QCOMPARE(In<QDoubleSpinBox>(run, "spnTarget")->value(), 2.25);
        QVERIFY(Label(run, "lblNote").contains("LI を 2.25 以下"));
    }

    void scalesWithItsWindow()
    {
        TestRun run;
        run.Start();
        run.Control<QPushButton>("cmdTarget")->click();
        TargetsWindow& w = Targets(run);
        auto* table = In<QTableWidget>(run, "tblTargets");
        const QRect designTable = table->geometry();
        const int designColumn = table->columnWidth(2);
        const double designFont = table->font().pointSizeF();
        w.resize(w.width() * 3 / 2, w.height() * 3 / 2);
        QCOMPARE(table->geometry().left(), qRound(designTable.left() * 1.5));
        QCOMPARE(table->geometry().width(),
                 qRound(designTable.right() * 1.5 + 1.5) - qRound(designTable.left() * 1.5));
        QVERIFY(qAbs(table->columnWidth(2) - designColumn * 1.5) <= 1);
        QCOMPARE(table->font().pointSizeF(), designFont * 1.5);
        // Dragging one edge alone snaps back to the window's proportions.
        w.resize(w.width(), w.height() + 100);
        QVERIFY(qAbs(double(w.height()) / w.width() -
                     double(kTargetsClientHeight) / kTargetsClientWidth) < 0.01);
    }

    void hidesRestoresAndClosesWithTheGroup()
    {
        TestRun run;
        run.Start();
        // Closed: minimising and restoring an analysis window does not open it.
        run.Single().showMinimized();
        QTRY_VERIFY(!run.Result().isVisible());
        run.Single().showNormal();
        QTRY_VERIFY(run.Result().isVisible());
        QVERIFY(!Targets(run).isVisible());

        // Open: it hides with the others and comes back with them.
        run.Control<QPushButton>("cmdTarget")->click();
        run.Multi().showMinimized();
        QTRY_VERIFY(!Targets(run).isVisible());
        run.Multi().showNormal();
        QTRY_VERIFY(Targets(run).isVisible());

        // Closing any of the three windows closes it too.
        run.Result().close();
        QVERIFY(!Targets(run).isVisible());
        QVERIFY(!run.Single().isVisible());
        QVERIFY(!run.Multi().isVisible());
    }
};

QTEST_MAIN(TargetsWindowTest)
#include "targets_window_test.moc"
