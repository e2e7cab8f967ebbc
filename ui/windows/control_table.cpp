/*
 * Implements the rows of ControlTable: each call creates one control as a child of m_form, names
 * it, sets what assistive tools read for it, and appends the control with its twip rectangle to
 * m_places. Most calls go through Add, which sets the object name and records the place; Caption,
 * Value and Button hand the name to the shared helpers that build those controls and then push the
 * place themselves. The places therefore stay in creation order until TakePlaces hands them over.
 */
#include "windows/control_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "widgets/chart_view.h"
#include "widgets/header_caption.h"
#include "widgets/select_all_edit.h"
#include "widgets/up_down.h"

namespace kaz {

QLabel* ControlTable::Caption(const QString& name, TwipRect at, const QString& text,
                              CaptionWrap wrap)
{
    // The kaz:: qualifier is needed: inside the class the member Caption hides the free function
    // of the same name.
    QLabel* label = kaz::Caption(m_form, name, text, wrap);
    m_places.push_back({label, at});
    return label;
}

HeaderCaption* ControlTable::Header(const QString& name, TwipRect at, const QString& text)
{
    return Add(new HeaderCaption(text, m_form), name, at);
}

QLabel* ControlTable::Value(const QString& name, TwipRect at, ValueWidth widest)
{
    // The widest text kind is passed on so the label is sized for the longest value it can show.
    QLabel* label = ValueLabel(m_form, name, widest);
    m_places.push_back({label, at});
    return label;
}

QLabel* ControlTable::Text(const QString& name, TwipRect at)
{
    return Add(new QLabel(m_form), name, at);
}

QLineEdit* ControlTable::Edit(const QString& name, TwipRect at, const QString& caption)
{
    auto* edit = Add(new SelectAllEdit(m_form), name, at);
    // The object name stays the internal name; the accessible name is the readable caption.
    edit->setAccessibleName(caption);
    return edit;
}

UpDown* ControlTable::Spin(const QString& name, TwipRect at, int lowest, int highest,
                           const QString& caption)
{
    // The up-down's range is fixed here, at construction, from the caller's lowest and highest.
    auto* spin = Add(new UpDown(m_form, lowest, highest), name, at);
    spin->SetAccessibleCaption(caption);
    return spin;
}

QComboBox* ControlTable::List(const QString& name, TwipRect at, const QStringList& items,
                              const QString& caption)
{
    auto* list = Add(new QComboBox(m_form), name, at);  // not editable: a choice, never typed
    list->addItems(items);
    list->setAccessibleName(caption);
    return list;
}

QCheckBox* ControlTable::Check(const QString& name, TwipRect at, const QString& text,
                               const QString& caption)
{
    auto* box = Add(new QCheckBox(text, m_form), name, at);
    box->setAccessibleName(caption);
    return box;
}

ChartView* ControlTable::Chart(const QString& name, TwipRect at)
{
    return Add(new ChartView(m_form), name, at);
}

QPushButton* ControlTable::Button(const char* name, TwipRect at, const char* caption)
{
    // As with Caption, the member Button hides the free function, hence the kaz:: qualifier.
    QPushButton* button = kaz::Button(m_form, name, caption);
    m_places.push_back({button, at});
    return button;
}

}  // namespace kaz
