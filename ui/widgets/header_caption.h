#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

namespace kaz {

// A column header of a grid: the caption keeps its text exactly, blanks and all, while
// each run of blanks starts a new line on the screen, and a part too wide for the narrow
// box wraps inside it. Once frozen, the lines stay as they were laid out at the design
// size whatever the window's scale; the font then shrinks a little where a scaled font
// would no longer fit them into the scaled box.
class HeaderCaption : public QLabel {
    Q_OBJECT
public:
    HeaderCaption(const QString& caption, QWidget* parent);

    // The caption's parts, one a line.
    QString ShownText() const;
    // The lines the caption takes at `width` in the current font.
    QStringList LaidOutLines(int width) const;
    int LinesHeight(int width) const;
    int heightForWidth(int width) const override;

    // Keeps the lines as they are laid out now.
    void FreezeLines();
    QStringList Lines() const;
    // The font the lines are painted in: the widget's font, or smaller where they would
    // not fit the box.
    QFont PaintFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
};

}  // namespace kaz
