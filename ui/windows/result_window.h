#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace kaz {

// The result window: one text box filling the window, showing a report or the
// explanation text. The program only replaces the whole text; the user may scroll,
// select and copy it.
class ResultWindow : public QWidget {
    Q_OBJECT
public:
    ResultWindow();

    // `text` is UTF-8 with CR LF line ends.
    void ShowText(const std::string& text);
    QString Text() const;
    QPlainTextEdit* TextBox() const { return m_txtRst; }

Q_SIGNALS:
    // A new text has replaced the old one.
    void textShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* m_txtRst;
};

}  // namespace kaz
