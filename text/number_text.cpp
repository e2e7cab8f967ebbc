/*
 * Formats floats as display text by first taking seven significant digits from scientific text,
 * then placing them as integer and fraction digits, and finally rounding, trimming or padding that
 * digit string. Because the rounding works on these decimal digits rather than on the binary
 * value, a float stored just below a half rounds the way its seven-digit text reads.
 */
#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "text/float_chars.h"

namespace kaz {

namespace {

// The value as 7 significant digits: digit string (no point) and decimal exponent, so that
// value = 0.d1d2...d7 x 10^(exp+1).
struct Digits {
    bool negative = false;
    std::string digits;  // exactly 7 characters
    int exp = 0;         // power of ten of the first digit
};

// Reads the form "d.dddddde±XX": 0.65f as a double prints "6.500000e-01", which gives digits
// "6500000" and exp -1.
Digits SevenDigits(float value)
{
    Digits d;
    const std::string text = DoubleScientificChars(static_cast<double>(value), 6);
    std::string_view s(text);
    if (s.front() == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    d.digits.push_back(s[0]);
    // Skips the point at index 1; precision 6 always gives six digits after it.
    d.digits.append(s.substr(2, 6));
    std::string_view e = s.substr(s.find('e') + 1);
    if (!e.empty() && e.front() == '+')
        e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), d.exp);
    return d;
}

// Decimal text of the absolute value of `d` with all digits placed, no rounding.
// Returns integer part and fraction digits.
void Place(const Digits& d, std::string& intPart, std::string& frac)
{
    // For 1234.567, exp 3 gives intPart "1234" and frac "567"; for 123456789 (digits "1234568",
    // exp 8), the digits are padded to "123456800".
    if (d.exp >= 0) {
        const std::size_t ni = static_cast<std::size_t>(d.exp) + 1;
        if (ni >= d.digits.size()) {
            intPart = d.digits + std::string(ni - d.digits.size(), '0');
            frac.clear();
        } else {
            intPart = d.digits.substr(0, ni);
            frac = d.digits.substr(ni);
        }
    } else {
        intPart = "0";
        // With exp -3, two zeros go before the digits, since the first digit is the third decimal.
        frac = std::string(static_cast<std::size_t>(-d.exp - 1), '0') + d.digits;
    }
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string NonFinite(float value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string FixedText(float value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const Digits d = SevenDigits(value);
    std::string ip, frac;
    Place(d, ip, frac);
    const std::size_t keep = static_cast<std::size_t>(decimals);
    bool roundUp = frac.size() > keep && frac[keep] >= '5';  // half away from zero
    frac.resize(keep, '0');
    if (roundUp) {
        // The carry runs through the whole digit string: 9.96 with one decimal becomes "99", then
        // "00" with a leading "1", and splits as "10" and "0".
        std::string all = ip + frac;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
            all[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
        ip = all.substr(0, all.size() - keep);
        frac = all.substr(all.size() - keep);
    }
    // A negative value that rounds to zero, such as -0.001 with two decimals, prints "0.00"
    // without a sign.
    const bool zero = AllZero(ip) && AllZero(frac);
    std::string out = (d.negative && !zero) ? "-" : "";
    out += ip;
    if (keep > 0)
        out.append(1, '.').append(frac);
    return out;
}

std::string TwoDecimalText(float value) { return FixedText(value, 2); }
std::string OneDecimalText(float value) { return FixedText(value, 1); }

std::string PlainNumberText(float value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // This also catches -0, which would otherwise print "-0".
    if (value == 0)
        return "0";
    const Digits d = SevenDigits(value);
    std::string ip, frac;
    Place(d, ip, frac);
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    std::string out = d.negative ? "-" : "";
    out += ip;
    if (!frac.empty())
        out.append(1, '.').append(frac);
    return out;
}

std::string FieldNumberText(float value)
{
    if (value < 0)
        return {};
    std::string s = PlainNumberText(value);
    // 0.5 gives ".5"; values of 1 or more keep their integer part.
    if (s.starts_with("0."))
        s.erase(0, 1);
    return s;
}

std::string LabelText(float value)
{
    if (value < 0)
        return {};
    return " " + TwoDecimalText(value);
}

std::string ShortestFloatText(float value) { return FloatShortestChars(value); }

}  // namespace kaz
