/*
 * Starts the desktop program. It checks that a window system can be reached before Qt exists, then
 * makes the application and sets its fonts, style and Qt's Japanese dialog texts. It accepts at
 * most one file argument and hands control to a KazSession and Qt's event loop. Both failures
 * before the session is made return status 2.
 */
#include "root/application_setup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdlib>
#include <iostream>

#include "files/language.h"
#include "root/kaz_session.h"
#include "root/pdf_command.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

#ifndef _WIN32
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}
#endif

}  // namespace

bool DisplayAvailable(std::string& message)
{
#ifdef _WIN32
    // Windows always has its desktop.
    (void)message;
    return true;
#else
    const std::string platform = Env("QT_QPA_PLATFORM");
    const bool x11 = !Env("DISPLAY").empty();
    const bool wayland = !Env("WAYLAND_DISPLAY").empty();
    bool ok = true;
    // With no platform named, either display will do; xcb needs DISPLAY and wayland needs
    // WAYLAND_DISPLAY. Any other platform, such as offscreen, is let through. Example:
    // QT_QPA_PLATFORM=wayland with only DISPLAY set gives false.
    if (platform.empty())
        ok = x11 || wayland;
    else if (platform.starts_with("xcb"))
        ok = x11;
    else if (platform.starts_with("wayland"))
        ok = wayland;
    if (!ok)
        message =
            LanguageFromEnvironment() == Language::Japanese
                ? "kaz: ウィンドウを開く画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されて"
                  "いません）。\n"
                  "kaz はデスクトップのプログラムです。画面のない環境では、仮想 X サーバーの中で"
                  "起動してください:\n"
                  "    xvfb-run -a kaz\n"
                : "kaz: no display to open its windows on (DISPLAY and WAYLAND_DISPLAY are not "
                  "set).\n"
                  "kaz is a desktop program. Without a screen, run it in a virtual X server:\n"
                  "    xvfb-run -a kaz\n";
    return ok;
#endif
}

void PrepareApplication(QApplication& app)
{
    QCoreApplication::setApplicationName(QStringLiteral("kaz"));
    // The substitutions are set before the bundled fonts load and before the application font is
    // applied, so the font names the windows ask for resolve to other families.
    QFont::insertSubstitution(QString::fromUtf8(kFixedFontName), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QString::fromUtf8(kProportionalFontName),
                              QStringLiteral("IPAPGothic"));
    LoadBundledFonts();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(WindowFont());
    // The translator is parented to the application, so it lives as long as the app. It is
    // installed only when Qt's Japanese catalogue loads; otherwise Qt's built-in texts stay.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int RunKaz(int argc, char** argv)
{
    std::string message;
    if (!DisplayAvailable(message)) {
        std::cerr << message;
        return 2;
    }
#ifdef _WIN32
    // FreeType, as on Linux, so that the windows and printouts measure text alike.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication app(argc, argv);
    PrepareApplication(app);
    // Qt has taken its own options out; what is left is at most the task file to open
    // (the desktop entry passes a double-clicked file this way).
    const QStringList args = QCoreApplication::arguments().mid(1);
    // For example, kaz a.kaz b.kaz or kaz -x prints the usage and returns 2.
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith('-'))) {
        std::cerr << KazUsage(LanguageFromEnvironment());
        return 2;
    }
    SessionOptions options = DesktopOptions();
    if (!args.isEmpty())
        options.openFile = QFileInfo(args[0]).absoluteFilePath().toStdString();
    KazSession session(std::move(options));
    session.Start();
    return QApplication::exec();
}

}  // namespace kaz
