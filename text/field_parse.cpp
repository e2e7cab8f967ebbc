/*
 * Reads text typed into a number field as a value. TrimBlanks strips both ends and
 * NarrowNumberChars maps full-width number characters to ASCII. DecimalPrefixLength then decides
 * which characters form a decimal number, and ParseDecimalNumber hands exactly those to
 * DoubleFromChars. ParseWholeField needs the whole text to be a number, ParseLeadingNumberField
 * takes only its leading number, and SteppedFieldText reads the same way to compute a spin step.
 * Nothing is kept between calls.
 */
#include "text/field_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/float_chars.h"

namespace kaz {

std::string TrimBlanks(std::string_view text)
{
    // U+3000 is three bytes in UTF-8, so it is matched and removed as one unit, never byte by
    // byte.
    static constexpr std::string_view kWide = "\xE3\x80\x80";  // U+3000
    // Loops until neither an ASCII blank or tab nor the wide blank is at the front, so mixed runs
    // such as a blank, U+3000 and a tab all go.
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kWide))
            text.remove_prefix(kWide.size());
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kWide))
            text.remove_suffix(kWide.size());
        else
            break;
    }
    return std::string(text);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NarrowNumberChars(std::string_view text)
{
    // A Japanese input method often gives full-width digits, point and signs; U+2212 is the
    // typographic minus.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // The full-width forms used here share the lead bytes EF BC and the third byte picks the
        // character. For example '１' (U+FF11) is EF BC 91, and 0x91 - 0x90 = 1 gives '1'.
        if (rest.size() >= 3 && rest.starts_with("\xEF\xBC")) {  // U+FF00..U+FF3F
            const unsigned char c = static_cast<unsigned char>(rest[2]);
            if (c >= 0x90 && c <= 0x99) {  // U+FF10..U+FF19 full-width digits
                out += char('0' + (c - 0x90));
                i += 3;
                continue;
            }
            if (c == 0x8E || c == 0x8D || c == 0x8B) {  // U+FF0E point, U+FF0D minus, U+FF0B plus
                out += c == 0x8E ? '.' : c == 0x8D ? '-' : '+';
                i += 3;
                continue;
            }
        } else if (rest.starts_with("\xE2\x88\x92")) {  // U+2212 minus sign
            out += '-';
            i += 3;
            continue;
        }
        // UTF-8 continuation bytes are 0x80..0xBF and so never match EF or E2. Any other character
        // is therefore copied whole, one byte per pass.
        out += text[i];
        ++i;
    }
    return out;
}

// Digits before and after the point are counted together, so ".5" and "5." count but "." or "+"
// alone give 0. An exponent is taken only with at least one digit: "2e" and "2e+" give 1, and
// "2e3kg" gives 3.
std::size_t DecimalPrefixLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

bool ParseDecimalNumber(std::string_view s, double& out)
{
    // The prefix rule doubles as the grammar. Text it does not cover wholly, such as "inf", "nan"
    // or "12kg", is refused before any conversion.
    if (s.empty() || DecimalPrefixLength(s) != s.size())
        return false;
    // DoubleFromChars takes a leading '-' but not '+', so '+' is dropped only after the grammar
    // check has passed it.
    if (s.front() == '+')
        s.remove_prefix(1);
    auto [ptr, ec] = DoubleFromChars(s.data(), s.data() + s.size(), out);
    // An out-of-range result becomes HUGE_VAL with the text's sign and still counts as parsed.
    if (ec == std::errc::result_out_of_range) {
        out = (s.front() == '-') ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::optional<double> ParseWholeField(std::string_view text)
{
    const std::string t = NarrowNumberChars(TrimBlanks(text));
    double v = 0;
    if (t.empty() || !ParseDecimalNumber(t, v))
        return std::nullopt;
    return v;
}

std::optional<double> ParseLeadingNumberField(std::string_view text)
{
    const std::string t = NarrowNumberChars(TrimBlanks(text));
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const std::size_t n = DecimalPrefixLength(t);
    // When there is no leading number (n == 0), v stays 0. For example "kg" gives 0 and "１２kg"
    // narrows to "12kg", which gives 12.
    if (n > 0 && !ParseDecimalNumber(std::string_view(t).substr(0, n), v))
        v = 0;
    return v;
}

std::string SteppedFieldText(std::string_view text, int direction, int lowest, int highest)
{
    double value = 0;
    double next = 0;
    // An infinite value, as from "1e999", counts as no number. Stepping up takes floor + 1 and
    // stepping down takes ceil - 1: "99.5" up gives 100, "3.5" down gives 3, "3" down gives 2.
    if (ParseDecimalNumber(NarrowNumberChars(TrimBlanks(text)), value) && std::isfinite(value))
        next = direction > 0 ? std::floor(value) + 1 : std::ceil(value) - 1;
    else
        next = direction > 0 ? lowest + 1 : lowest;
    // Clamping comes after the step, so "200" up with highest 200 gives 201 and then 200.
    // std::clamp needs lowest <= highest.
    next = std::clamp(next, double(lowest), double(highest));
    // The clamped value is always whole, so it is written as an integer with no decimal point.
    return std::to_string(static_cast<long long>(next));
}

}  // namespace kaz
