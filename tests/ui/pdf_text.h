#pragma once
// Text of a PDF as the tests compare it: without any blank, so that table spacing and line
// wrapping do not matter.
#include <QString>
#include <string>

namespace kaz::test {

inline QString Squeezed(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}
inline QString Squeezed(const std::string& text) { return Squeezed(QString::fromStdString(text)); }
inline QString Squeezed(const char* text) { return Squeezed(QString::fromUtf8(text)); }

}  // namespace kaz::test
