#pragma once

namespace kaz {

// The language of usage and argument errors of the command lines (reports and file messages
// are Japanese always).
enum class Language { English, Japanese };
// Japanese when the locale that decides messages is Japanese: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty starts with "ja". Null stands for unset.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language LanguageFromEnvironment();

}  // namespace kaz
