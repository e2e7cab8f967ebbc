// A caption or value too wide for its box is narrowed only as far as it must be: the font
// FitTextInto picks is the one stepping the stretch down from 99, then the size down by
// quarter points, would reach first. The search itself starts elsewhere to load fewer fonts.

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cmath>

#include "layout/control_place.h"
#include "widgets/view_helpers.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// The plain search, one stretch and then one quarter point at a time.
QFont SteppedFit(QFont font, const QString& text, int room)
{
    const auto fits = [&] {
        return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) <= room;
    };
    for (int stretch = 99; stretch >= 70 && !fits(); --stretch)
        font.setStretch(stretch);
    for (double size = font.pointSizeF() - 0.25; size >= 1 && !fits(); size -= 0.25)
        font.setPointSizeF(size);
    return font;
}

// Every width from roomy down to far too narrow, so that the fit passes through each
// stretch and then into smaller sizes. `stretch` is the one the control's font has to begin
// with, as a value label's has once it was narrowed at the window's design size.
void CheckEveryWidth(QWidget* control, const QString& text, int (*roomOf)(QWidget*),
                     int stretch = 0)
{
    QFont designFont = WindowFont();
    if (stretch > 0)
        designFont.setStretch(stretch);
    const int full = int(std::ceil(QFontMetricsF(designFont).horizontalAdvance(text)));
    int narrowed = 0;
    for (int width = full + 12; width >= full / 2; --width) {
        control->setFont(designFont);
        control->resize(width, control->height());
        FitTextInto(control);
        const QFont expected = SteppedFit(designFont, text, roomOf(control));
        const QFont got = control->font();
        QVERIFY2(got.stretch() == expected.stretch() && got.pointSizeF() == expected.pointSizeF(),
                 qPrintable(QStringLiteral("%1 at %2 px: stretch %3 size %4, expected %5 size %6")
                                .arg(text)
                                .arg(width)
                                .arg(got.stretch())
                                .arg(got.pointSizeF())
                                .arg(expected.stretch())
                                .arg(expected.pointSizeF())));
        if (got != designFont)
            ++narrowed;
    }
    QVERIFY(narrowed > 10);  // the widths did reach the narrowing
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void buttonCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("katakana") << QStringLiteral("クリア");
        QTest::newRow("kanji") << QStringLiteral("評価情報");
        QTest::newRow("no mnemonic") << QStringLiteral("Lav 23.13 kg");
    }
    void buttonCaptions()
    {
        QFETCH(QString, caption);
        QWidget form;
        QPushButton* button = Button(&form, "cmdTest", caption.toUtf8().constData());
        button->resize(100, 25);
        QString text = button->text();
        text.remove('&');
        CheckEveryWidth(button, text, [](QWidget* w) {
            const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            return w->width() - 2 * frame - 2;
        });
    }

    void valueLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("multiplier") << QStringLiteral("lblHM");
        QTest::newRow("RWL") << QStringLiteral("lblRWL");
        QTest::newRow("LI") << QStringLiteral("lblLI");
    }
    void valueLabels()
    {
        QFETCH(QString, name);
        QWidget form;
        QLabel* label = ValueLabel(&form, name);
        label->setFont(WindowFont());
        label->resize(60, 17);
        // A multiplier label's widest text: " 0.00" written in the font's widest digit.
        const QFontMetricsF fm(WindowFont());
        QChar digit = '0';
        for (QChar d : QStringLiteral("123456789"))
            if (fm.horizontalAdvance(d) > fm.horizontalAdvance(digit))
                digit = d;
        const QString widest = QStringLiteral(" 0.00").replace('0', digit);
        const auto room = [](QWidget* w) {
            const auto* l = static_cast<QLabel*>(w);
            return l->width() - l->indent() - 2 * l->frameWidth() - 1;
        };
        CheckEveryWidth(label, widest, room);
        CheckEveryWidth(label, widest, room, 80);
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
