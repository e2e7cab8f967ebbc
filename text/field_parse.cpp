#include "field_parse.h"

#include <charconv>
#include <cmath>

namespace kaz {

std::string TrimBlanks(std::string_view text)
{
    static constexpr std::string_view kWide = "\xE3\x80\x80";  // U+3000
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
    if (s.empty() || DecimalPrefixLength(s) != s.size())
        return false;
    if (s.front() == '+')
        s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) {
        out = (s.front() == '-') ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::optional<double> ParseWholeField(std::string_view text)
{
    const std::string t = TrimBlanks(text);
    double v = 0;
    if (t.empty() || !ParseDecimalNumber(t, v))
        return std::nullopt;
    return v;
}

std::optional<double> ParseLeadingNumberField(std::string_view text)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const std::size_t n = DecimalPrefixLength(t);
    if (n > 0 && !ParseDecimalNumber(std::string_view(t).substr(0, n), v))
        v = 0;
    return v;
}

}  // namespace kaz
