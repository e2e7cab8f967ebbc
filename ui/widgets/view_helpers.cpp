/*
 * Holds small helpers shared by the windows: font loading and lookup, tool window frames, fixed
 * list item texts with code conversion, caption labels, buttons with mnemonics, and an Enter key
 * hook. The list helpers map 1-based stored codes onto 0-based list positions and back.
 */
#include "widgets/view_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace kaz {

void LoadBundledFonts()
{
#ifdef _WIN32
    // Fonts are registered only on Windows, from a fonts folder beside the executable.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : {QStringLiteral("ipag.ttf"), QStringLiteral("ipagp.ttf")})
        QFontDatabase::addApplicationFont(fonts.filePath(file));
#endif
}

QString FontFamily(const char* name)
{
    const QString family = QString::fromUtf8(name);
    // Qt matches the requested family by name before it tries the substitutes.
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return family;
    // A family that is not installed is replaced by Qt's first substitute for it, which is the
    // family name itself when no substitute is set.
    return QFont::substitute(family);
}

QFont WindowFont()
{
    QFont font(FontFamily(kProportionalFontName), 9);
    font.setHintingPreference(kTextHinting);
    return font;
}

void SetToolWindowFrame(QWidget* window, const char* objectName, const QString& title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QStringList CouplingItems()
{
    return {QStringLiteral("良好"), QStringLiteral("普通"), QStringLiteral("不良")};
}

QStringList SpecialControlItems() { return {QStringLiteral("あり"), QStringLiteral("なし")}; }

// Codes run from 1 to items. For example, code 2 of 3 gives position 1, while 0 or 4 gives -1,
// meaning no selection.
int ListPosition(int code, int items) { return code >= 1 && code <= items ? code - 1 : -1; }

std::int16_t ListCode(int position, std::int16_t none)
{
    // Any negative position, as a list with nothing selected reports, turns into the caller's none
    // code; position 0 gives 1.
    return position < 0 ? none : static_cast<std::int16_t>(position + 1);
}

QLabel* Caption(QWidget* form, const QString& name, const QString& text, CaptionWrap wrap)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setWordWrap(wrap == CaptionWrap::Wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QString WithMnemonic(const QString& caption)
{
    // One letter for each caption, the same in every window, none used twice in a window.
    static const std::pair<const char*, char> kLetters[] = {
        {"保存", 'S'}, {"読込", 'O'},     {"計算", 'C'}, {"クリア", 'L'}, {"設定", 'T'},
        {"印刷", 'P'}, {"説明", 'H'},     {"終了", 'X'}, {"目標", 'G'},   {"決定", 'O'},
        {"取消", 'C'}, {"評価情報", 'V'}, {"比較", 'M'},
    };
    // Only exact captions get a letter, appended in the (&S) form so that Qt underlines it and
    // binds Alt with that letter. Any other caption is returned unchanged.
    for (const auto& [text, letter] : kLetters)
        if (caption == QString::fromUtf8(text))
            return caption + QStringLiteral("(&") + QChar(letter) + QStringLiteral(")");
    return caption;
}

namespace {

class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key press is consumed, so the widget itself never sees Return or Enter.
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

}  // namespace

// The filter is parented to the widget, so it is deleted together with it.
void OnEnterKey(QWidget* widget, std::function<void()> action)
{
    // A list's open popup is a window of its own and takes its keys before this filter.
    widget->installEventFilter(new EnterKeyFilter(widget, std::move(action)));
}

QPushButton* Button(QWidget* form, const char* name, const char* text)
{
    auto* button = new QPushButton(WithMnemonic(QString::fromUtf8(text)), form);
    button->setObjectName(name);
    // Auto-default is off so that Enter in a dialog does not press this button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace kaz
