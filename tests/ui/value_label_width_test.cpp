// Every value label shows its widest text whole, and the chart scale texts stay clear of
// the window's edge; run once for each screen scale factor.

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "layout/control_place.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

void CheckValueLabels(QWidget* form)
{
    int checked = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->frameShape() == QFrame::NoFrame)
            continue;
        const QString text = WidestValueText(*label);
        const QFontMetricsF fm(label->font());
        const double needed = fm.horizontalAdvance(text) + label->indent();
        const int room = label->contentsRect().width();
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
                                                .arg(label->objectName(), text)
                                                .arg(needed)
                                                .arg(room)));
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
