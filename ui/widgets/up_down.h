#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kaz {

// The small up/down arrow pair beside a field. It keeps no value of its own: each step
// starts from the number its buddy shows, so typed text is respected.
//
// Start value: a whole number steps by one; a fraction steps to the next whole number in
// the direction of the arrow (2.5 gives 3 up and 2 down); an empty or non-numeric buddy
// counts as the lowest value of the range (up gives lowest + 1, down the lowest itself).
// The result is kept within [lowest, highest]. When the text would not change (a step at
// the end of the range) nothing is written and no change is signalled.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, int lowest, int highest);

    void SetBuddy(QLineEdit* edit);
    void SetBuddy(QLabel* label);
    void SetRange(int lowest, int highest);
    void SetAccessibleCaption(const QString& caption);
    // Up and Down in the buddy field step it, as the arrows do.
    void StepFromBuddyKeys();
    // The pair itself takes the focus by Tab and steps on Up/Down; its buddy label is
    // highlighted while it has the focus.
    void TakeKeyboardFocus();

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // The text a step from `text` leads to; pure, so the rule can be checked alone.
    static QString SteppedText(const QString& text, int direction, int lowest, int highest);

Q_SIGNALS:
    // The buddy has received a new value from an arrow.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int direction);
    QString BuddyText() const;
    void SetBuddyText(const QString& text);
    void HighlightBuddy(bool on);

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_edit = nullptr;
    QLabel* m_label = nullptr;
    int m_lowest;
    int m_highest;
};

}  // namespace kaz
