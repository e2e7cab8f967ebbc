#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace kaz {

// The program's strings are UTF-8 std::string; Qt wants QString.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The Windows font names the windows ask for; the application maps them to Japanese fonts
// present on the machine. On Windows the program ships IPAGothic and asks for it by name,
// so that text measures as on Linux even where the MS fonts are installed.
#ifdef _WIN32
inline constexpr const char* kProportionalFontName = "IPAPGothic";
inline constexpr const char* kFixedFontName = "IPAGothic";
#else
inline constexpr const char* kProportionalFontName = "ＭＳ Ｐゴシック";
inline constexpr const char* kFixedFontName = "ＭＳ ゴシック";
#endif

// Text is hinted as Debian's fontconfig hints it by default (slightly, vertically only) on
// every platform; Windows' FreeType would hint fully, and every text would measure a little
// differently there.
inline constexpr QFont::HintingPreference kTextHinting = QFont::PreferVerticalHinting;

// Makes the fonts shipped beside the program (fonts/ipag.ttf, fonts/ipagp.ttf on Windows)
// known to Qt; elsewhere the system's fonts serve. Needs the application object.
void LoadBundledFonts();

// The family to ask for in place of `name` (kProportionalFontName, kFixedFontName): the
// font of that name where the machine has it, otherwise the font the application maps it
// to. Asking for a missing family makes Qt look up the system's whole fallback list for it,
// once for every size, stretch and script of text, which was a tenth of start-up.
QString FontFamily(const char* name);

// The font of every window's controls: the proportional Gothic at 9 points.
QFont WindowFont();

// The frame of the windows beside the analysis windows (the result and 改善目標 windows): a
// tool window, out of the task bar, with no minimise box (it hides with the group).
void SetToolWindowFrame(QWidget* window, const char* objectName, const QString& title);

// The items of the coupling and special-control lists; a code is its item's position + 1.
QStringList CouplingItems();
QStringList SpecialControlItems();

// List position of a code: code 1 is the first item; a code that is none of the items (a
// missing coupling) selects nothing, -1.
int ListPosition(int code, int items);
// The code of a list's position, the inverse: nothing selected is `none`.
std::int16_t ListCode(int position, std::int16_t none);

// A caption label, aligned top left. A wrapping caption wider than its box continues on
// a second line; a plain one is later widened to its text.
enum class CaptionWrap { Plain, Wrap };
QLabel* Caption(QWidget* form, const QString& name, const QString& text,
                CaptionWrap wrap = CaptionWrap::Plain);

// A button caption with its Alt+letter, as "保存(&S)" (shown "保存(S)", S underlined).
QString WithMnemonic(const QString& caption);

// A push button that leaves Enter to the window (no auto-default); its caption carries an
// Alt+letter (WithMnemonic).
QPushButton* Button(QWidget* form, const char* name, const char* text);

// Enter (or Return) on `widget` runs `action`; for a list, only while its popup is closed.
void OnEnterKey(QWidget* widget, std::function<void()> action);

}  // namespace kaz
