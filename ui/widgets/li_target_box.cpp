#include "widgets/li_target_box.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

namespace kaz {

namespace {

// The number in a typed text, read with a point as the decimal separator.
bool ReadNumber(const QString& text, double& value)
{
    bool ok = false;
    value = QLocale::c().toDouble(LiTargetBox::HalfWidth(text).trimmed(), &ok);
    return ok;
}

}  // namespace

LiTargetBox::LiTargetBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString LiTargetBox::HalfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QChar(char16_t(u - u'０' + u'0'));
        else if (u == u'．')
            c = QChar('.');
        else if (u == u'，')
            c = QChar(',');
        else if (u == u'－')
            c = QChar('-');
        else if (u == u'　')
            c = QChar(' ');
    }
    return out;
}

QString LiTargetBox::RefusalReason(const QString& text, double lowest, double highest)
{
    if (HalfWidth(text).trimmed().isEmpty())
        return {};  // nothing typed: the value before stays without a word
    double v = 0;
    const QString range = QStringLiteral("目標 LI は %1 から %2 までの値です。")
                              .arg(QLocale::c().toString(lowest), QLocale::c().toString(highest));
    if (!ReadNumber(text, v))
        return QStringLiteral("「%1」は数値ではありません。").arg(text.trimmed()) + range;
    if (v < lowest)
        return QStringLiteral("%1 は小さすぎます。").arg(HalfWidth(text).trimmed()) + range;
    if (v > highest)
        return QStringLiteral("%1 は大きすぎます。").arg(HalfWidth(text).trimmed()) + range;
    return {};
}

QValidator::State LiTargetBox::validate(QString& text, int& pos) const
{
    const QString half = HalfWidth(text);
    if (half.trimmed().isEmpty())
        return QValidator::Intermediate;
    double v = 0;
    if (!ReadNumber(half, v))
        // Letters are refused at once; a start of a number ("0.", "-") may go on.
        return half.contains(QRegularExpression(QStringLiteral("[^0-9.\\s-]")))
                   ? QValidator::Invalid
                   : QValidator::Intermediate;
    Q_UNUSED(pos);
    // Out of range is not refused while typing ("5" may still become ".5"), but at the end.
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

double LiTargetBox::valueFromText(const QString& text) const
{
    double v = 0;
    return ReadNumber(text, v) ? v : value();
}

void LiTargetBox::fixup(QString& text) const
{
    // Called when an entry ends unfinished or out of range; the box then goes back to its
    // value, and the user is told why, after the box has done so.
    // The box asks more than once for one entry; the user is told once.
    const QString reason = RefusalReason(text, minimum(), maximum());
    if (reason.isEmpty() || m_refusing)
        return;
    m_refusing = true;
    auto* self = const_cast<LiTargetBox*>(this);
    QTimer::singleShot(0, self, [self, reason] {
        self->m_refusing = false;
        Q_EMIT self->refused(reason);
    });
}

}  // namespace kaz
