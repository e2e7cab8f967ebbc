// A second yardstick for kaz's start-up: the bare program's three windows, each showing one
// line of Japanese in the fonts kaz's windows and report use (IPAPGothic, IPAGothic, 9 points,
// hinted as kaz hints them). What it costs beyond the bare program is what showing Japanese
// text costs at all (font configuration, the two font files, shaping); what kaz costs beyond
// it is kaz's own.
#include <QApplication>
#include <QLabel>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont proportional(QStringLiteral("IPAPGothic"), 9);
    proportional.setHintingPreference(QFont::PreferVerticalHinting);
    QFont fixed(QStringLiteral("IPAGothic"), 9);
    fixed.setHintingPreference(QFont::PreferVerticalHinting);
    QLabel a(QStringLiteral("持ち上げ作業の推奨重量限界"));
    QLabel b(QStringLiteral("水平距離と垂直距離"));
    QLabel c(QStringLiteral("複合持ち上げ指数 1.00"));
    a.setFont(proportional);
    b.setFont(proportional);
    c.setFont(fixed);
    for (QLabel* w : {&a, &b, &c}) {
        w->resize(640, 400);
        w->show();
    }
    a.activateWindow();
    QCoreApplication::processEvents();
    std::_Exit(0);
}
