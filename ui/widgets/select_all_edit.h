#pragma once

#include <QLineEdit>

namespace kaz {

// A single-line field that selects its whole text whenever it receives the focus, so
// that typing replaces the value.
class SelectAllEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SelectAllEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace kaz
