#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace kaz {

// Keeps every control of a window in proportion to the window: it records each direct
// child's geometry and font at the design size and scales both from there, so repeated
// resizing never accumulates rounding.
class ResizeKit {
public:
    // Records the children of `form` as they stand now, at client size `designSize`.
    void Record(QWidget* form, QSize designSize);
    // Places and sizes the recorded children for the client size `size`.
    void Rescale(QSize size);

    QSize DesignSize() const { return m_design; }
    // A recorded child's font as Rescale sets it for the client size `size`.
    QFont ScaledFont(const QWidget* widget, QSize size) const;
    double ScaleX(QSize size) const;
    double ScaleY(QSize size) const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    std::vector<Entry> m_entries;
    QSize m_design;
};

}  // namespace kaz
