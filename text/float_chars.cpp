/*
 * Converts between binary floating point and decimal text without the C locale: the shortest text
 * that reads back as a given float, a double in scientific form with a chosen number of digits,
 * and a double read from text. When the library declares __cpp_lib_to_chars, the public functions
 * forward to std::to_chars and std::from_chars; otherwise they use the portable versions. Those
 * work in exact integer arithmetic. Big holds unsigned integers of any size, DivideByPow10 divides
 * x·2^be by 10^k and reports the remainder against one half, and RoundToDouble turns a 64-bit
 * quotient plus a sticky flag into a correctly rounded double.
 */
#include "text/float_chars.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace kaz {

namespace {

// An unsigned integer of any size (32-bit words, least significant first): just what exact
// conversion between binary and decimal needs. Values stay small (a few thousand bits).
class Big {
public:
    Big() = default;
    // Words are stored low first with no zero word on top, so zero has no words; IsZero and
    // Compare rely on this.
    explicit Big(std::uint64_t v)
    {
        for (; v != 0; v >>= 32)
            m_w.push_back(static_cast<std::uint32_t>(v));
    }

    bool IsZero() const { return m_w.empty(); }
    // For example, words {0, 5} give 32 + bit_width(5) = 32 + 3 = 35.
    int BitLength() const
    {
        return m_w.empty() ? 0 : static_cast<int>(m_w.size() - 1) * 32 + std::bit_width(m_w.back());
    }

    // *this = *this * factor + add (factor > 0).
    void MulAdd(std::uint32_t factor, std::uint32_t add = 0)
    {
        // The carry starts at `add`, so the addition happens in the same pass. On an empty Big,
        // MulAdd(10, 7) leaves the single word 7.
        std::uint64_t carry = add;
        for (std::uint32_t& w : m_w) {
            const std::uint64_t t = std::uint64_t{w} * factor + carry;
            w = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            m_w.push_back(static_cast<std::uint32_t>(carry));
    }
    void MulPow5(int n)
    {
        // 5^13 = 1220703125 is the largest power of five below 2^32, and the leftover n < 13 gives
        // at most 5^12, which also fits. When n is 0 this multiplies by 1.
        for (; n >= 13; n -= 13)
            MulAdd(1220703125u);  // 5^13
        std::uint32_t f = 1;
        while (n-- > 0)
            f *= 5;
        MulAdd(f);
    }
    void ShiftLeft(int bits)
    {
        if (IsZero() || bits == 0)
            return;
        // The bits within a word are moved first and whole words are inserted below afterwards.
        // The b != 0 guard avoids w >> 32, which C++ leaves undefined.
        const int b = bits % 32;
        if (b != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& w : m_w) {
                const std::uint32_t next = w >> (32 - b);
                w = (w << b) | carry;
                carry = next;
            }
            if (carry != 0)
                m_w.push_back(carry);
        }
        m_w.insert(m_w.begin(), static_cast<std::size_t>(bits / 32), 0u);
    }
    void MulPow10(int n)
    {
        // 10^n = 5^n · 2^n, so the factor of two costs only a shift.
        MulPow5(n);
        ShiftLeft(n);
    }
    // *this -= b, where b <= *this.
    void Subtract(const Big& b)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_w.size(); ++i) {
            // A negative t cast to 32 bits keeps t + 2^32 as the word, and the borrow carries the
            // 1 into the next word. The Trim call after the loop restores the no-top-zero rule.
            const std::int64_t t =
                std::int64_t{m_w[i]} - (i < b.m_w.size() ? std::int64_t{b.m_w[i]} : 0) - borrow;
            m_w[i] = static_cast<std::uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        Trim();
    }
    // *this /= d; returns the remainder.
    std::uint32_t DivSmall(std::uint32_t d)
    {
        std::uint64_t rem = 0;
        // Works from the top word down. Since rem < d, (rem << 32) | word fits in 64 bits and each
        // quotient word fits in 32.
        for (std::size_t i = m_w.size(); i-- > 0;) {
            const std::uint64_t cur = (rem << 32) | m_w[i];
            m_w[i] = static_cast<std::uint32_t>(cur / d);
            rem = cur % d;
        }
        Trim();
        return static_cast<std::uint32_t>(rem);
    }
    // The value shifted right by `shift` bits, which must fit in 64 bits.
    std::uint64_t BitsFrom(int shift) const
    {
        std::uint64_t v = 0;
        // Bits past the top read as 0, so a value shorter than shift + 64 bits comes back
        // zero-extended.
        for (int i = 63; i >= 0; --i)
            v = (v << 1) | (Bit(shift + i) ? 1u : 0u);
        return v;
    }
    bool AnyBitBelow(int shift) const
    {
        for (int i = 0; i < shift; ++i)
            if (Bit(i))
                return true;
        return false;
    }

    friend int Compare(const Big& a, const Big& b)
    {
        // A longer word count means a larger value only because both sides are trimmed.
        if (a.m_w.size() != b.m_w.size())
            return a.m_w.size() < b.m_w.size() ? -1 : 1;
        for (std::size_t i = a.m_w.size(); i-- > 0;)
            if (a.m_w[i] != b.m_w[i])
                return a.m_w[i] < b.m_w[i] ? -1 : 1;
        return 0;
    }

private:
    bool Bit(int i) const
    {
        const auto word = static_cast<std::size_t>(i / 32);
        return word < m_w.size() && ((m_w[word] >> (i % 32)) & 1u) != 0;
    }
    void Trim()
    {
        while (!m_w.empty() && m_w.back() == 0)
            m_w.pop_back();
    }

    std::vector<std::uint32_t> m_w;
};

// num / den for a quotient below 2^64; num keeps the remainder.
std::uint64_t Divide(Big& num, const Big& den)
{
    std::uint64_t q = 0;
    // Bit-by-bit long division, starting at the bit-length difference capped at 63. If num is
    // shorter than den the loop never runs, q is 0 and num is the remainder.
    for (int bit = std::min(num.BitLength() - den.BitLength(), 63); bit >= 0; --bit) {
        Big part = den;
        part.ShiftLeft(bit);
        if (Compare(num, part) >= 0) {
            num.Subtract(part);
            q |= std::uint64_t{1} << bit;
        }
    }
    return q;
}

// x * 2^be / 10^k, divided out: the integer part, whether nothing remains, and how the
// remainder compares with one half (-1, 0, 1).
struct Quotient {
    std::uint64_t q = 0;
    bool exact = false;
    int half = 0;
};

Quotient DivideByPow10(std::uint64_t x, int be, int k)
{
    Big num(x);
    Big den(1);
    if (be >= 0)
        num.ShiftLeft(be);
    else
        den.ShiftLeft(-be);
    if (k >= 0)
        den.MulPow10(k);
    else
        num.MulPow10(-k);
    Quotient r;
    r.q = Divide(num, den);
    r.exact = num.IsZero();
    // Doubling the remainder compares it with den / 2 without a fraction. For example 7 / 2 leaves
    // q = 3 and remainder 1; 2 compared with 2 gives half = 0.
    num.ShiftLeft(1);
    r.half = Compare(num, den);
    return r;
}

// floor(log10(m * 2^e)) for m > 0.
int DecimalExponent(std::uint64_t m, int e)
{
    // The floating log estimate can be off by one near a power of ten. The loop therefore checks
    // by exact division that m·2^e / 10^e10 is a single digit from 1 to 9.
    int e10 =
        static_cast<int>(std::floor(std::log10(static_cast<double>(m)) + e * std::log10(2.0)));
    for (;;) {
        const std::uint64_t q = DivideByPow10(m, e, e10).q;
        if (q == 0)
            --e10;
        else if (q >= 10)
            ++e10;
        else
            return e10;
    }
}

std::string Digits(std::uint64_t v)
{
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + v % 10));
        v /= 10;
    } while (v != 0);
    return s;
}

std::string DecimalText(Big v)
{
    std::string s;
    do {
        // Each chunk gives exactly nine digits, zero-padded. The erase then strips leading zeros
        // but keeps the last character, so zero prints as "0".
        std::uint32_t chunk = v.DivSmall(1000000000u);
        for (int i = 0; i < 9; ++i, chunk /= 10)
            s.insert(s.begin(), static_cast<char>('0' + chunk % 10));
    } while (!v.IsZero());
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
    return s;
}

std::string ExponentText(int exp)
{
    std::string s = exp < 0 ? "e-" : "e+";
    const std::string digits = Digits(static_cast<std::uint64_t>(exp < 0 ? -exp : exp));
    // Always at least two exponent digits: 5 gives "e+05" and -123 gives "e-123".
    if (digits.size() < 2)
        s += '0';
    return s + digits;
}

// Text for infinities and NaNs, as the standard library writes them.
std::string NonFiniteChars(double value)
{
    const char* sign = std::signbit(value) ? "-" : "";
    return std::string(sign) + (std::isnan(value) ? "nan" : "inf");
}

// The correctly rounded double (ties to even) of (q + a little when `sticky`) * 2^be. q must be
// at least 2^62 when sticky is set; 0 or infinity when out of range.
double RoundToDouble(std::uint64_t q, int be, bool sticky)
{
    const int len = std::bit_width(q);
    // shift is the number of low bits of q to drop so that 53 remain. When the leading bit lies
    // below 2^-1022 the value is subnormal, and the bits below 2^-1074 are dropped instead.
    int shift = len - 53;
    if (be + len - 1 < -1022)
        shift = -1074 - be;  // subnormal: the lowest bit kept is worth 2^-1074
    // Here q fits in the significand and ldexp scales it exactly, apart from overflow to infinity.
    if (shift <= 0)
        return std::ldexp(static_cast<double>(q), be);
    // When shift > 64, all of q lies below half of 2^-1074, so the value rounds to 0.
    if (shift > 64)
        return 0.0;
    // A shift of 64 is handled separately because shifting a 64-bit value by 64 is undefined.
    std::uint64_t kept = shift == 64 ? 0 : q >> shift;
    const std::uint64_t rest = shift == 64 ? q : q & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // Ties go to even unless sticky says the true value is a little above. For example q = 2^53 +
    // 1 gives shift 1, kept = 2^52 and rest = 1 = half; kept is even, so it stays.
    if (rest > half || (rest == half && (sticky || (kept & 1u) != 0)))
        ++kept;
    return std::ldexp(static_cast<double>(kept), be + shift);
}

// The bits of a float or double (std::bit_cast, which not every library has yet).
template <typename Bits, typename Float>
Bits BitsOf(Float value)
{
    static_assert(sizeof(Bits) == sizeof(Float));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `word`, letters in any case.
bool StartsWithWord(const char* p, const char* last, const char* word)
{
    // `| 0x20` lowercases ASCII letters, so `word` must be given in lower case.
    for (; *word != '\0'; ++p, ++word)
        if (p == last || (*p | 0x20) != *word)
            return false;
    return true;
}

}  // namespace

namespace portable {

std::string FloatShortestChars(float value)
{
    if (!std::isfinite(value))
        return NonFiniteChars(value);
    const auto bits = BitsOf<std::uint32_t>(value);
    const std::string sign = (bits >> 31) != 0 ? "-" : "";
    const std::uint32_t field = (bits >> 23) & 0xffu;
    const std::uint32_t fraction = bits & 0x7fffffu;
    if (field == 0 && fraction == 0)
        return sign + "0";
    // A normal float adds the hidden bit and takes bias 127 plus 23 fraction bits, giving e =
    // field - 150. For example 1.0f has m = 2^23 and e = -23.
    const std::uint64_t m = field == 0 ? fraction : (fraction | 0x800000u);
    const int e = field == 0 ? -149 : static_cast<int>(field) - 150;

    // The texts that read back as this float lie between the midpoints to its neighbours,
    // which count as well when m is even (reading rounds ties to even). In quarters of 2^e:
    // the gap below is half as wide at a power of two, except at the least normal exponent.
    const bool inclusive = m % 2 == 0;
    // 4m ± 2 are the midpoints to the neighbours. When the fraction is 0 and field > 1 the
    // neighbour below is half as far, so its midpoint is 4m - 1. At field 1 the neighbour below is
    // subnormal with the same spacing.
    const std::uint64_t lo = 4 * m - (fraction == 0 && field > 1 ? 1 : 2);
    const std::uint64_t hi = 4 * m + 2;
    const int e10 = DecimalExponent(m, e);
    std::uint64_t d = 0;
    int k = 0;  // the text is d * 10^k
    // Tries 1 to 9 significant digits, with k as the power of ten of the last digit. The first p
    // for which some d·10^k lies in the interval is the shortest.
    for (int p = 1; p <= 9; ++p) {
        k = e10 - p + 1;
        const Quotient qlo = DivideByPow10(lo, e - 2, k);
        const Quotient qhi = DivideByPow10(hi, e - 2, k);
        // least is the smallest d whose d·10^k is inside the interval and most the largest; an
        // endpoint counts only when inclusive.
        const std::uint64_t least = qlo.q + (qlo.exact && inclusive ? 0 : 1);
        const std::uint64_t most = qhi.q - (qhi.exact && !inclusive ? 1 : 0);
        if (least > most)
            continue;
        // The nearest of the shortest, ties to even.
        const Quotient qv = DivideByPow10(m, e, k);
        const bool downOk = qv.q >= least;
        // Rounding up is possible only when the value is not exactly d·10^k. The lower candidate
        // is taken when the upper one is out of range, when it is nearer, or on a tie with an even
        // d.
        const bool upOk = !qv.exact && qv.q + 1 <= most;
        if (!upOk || (downOk && (qv.half < 0 || (qv.half == 0 && qv.q % 2 == 0))))
            d = qv.q;
        else
            d = qv.q + 1;
        break;
    }
    // Trailing zeros move into k, so digits holds the fewest characters.
    for (; d != 0 && d % 10 == 0; d /= 10)
        ++k;
    const std::string digits = Digits(d);
    const int n = static_cast<int>(digits.size());
    const int x = k + n - 1;  // the exponent of the first digit

    // Scientific length counts the digits, a point when n > 1, and 'e' with a sign and 2 or 3
    // exponent digits. Fixed wins ties: 0.001 gives 5 against 5 and prints "0.001", while 0.0001
    // gives 6 against 5 and prints "1e-04".
    const int scientificLength = n + (n > 1 ? 1 : 0) + (x <= -100 || x >= 100 ? 5 : 4);
    const int fixedLength = k >= 0 ? x + 1 : (x >= 0 ? n + 1 : n + 1 - x);
    if (fixedLength > scientificLength) {
        std::string s = sign + digits.substr(0, 1);
        if (n > 1)
            s += "." + digits.substr(1);
        return s + ExponentText(x);
    }
    if (k >= 0) {  // a whole number: its exact digits
        // Prints the exact value m·2^e, not d·10^k. For example 2^40 has the shortest digits
        // 10995116 with k = 5, yet prints as 1099511627776.
        Big whole(e >= 0 ? m : m >> -e);
        whole.ShiftLeft(std::max(e, 0));
        return sign + DecimalText(whole);
    }
    if (x >= 0)
        return sign + digits.substr(0, static_cast<std::size_t>(x + 1)) + "." +
               digits.substr(static_cast<std::size_t>(x + 1));
    return sign + "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
}

std::string DoubleScientificChars(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFiniteChars(value);
    precision = std::clamp(precision, 0, 17);
    const auto bits = BitsOf<std::uint64_t>(value);
    const std::string sign = (bits >> 63) != 0 ? "-" : "";
    const auto field = static_cast<int>((bits >> 52) & 0x7ffu);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t d = 0;
    int x = 0;
    if (field != 0 || fraction != 0) {
        const std::uint64_t m = field == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
        // A double takes bias 1023 plus 52 fraction bits, giving e = field - 1075; subnormals use
        // e = -1074.
        const int e = field == 0 ? -1074 : field - 1075;
        x = DecimalExponent(m, e);
        // Dividing by 10^(x - precision) leaves precision + 1 digits in q. It is rounded half to
        // even, since half == 0 always means the remainder is not zero.
        const Quotient qv = DivideByPow10(m, e, x - precision);
        d = qv.q;
        if (qv.half > 0 || (qv.half == 0 && !qv.exact && d % 2 != 0))
            ++d;
        // Rounding up can add a digit. For example 9.96 at precision 1 gives q = 99, rounds to
        // 100, and then becomes 10 with x = 1, printed "1.0e+01".
        if (Digits(d).size() > static_cast<std::size_t>(precision) + 1) {
            d /= 10;
            ++x;
        }
    }
    std::string digits = Digits(d);
    // Zero keeps d = 0 and x = 0, so at precision 2 it prints "0.00e+00".
    digits.insert(0, static_cast<std::size_t>(precision) + 1 - digits.size(), '0');
    std::string s = sign + digits.substr(0, 1);
    if (precision > 0)
        s += "." + digits.substr(1);
    return s + ExponentText(x);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value)
{
    const char* p = first;
    // Only '-' is taken as a sign; a leading '+' finds no digit and is refused.
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    if (StartsWithWord(p, last, "inf")) {
        // "infinity" is consumed whole when present; otherwise only the three letters of "inf" are
        // consumed.
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return {p, std::errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            // Without a closing ')' only "nan" is consumed and the '(' is left unread.
            if (q != last && *q == ')')
                p = q + 1;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
        return {p, std::errc()};
    }

    // The significant digits (enough to decide every rounding; any further nonzero digit only
    // marks the value as a little above them) and the power of ten of the last one.
    constexpr std::size_t kMaxDigits = 800;
    std::string digits;
    bool beyond = false;
    long exp10 = 0;
    bool anyDigit = false;
    // Leading zeros are not stored, but in the fraction each one still lowers exp10. For example
    // "0.0025" stores "25" with exp10 -4. Past 800 digits only whether any is nonzero is kept, and
    // whole-part digits still raise exp10.
    const auto take = [&](char c, bool fraction) {
        anyDigit = true;
        if (digits.empty() && c == '0') {
            exp10 -= fraction ? 1 : 0;
        } else if (digits.size() < kMaxDigits) {
            digits.push_back(c);
            exp10 -= fraction ? 1 : 0;
        } else {
            beyond = beyond || c != '0';
            exp10 += fraction ? 0 : 1;
        }
    };
    for (; p != last && IsDigit(*p); ++p)
        take(*p, false);
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p)
            take(*p, true);
    // No digit at all, as in "." or "-", fails with the end pointer back at first.
    if (!anyDigit)
        return {first, std::errc::invalid_argument};
    // The exponent counts only with a digit after it. Otherwise p stays on the 'e', so "2e" reads
    // as "2".
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool expNegative = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        if (q != last && IsDigit(*q)) {
            long e = 0;
            for (; q != last && IsDigit(*q); ++q)
                e = std::min(e * 10 + (*q - '0'), 100000000L);
            exp10 += expNegative ? -e : e;
            p = q;
        }
    }
    // All-zero digits give a zero with the text's sign, whatever the exponent.
    if (digits.empty()) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc()};
    }
    if (beyond) {
        // A trailing 1 one place further down keeps the value strictly above the stored digits,
        // which is all rounding needs from the dropped ones.
        digits.push_back('1');
        --exp10;
    }
    const long n = static_cast<long>(digits.size());
    // n - 1 + exp10 is the power of ten of the first digit.
    if (n - 1 + exp10 > 308 || n + exp10 < -324)  // at least 1e309, or below 1e-325
        return {p, std::errc::result_out_of_range};

    Big big;
    // Nine digits at a time, with scale 10^len so that a short last chunk works. For example
    // "1234567890" goes in as 123456789 with scale 10^9, then 0 with scale 10.
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const std::size_t len = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = 0; j < len; ++j) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
            scale *= 10;
        }
        big.MulAdd(scale, chunk);
    }
    std::uint64_t q = 0;
    int be = 0;
    bool sticky = false;
    if (exp10 >= 0) {
        big.MulPow10(static_cast<int>(exp10));
        // For a whole value, keeps the top 64 bits with be for the dropped ones and sticky for any
        // set bit among them. A value under 64 bits keeps be = 0 and no sticky.
        const int len = big.BitLength();
        be = std::max(len - 64, 0);
        q = big.BitsFrom(be);
        sticky = big.AnyBitBelow(be);
    } else {
        Big den(1);
        den.MulPow10(static_cast<int>(-exp10));
        // s is chosen so that the quotient has 63 or 64 bits, which meets RoundToDouble's q >=
        // 2^62 rule; a nonzero remainder sets sticky.
        const int s = 63 + den.BitLength() - big.BitLength();  // a quotient of 63 or 64 bits
        if (s >= 0)
            big.ShiftLeft(s);
        else
            den.ShiftLeft(-s);
        q = Divide(big, den);
        sticky = !big.IsZero();
        be = -s;
    }
    const double result = RoundToDouble(q, be, sticky);
    // Rounding to zero or to infinity is reported as out of range, and value is left as it was.
    if (result == 0 || std::isinf(result))
        return {p, std::errc::result_out_of_range};
    value = negative ? -result : result;
    return {p, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string FloatShortestChars(float value)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string DoubleScientificChars(double value, int precision)
{
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
    return std::string(buf, res.ptr);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}

#else

std::string FloatShortestChars(float value) { return portable::FloatShortestChars(value); }

std::string DoubleScientificChars(double value, int precision)
{
    return portable::DoubleScientificChars(value, precision);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value)
{
    return portable::DoubleFromChars(first, last, value);
}

#endif

}  // namespace kaz
