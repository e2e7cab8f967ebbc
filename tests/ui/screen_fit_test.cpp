// Readable and whole at every scale. Run by the test list at several screen scales on a
// 1024 x 768 screen whose windows have no frame of their own: the frame a window manager
// would draw is the one this test gives. Every window lies whole (frame included) on the
// screen, and the buttons the program added show their captions in the window's font.

#include <QFontMetricsF>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <cmath>

#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "window_test_support.h"
#include "windows/targets_window.h"

namespace kaz {

struct ScreenFitProbe {
    static void SetExpectedFrame(const QMargins& screenPixels)
    {
        ExpectedFrame::s_screenPixels = screenPixels;
    }
};

}  // namespace kaz

using namespace kaz;
using namespace kaz::test;

namespace {

// A window manager's frame, in the screen's pixels: a tall title bar, unequal borders.
const QMargins kFakeFrame(5, 46, 7, 9);

// A rectangle given in logical pixels as Qt places it on the screen: place and size each
// rounded on their own.
QRect OnScreen(const QRect& logical, double ratio)
{
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                 qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

struct Button {
    const char* name;
    int left, top, width, height;  // twips; width 0: one of the program's own buttons
};

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        ScreenFitProbe::SetExpectedFrame(kFakeFrame);
        PrepareTestApplication();
    }

    void fitIsWholeInTheScreensPixels_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("screen");  // in the screen's pixels
        QTest::addColumn<QMargins>("frame");
        const QMargins frames[] = {{}, {1, 1, 1, 1}, {8, 40, 8, 8}, {5, 46, 7, 9}};
        for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            for (QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(800, 600)})
                for (const QMargins& frame : frames)
                    QTest::addRow("x%g %dx%d frame %d/%d", ratio, screen.width(), screen.height(),
                                  frame.left(), frame.top())
                        << ratio << screen << frame;
    }
    void fitIsWholeInTheScreensPixels()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, screen);
        QFETCH(QMargins, frame);
        // The screen and the frame as Qt gives them in logical pixels: each rounded.
        const QRect available(0, 0, qRound(screen.width() / ratio),
                              qRound(screen.height() / ratio));
        const QMargins logicalFrame(qRound(frame.left() / ratio), qRound(frame.top() / ratio),
                                    qRound(frame.right() / ratio), qRound(frame.bottom() / ratio));
        // The four windows at their start-up places (the 改善目標 window's first).
        const auto at = [](int twips) { return QPoint(TwipsToPx(twips), TwipsToPx(twips)); };
        const auto size = [](int w, int h) { return QSize(TwipsToPx(w), TwipsToPx(h)); };
        const std::pair<QPoint, QSize> windows[] = {
            {at(0), size(9630, 5610)},
            {at(500), size(10890, 6765)},
            {at(1000), size(9660, 6855)},
            {at(1500), size(kTargetsClientWidth, kTargetsClientHeight)},
        };
        for (const auto& [wanted, client] : windows) {
            const ScreenPlace p = FitToScreen(available, wanted, client, logicalFrame, ratio);
            const QRect clientArea(p.frameTopLeft + QPoint(logicalFrame.left(), logicalFrame.top()),
                                   p.client);
            // The client area as the screen shows it, framed by the frame's own pixels.
            const QRect whole = OnScreen(clientArea, ratio) + frame;
            QVERIFY2(QRect(QPoint(), screen).contains(whole),
                     qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                    .arg(whole.width())
                                    .arg(whole.height())
                                    .arg(whole.x())
                                    .arg(whole.y())));
            // Shrunk only as far as it must: where it shrinks, it nearly fills the screen
            // one way.
            if (p.scale < 1)
                QVERIFY(whole.width() >= screen.width() - 2 * ratio - 2 ||
                        whole.height() >= screen.height() - 2 * ratio - 2);
            QVERIFY(std::abs(double(p.client.height()) / p.client.width() -
                             double(client.height()) / client.width()) < 0.01);
        }
    }

    void everyWindowIsWholeWithItsFrame()
    {
        TestRun run;
        run.Start();
        QTest::mouseClick(run.Control<QPushButton>("cmdTarget"), Qt::LeftButton);
        QTRY_VERIFY(run.session->Targets().isVisible());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double ratio = screen->devicePixelRatio();
        QCOMPARE(screen->geometry().size(), QSize(qRound(1024 / ratio), qRound(768 / ratio)));
        const QMargins frame = ExpectedFrame::On(screen);
        const QRect pixels(QPoint(), QSize(1024, 768));
        for (QWidget* w :
             {static_cast<QWidget*>(&run.Single()), static_cast<QWidget*>(&run.Multi()),
              static_cast<QWidget*>(&run.Result()),
              static_cast<QWidget*>(&run.session->Targets())}) {
            // A window's place is its frame's top left, as a window manager takes it.
            const QRect client(w->pos() + QPoint(frame.left(), frame.top()), w->size());
            QVERIFY2(screen->availableGeometry().contains(client + frame),
                     qPrintable(w->objectName()));
            QVERIFY2(pixels.contains(OnScreen(client, ratio) + kFakeFrame),
                     qPrintable(w->objectName()));
        }
    }

    void addedButtonsShowTheirCaptionsInTheWindowsFont()
    {
        TestRun run;
        run.Start();
        // The program's own buttons and the fixed ones beside them.
        const std::pair<AnalysisWindow*, std::vector<Button>> windows[] = {
            {&run.Single(),
             {{"cmdTarget", 0, 0, 0, 0},
              {"cmdDetails", 0, 0, 0, 0},
              {"cmdSave", 7920, 180, 615, 330},
              {"cmdLoad", 8760, 180, 585, 345},
              {"cmdCalc", 4800, 5040, 615, 375},
              {"cmdClear", 5520, 5040, 615, 375},
              {"cmdOption", 6360, 5040, 615, 375},
              {"cmdPrint", 7200, 5040, 615, 375},
              {"cmdExp", 7920, 5040, 615, 375},
              {"cmdExit", 8640, 5040, 615, 375}}},
            {&run.Multi(),
             {{"cmdCompare", 0, 0, 0, 0},
              {"cmdSave", 8640, 60, 615, 375},
              {"cmdLoad", 9480, 60, 615, 375},
              {"cmdCalc", 6480, 6240, 615, 375},
              {"cmdClear", 7320, 6240, 615, 375},
              {"cmdPrint", 8280, 6240, 615, 375},
              {"cmdExp", 9120, 6240, 615, 375},
              {"cmdExit", 9960, 6240, 615, 375}}},
        };
        for (const auto& [window, buttons] : windows) {
            const ResizeKit& kit = window->Kit();
            const double fx = kit.ScaleX(window->size());
            const double fy = kit.ScaleY(window->size());
            for (const Button& b : buttons) {
                auto* button = window->findChild<QPushButton*>(QString::fromUtf8(b.name));
                QVERIFY2(button && button->isVisible(), b.name);
                const QString where = window->objectName() + " " + b.name;
                if (b.width > 0) {
                    // A button of the fixed face stands where the kit puts its place.
                    const QRect design = TwipsToPx(b.left, b.top, b.width, b.height);
                    const int left = qRound(design.left() * fx);
                    const int top = qRound(design.top() * fy);
                    QCOMPARE(button->geometry(),
                             QRect(left, top, qRound((design.left() + design.width()) * fx) - left,
                                   qRound((design.top() + design.height()) * fy) - top));
                    continue;
                }
                // An added one: in the window's font at this size, neither narrowed nor
                // smaller, the caption whole inside it, on no other control.
                const QFont normal = kit.ScaledFont(button, window->size());
                QVERIFY2(button->font().pointSizeF() == normal.pointSizeF() &&
                             button->font().stretch() == normal.stretch(),
                         qPrintable(QStringLiteral("%1: %2 pt, stretch %3; the window's %4 pt")
                                        .arg(where)
                                        .arg(button->font().pointSizeF())
                                        .arg(button->font().stretch())
                                        .arg(normal.pointSizeF())));
                QString caption = button->text();
                caption.remove('&');
                const int frame =
                    button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
                QVERIFY2(std::ceil(QFontMetricsF(normal).horizontalAdvance(caption)) <=
                             button->width() - 2 * frame - 2,
                         qPrintable(where));
                QVERIFY(window->rect().contains(button->geometry()));
                for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (other != button && other->isVisible())
                        QVERIFY2(!other->geometry().intersects(button->geometry()),
                                 qPrintable(where + " over " + other->objectName()));
            }
        }
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
