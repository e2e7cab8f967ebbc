// The yardstick for kaz's start-up: a Qt program that opens three empty windows, lets them
// come up, and ends there.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget a, b, c;
    for (QWidget* w : {&a, &b, &c}) {
        w->resize(640, 400);
        w->show();
    }
    a.activateWindow();
    QCoreApplication::processEvents();
    std::_Exit(0);
}
