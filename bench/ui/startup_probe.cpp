// kaz's start-up up to the moment the first report stands in the result window; the
// process ends right there. The settings and readme live in a fresh directory.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "root/application_setup.h"
#include "root/kaz_session.h"
#include "windows/result_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kaz::PrepareApplication(app);
    QTemporaryDir dir;
    kaz::SessionOptions options;
    options.appDir = dir.path().toStdString() + "/";
    options.settingsPath = options.appDir + "KAZ.ini";
    kaz::KazSession session(options);
    QObject::connect(&session.Result(), &kaz::ResultWindow::textShown, [] { std::_Exit(0); });
    session.Start();
    return 1;  // start-up ended without a report
}
