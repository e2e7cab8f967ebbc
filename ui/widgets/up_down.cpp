/*
 * Implements an arrow pair that steps the number shown in a buddy field or label, with the
 * stepping rule itself in SteppedFieldText. Each step reads the buddy's text, computes the stepped
 * text, and writes it back and emits changed only if the text differs. Keys reach the pair in two
 * ways: the buddy field's Up and Down through an event filter, or the pair's own keys once it
 * takes the focus, while a buddy label is highlighted.
 */
#include "widgets/up_down.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "text/field_parse.h"

namespace kaz {

UpDown::UpDown(QWidget* parent, int lowest, int highest)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)), m_lowest(lowest),
      m_highest(highest)
{
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);  // the arrows hand the focus to their field instead
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName("up");
    m_down->setObjectName("down");
    connect(m_up, &QToolButton::clicked, this, &UpDown::StepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::SetBuddy(QLineEdit* edit)
{
    m_edit = edit;
    // A pair has one buddy at a time, so setting one kind clears the other.
    m_label = nullptr;
}

void UpDown::SetBuddy(QLabel* label)
{
    m_label = label;
    m_edit = nullptr;
}

void UpDown::SetRange(int lowest, int highest)
{
    m_lowest = lowest;
    m_highest = highest;
}

void UpDown::SetAccessibleCaption(const QString& caption)
{
    setAccessibleName(caption);
    m_up->setAccessibleName(caption + QStringLiteral(" 増"));
    m_down->setAccessibleName(caption + QStringLiteral(" 減"));
}

void UpDown::StepFromBuddyKeys()
{
    // Only a line-edit buddy gets the filter. With a label buddy, or none yet, this does nothing,
    // so SetBuddy must come first.
    if (m_edit)
        m_edit->installEventFilter(this);
}

void UpDown::TakeKeyboardFocus() { setFocusPolicy(Qt::StrongFocus); }

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled pair leaves all keys to the field.
    if (watched == m_edit && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain or keypad arrows step. An arrow with Shift or Ctrl falls through to the
        // field, for example for selection.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                StepUp();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                StepDown();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        StepUp();
    else if (event->key() == Qt::Key_Down)
        StepDown();
    else
        QWidget::keyPressEvent(event);
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    HighlightBuddy(true);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    HighlightBuddy(false);
    QWidget::focusOutEvent(event);
}

void UpDown::HighlightBuddy(bool on)
{
    if (!m_label)
        return;
    // The label keeps its field look (filled, Base/Text) while the focus is elsewhere.
    m_label->setBackgroundRole(on ? QPalette::Highlight : QPalette::Base);
    m_label->setForegroundRole(on ? QPalette::HighlightedText : QPalette::Text);
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // The up arrow takes the upper half and the down arrow the rest, so an odd height such as 21
    // gives 10 and 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

QString UpDown::SteppedText(const QString& text, int direction, int lowest, int highest)
{
    return QString::fromStdString(SteppedFieldText(text.toStdString(), direction, lowest, highest));
}

void UpDown::Step(int direction)
{
    const QString old = BuddyText();
    const QString text = SteppedText(old, direction, m_lowest, m_highest);
    if (text == old)
        return;
    SetBuddyText(text);
    Q_EMIT changed();
}

QString UpDown::BuddyText() const
{
    if (m_edit)
        return m_edit->text();
    if (m_label)
        return m_label->text();
    return {};
}

void UpDown::SetBuddyText(const QString& text)
{
    if (m_edit)
        m_edit->setText(text);
    else if (m_label)
        m_label->setText(text);
}

}  // namespace kaz
