/*
 * Converts text between CP932 bytes and UTF-8 through the lookup tables of cp932_table.h. Reading
 * is strict: any byte sequence the tables do not map makes Cp932ToUtf8 return no result at all.
 * Writing is lenient: Utf8ToCp932 writes '?' for each character without a CP932 form and for each
 * malformed UTF-8 sequence. CharactersWithoutCp932 runs that same conversion one character at a
 * time to list what would be lost.
 */
#include "files/cp932.h"

#include <algorithm>
#include <cstdint>

#include "files/cp932_table.h"

namespace kaz {

namespace {

// How many bytes a character takes by its first byte; a byte that starts none counts as one.
// A character that cannot be written is skipped by this length, whatever follows.
std::size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte sequences; continuation
    // and invalid bytes count as one.
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Writes at most three bytes, which covers every 16-bit value the CP932 tables hold.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;  // 0: no well-formed character
};

// The well-formed UTF-8 character at the front of `s`: no overlong form, no surrogate,
// nothing beyond U+10FFFF.
Decoded DecodeUtf8(std::string_view s)
{
    // Precondition: s is not empty, since at(0) is read unchecked.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = at(0);
    if (b < 0x80)
        return {b, 1};
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
        // Narrowing the second byte's range rejects overlong 3-byte forms after E0 and surrogates
        // after ED. After F0 and F4 it rejects overlong 4-byte forms and code points past
        // U+10FFFF.
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (s.size() < n || at(1) < low || at(1) > high)
        return {};
    for (std::size_t i = 1; i < n; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return {};
        // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (at(i) & 0x3F);
    }
    return {c, n};
}

// The CP932 form of `c` appended to `out`; false when there is none.
bool AppendCp932(std::string& out, char32_t c)
{
    // Characters in this range succeed while writing nothing, so they vanish from the output
    // rather than becoming '?'.
    if (c >= cp932::kDroppedFirst && c <= cp932::kDroppedLast)
        return true;
    if (c >= cp932::kNoChar)
        return false;
    const cp932::Code* end = cp932::kCodes + cp932::kCodeCount;
    // The binary search needs kCodes sorted by Unicode value.
    const cp932::Code* it =
        std::lower_bound(cp932::kCodes, end, c,
                         [](const cp932::Code& code, char32_t u) { return code.unicode < u; });
    if (it == end || it->unicode != c)
        return false;
    // Values of 0x100 and above are two-byte codes, written lead byte first.
    if (it->bytes >= 0x100)
        out.push_back(static_cast<char>(it->bytes >> 8));
    out.push_back(static_cast<char>(it->bytes & 0xFF));
    return true;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes with a single-byte mapping are taken first; any other byte must be a lead byte
        // with a row in the pair table.
        if (cp932::kSingle[b] != cp932::kNoChar) {
            AppendUtf8(out, cp932::kSingle[b]);
            ++i;
            continue;
        }
        const int row = cp932::kLeadRow[b];
        // A lead byte as the last byte, or a trail byte outside the table's columns or unmapped,
        // fails the whole conversion.
        if (row < 0 || i + 1 == bytes.size())
            return std::nullopt;
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        if (trail < cp932::kFirstTrail || trail - cp932::kFirstTrail >= cp932::kTrailCount)
            return std::nullopt;
        const std::uint16_t c = cp932::kPair[row][trail - cp932::kFirstTrail];
        if (c == cp932::kNoChar)
            return std::nullopt;
        AppendUtf8(out, c);
        i += 2;
    }
    return out;
}

std::string Utf8ToCp932(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const Decoded d = DecodeUtf8(rest);
        if (d.length > 0 && AppendCp932(out, d.c)) {
            i += d.length;
            continue;
        }
        out.push_back('?');
        // The skip is clamped to what remains: a lone E3 at the end advances one byte and gives
        // one '?'.
        i += std::min(rest.size(), Utf8Length(static_cast<unsigned char>(rest.front())));
    }
    return out;
}

std::vector<std::string> CharactersWithoutCp932(std::string_view text)
{
    std::vector<std::string> lost;
    // Each character is converted alone, and the list holds distinct characters in first-seen
    // order. Characters the conversion drops silently give an empty string and are not listed.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n =
            std::min(text.size() - i, Utf8Length(static_cast<unsigned char>(text[i])));
        const std::string_view ch = text.substr(i, n);
        i += n;
        // Only a "?" that was not written as one marks a character CP932 cannot hold.
        if (ch != "?" && Utf8ToCp932(ch) == "?" &&
            std::find(lost.begin(), lost.end(), ch) == lost.end())
            lost.emplace_back(ch);
    }
    return lost;
}

}  // namespace kaz
