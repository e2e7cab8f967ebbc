#pragma once

#include <QDoubleSpinBox>

namespace kaz {

// The target LI box: reads full-width digits and point as typed with a Japanese input
// method ("０．７５"), and tells why it refuses a value outside its range instead of
// dropping it silently.
class LiTargetBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit LiTargetBox(QWidget* parent);

    // Full-width digits, point, comma and minus as their ASCII forms.
    static QString HalfWidth(const QString& text);
    // Why `text` cannot be taken (a number outside lowest .. highest, or no number); empty
    // when it can.
    static QString RefusalReason(const QString& text, double lowest, double highest);

Q_SIGNALS:
    // A finished entry was refused; the box shows its value before the entry again.
    void refused(const QString& reason);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

private:
    mutable bool m_refusing = false;  // a refusal is on its way to the user
};

}  // namespace kaz
