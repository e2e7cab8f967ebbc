#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaz {

// Microsoft's code page 932 (Shift_JIS with the Windows extensions), by the tables of
// cp932_table.cpp, which are glibc's CP932 converter as read by scripts/gen-cp932-table.py.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);
// Characters without a CP932 form become "?", as Windows writes them.
std::string Utf8ToCp932(std::string_view text);
// The characters of `text` (UTF-8) that have no CP932 form, each once, in the order they
// first appear; an invalid byte counts as such a character.
std::vector<std::string> CharactersWithoutCp932(std::string_view text);

}  // namespace kaz
