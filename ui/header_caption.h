#pragma once

#include <QLabel>

namespace kaz {

// A column header of a grid: the caption keeps its text exactly, blanks and all, while
// each run of blanks starts a new line on the screen, and a part too wide for the narrow
// box wraps inside it.
class HeaderCaption : public QLabel {
    Q_OBJECT
public:
    HeaderCaption(const QString& caption, QWidget* parent);

    // The caption as it is shown: its parts, one a line.
    QString ShownText() const;
    // The height the shown lines need at `width` in the current font.
    int LinesHeight(int width) const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Flags() const;  // alignment and word wrap, as text drawing takes them
};

}  // namespace kaz
