// Prints every control of the program's windows: class, object name, geometry, font and text,
// at start-up and after each window is resized to three other sizes. Work on the inside that
// must change nothing visible is checked by the dumps before and after it being identical:
//
//   QT_QPA_PLATFORM=offscreen build/tests/ui/kaz_control_dump > before.txt
//   ... the change, a build ...
//   QT_QPA_PLATFORM=offscreen build/tests/ui/kaz_control_dump > after.txt
//   diff before.txt after.txt
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>

#include "window_test_support.h"
#include "windows/targets_window.h"

using namespace kaz;
using namespace kaz::test;

namespace {

QString TextOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return QString::number(c->currentIndex()) + " of " + items.join('|');
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText().left(80);
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText().left(80);
    return {};
}

void Dump(const QWidget* w, int depth)
{
    const QRect g = w->geometry();
    const QFont f = w->font();
    const QString line =
        QString("%1%2 %3 %4,%5 %6x%7 %8 %9pt%10 %11 \"%12\"")
            .arg(QString(depth * 2, ' '), QString::fromLatin1(w->metaObject()->className()),
                 w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName())
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(f.family())
            .arg(f.pointSizeF())
            .arg(f.bold() ? QStringLiteral(" bold") : QString())
            .arg(w->isVisibleTo(w->window()) ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(TextOf(w)
                     .replace('\n', QStringLiteral("\\n"))
                     .replace('\r', QStringLiteral("\\r")));
    std::printf("%s\n", line.toUtf8().constData());
    // Children in creation order: the order the window makes them in is part of the layout.
    for (const QObject* child : w->children())
        if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
            Dump(cw, depth + 1);
}

void DumpWindows(const char* when)
{
    std::printf("== %s\n", when);
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty())
            windows << w;
    std::sort(windows.begin(), windows.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    for (const QWidget* w : windows)
        Dump(w, 0);
}

void Settle(TestRun& run)
{
    for (int i = 0; i < 200 && !TimersIdle(run.Presenter()); ++i)
        QTest::qWait(5);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PrepareTestApplication();
    TestRun run;
    run.Start();
    run.session->Targets().show();
    Settle(run);
    DumpWindows("start-up");
    const QList<QWidget*> windows{&run.Single(), &run.Multi(), &run.Result(),
                                  &run.session->Targets()};
    QList<QSize> start;
    for (QWidget* w : windows)
        start << w->size();
    for (const double factor : {0.8, 1.25, 1.5}) {
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->resize((QSizeF(start[i]) * factor).toSize());
        Settle(run);
        DumpWindows(QString("resized to %1 of the start-up size").arg(factor).toUtf8().constData());
    }
    return 0;
}
