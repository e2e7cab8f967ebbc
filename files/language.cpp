/*
 * Picks the language of command-line messages from the locale variables.
 */
#include "files/language.h"

#include <cstdlib>
#include <string_view>

namespace kaz {

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    // The first variable that is set and not empty decides alone: LC_ALL="C" with
    // LANG="ja_JP.UTF-8" gives English.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ja") ? Language::Japanese
                                                             : Language::English;
    return Language::English;
}

Language LanguageFromEnvironment()
{
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace kaz
