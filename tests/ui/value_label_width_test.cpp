// Every value label shows whole the widest text it can hold, and the chart scale texts stay clear
// of the window's edge; run once for each screen scale factor.

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "text/number_text.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

// What each value label must show whole: the label texts at both ends of its value's range
// and the widest text it can hold, by the base name of the label (array elements share it).
struct Shown {
    QStringList bases;
    float lowest, highest;  // values written by the result labels' rule
    QString widest;         // checked as written and with the font's widest digit throughout
};

const Shown kShown[] = {
    {{"lblHM", "lblVM", "lblDM", "lblAM", "lblFM", "lblCM"}, 0, 1, " 1.00"},
    {{"lblRWL", "lblSTRWL"}, 0, 23.13f, " 23.13"},  // the load constant at most
    {{"lblLI", "lblSTLI", "lblGSTLI", "lblGCLI"}, 0, 999.99f, " 999.99"},
    {{"lblTaskN"}, -1, -1, "5"},       // the task number
    {{"lblTaskN1"}, -1, -1, "   10"},  // the rank
};

QString WithWidestDigits(QString text, const QFontMetricsF& fm)
{
    QChar widest = '0';
    for (QChar d : QStringLiteral("123456789"))
        if (fm.horizontalAdvance(d) > fm.horizontalAdvance(widest))
            widest = d;
    for (QChar& c : text)
        if (c.isDigit())
            c = widest;
    return text;
}

void CheckValueLabels(QWidget* form)
{
    int checked = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->frameShape() == QFrame::NoFrame)
            continue;
        const QString base = label->objectName().section('(', 0, 0);
        const auto shown = std::find_if(std::begin(kShown), std::end(kShown),
                                        [&](const Shown& s) { return s.bases.contains(base); });
        QVERIFY2(shown != std::end(kShown), qPrintable(label->objectName()));
        const QFontMetricsF fm(label->font());
        QStringList texts{shown->widest, WithWidestDigits(shown->widest, fm)};
        if (shown->lowest >= 0)
            texts << QString::fromStdString(LabelText(shown->lowest))
                  << QString::fromStdString(LabelText(shown->highest));
        const int room = label->contentsRect().width();
        for (const QString& text : texts) {
            const double needed = fm.horizontalAdvance(text) + label->indent();
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
                                                    .arg(label->objectName(), text)
                                                    .arg(needed)
                                                    .arg(room)));
        }
        ++checked;
    }
    QVERIFY(checked > 0);
}

void CheckClearOfRightEdge(QWidget* form, const QStringList& names)
{
    for (const QString& name : names) {
        const auto* label = form->findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        const QFontMetricsF fm(label->font());
        const double right = label->x() + fm.horizontalAdvance(label->text());
        QVERIFY2(right < form->width() - 1,
                 qPrintable(QStringLiteral("%1 \"%2\" ends at %3 of %4 px")
                                .arg(name, label->text())
                                .arg(right)
                                .arg(form->width())));
    }
}

}  // namespace

class ValueLabelWidthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void singleTaskWindow()
    {
        TestRun run;
        run.Start();
        CheckValueLabels(&run.Single());
        CheckClearOfRightEdge(&run.Single(), {"lblMomG100", "lblRwlG23", "lblLiG4"});
    }

    void multiTaskWindow()
    {
        TestRun run;
        run.Start();
        CheckValueLabels(&run.Multi());
        CheckClearOfRightEdge(&run.Multi(), {"capScale4"});
    }
};

QTEST_MAIN(ValueLabelWidthTest)
#include "value_label_width_test.moc"
