// Typing lands where the user looks: after one of the program's message boxes the focus is
// back on the control that caused it, in its own window, even where the desktop hands it
// to another window as the box closes; Esc closes 改善目標 and nothing else.

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "multi_task_support.h"
#include "window_test_support.h"
#include "windows/targets_window.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// Runs `act` on the program's next modal box as soon as it is up and takes the keys.
void OnBox(const std::function<void(QMessageBox*)>& act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow() && box->focusWidget()) {
            poll->deleteLater();
            poll->stop();
            act(box);
        }
    });
    poll->start(5);
}

// The text part of a field or of the target LI box, where clicks and keys go.
QLineEdit* TextOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    return control->findChild<QLineEdit*>();
}

void TypeOver(QWidget* control, const QString& text)
{
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
}

}  // namespace

class FocusKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void typingGoesOnWhereTheBoxCameFrom_data()
    {
        QTest::addColumn<bool>("targetLi");             // else a grid field of frmML
        QTest::addColumn<bool>("desktopPicksAnother");  // as a window manager may, on closing
        QTest::newRow("改善目標 目標 LI, 入力エラー") << true << false;
        QTest::newRow("改善目標, the desktop activating frmMain") << true << true;
        QTest::newRow("frmML grid field, a missing file") << false << false;
        QTest::newRow("frmML, the desktop activating frmMain") << false << true;
    }
    void typingGoesOnWhereTheBoxCameFrom()
    {
        QFETCH(bool, targetLi);
        QFETCH(bool, desktopPicksAnother);
        // State: a run with the desktop's own message boxes.
        QTemporaryDir dir;
        const SessionOptions o = DesktopDialogsIn(dir);
        KazSession session(o);
        session.Start();
        QTRY_VERIFY(session.Single().isActiveWindow());
        QTRY_COMPARE(PresenterProbe::Pending(session.Presenter()), PendingAction::None);
        auto* taskName = session.Single().findChild<QLineEdit*>("txtTaskName");
        QWidget* window = nullptr;
        QWidget* control = nullptr;
        if (targetLi) {
            QTest::mouseClick(session.Single().findChild<QPushButton*>("cmdTarget"),
                              Qt::LeftButton);
            window = &session.Targets();
            control = window->findChild<QDoubleSpinBox*>("spnTarget");
        } else {
            window = &session.Multi();
            window->activateWindow();
            control = window->findChild<QLineEdit*>("txtLav(2)");
        }
        QTRY_VERIFY(window->isActiveWindow());
        QTest::mouseClick(TextOf(control), Qt::LeftButton);
        QTRY_VERIFY(control->hasFocus());
        QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(session.Presenter())->isActive());
        const View view = session.Presenter().CurrentView();
        const QString report = session.Result().Text();

        // Action: the box, answered with Enter; the desktop may activate another window as
        // it closes, before the program asks for the box's own.
        bool answered = false;
        OnBox([&](QMessageBox* box) {
            if (desktopPicksAnother)
                QObject::connect(box, &QDialog::finished, &session.Single(),
                                 [&session] { session.Single().activateWindow(); });
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
            answered = true;
        });
        if (targetLi) {
            TypeOver(TextOf(control), QStringLiteral("5"));
            QTest::keyClick(TextOf(control), Qt::Key_Return);
        } else {
            session.Presenter().LoadPath(View::Multi, o.appDir + "missing.kaz");
        }
        QTRY_VERIFY(answered);

        // Expected: the box's window is active with the focus on the control that caused
        // it; what is typed next goes there, and the single-task window's name stays.
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_VERIFY(control->hasFocus());
        if (targetLi) {
            TypeOver(TextOf(control), QStringLiteral("0.8"));
            QTest::keyClick(TextOf(control), Qt::Key_Return);
            QTRY_COMPARE(session.Presenter().LiTarget(), 0.8f);
        } else {
            TypeOver(control, QStringLiteral("7"));
            QCOMPARE(static_cast<QLineEdit*>(control)->text(), QStringLiteral("7"));
        }
        QCOMPARE(taskName->text(), QString());
        QCOMPARE(QApplication::activeWindow(), window);
        // The window the desktop picked on the way was no activation: the view and the
        // report stay those of before.
        QCOMPARE(session.Presenter().CurrentView(), view);
        QCOMPARE(session.Result().Text(), report);
    }

    void escapeClosesOnlyWindowsWithNothingUnsaved_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");  // typed into the control first, not entered
        QTest::addColumn<bool>("closes");
        QTest::newRow("改善目標, a target typed, not entered") << "frmTarget"
                                                               << "spnTarget"
                                                               << "5" << true;
        QTest::newRow("改善目標, the targets table") << "frmTarget"
                                                     << "tblTargets"
                                                     << "" << true;
        QTest::newRow("result window") << "frmRst"
                                       << "txtRst"
                                       << "" << false;
        QTest::newRow("single-task window, a field") << "frmMain"
                                                     << "txtLav"
                                                     << "12" << false;
        QTest::newRow("multi-task window, a field") << "frmML"
                                                    << "txtLav(1)"
                                                    << "12" << false;
    }
    void escapeClosesOnlyWindowsWithNothingUnsaved()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        TestRun run;
        run.Start();
        QTest::mouseClick(run.Control<QPushButton>("cmdTarget"), Qt::LeftButton);
        QTRY_VERIFY(run.session->Targets().isActiveWindow());
        QWidget* windows[] = {&run.Single(), &run.Multi(), &run.Result(), &run.session->Targets()};
        QWidget* target = nullptr;
        for (QWidget* w : windows)
            if (w->objectName() == window)
                target = w;
        QVERIFY(target);
        auto* box = target->findChild<QWidget*>(control);
        QVERIFY(box);
        target->activateWindow();
        QTRY_VERIFY(target->isActiveWindow());
        box->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(box->hasFocus());
        const float liTarget = run.Presenter().LiTarget();
        if (!typed.isEmpty())
            TypeOver(QApplication::focusWidget(), typed);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        if (closes) {
            // Closed, back in the window 目標 was pressed in; a target only typed is
            // neither taken nor refused.
            QTRY_VERIFY(!target->isVisible());
            QTRY_VERIFY(run.Single().isActiveWindow());
            QCOMPARE(run.Presenter().LiTarget(), liTarget);
            QVERIFY(run.files.warnings.empty());
            // Opened again, it shows the target in force.
            QTest::mouseClick(run.Control<QPushButton>("cmdTarget"), Qt::LeftButton);
            QTRY_VERIFY(target->isActiveWindow());
            QCOMPARE(target->findChild<QDoubleSpinBox*>("spnTarget")->value(), double(liTarget));
        } else {
            // Nothing closes: the program runs on with every window up.
            for (QWidget* w : windows)
                QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            QVERIFY(target->isActiveWindow());
            QVERIFY(box->hasFocus());
        }
    }
};

QTEST_MAIN(FocusKeysTest)
#include "focus_keys_test.moc"
