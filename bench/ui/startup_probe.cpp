// kaz's start-up up to the moment the first report stands in the result window; the
// process ends right there. The settings and readme live in a fresh directory.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "application_setup.h"
#include "frm_rst.h"
#include "kaz_session.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kaz::PrepareApplication(app);
    QTemporaryDir dir;
    kaz::SessionOptions options;
    options.appDir = dir.path().toStdString() + "/";
    options.settingsPath = options.appDir + "KAZ.ini";
    kaz::KazSession session(options);
    QObject::connect(&session.Rst(), &kaz::FrmRst::textShown, [] { std::_Exit(0); });
    session.Start();
    return 1;  // start-up ended without a report
}
