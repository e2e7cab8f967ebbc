// The CP932 tables against glibc's own CP932 converter, which the program used before it
// carried the tables: every byte, every byte pair and every code point, both directions,
// and malformed UTF-8, compared byte for byte with conversions run through iconv the way
// the program ran them.
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/cp932.h"

using namespace kaz;

namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // All of `in` converted; on a sequence iconv refuses (invalid, unconvertible or cut off),
    // onBad may append a replacement and returns how many bytes to skip (0: refuse it all).
    template <typename OnBad>
    std::optional<std::string> Run(std::string_view in, OnBad onBad)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[256];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t rc = iconv(m_cd, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            const std::size_t skip = onBad(out, std::string_view(src, left));
            if (skip == 0 || skip > left)
                return std::nullopt;
            src += skip;
            left -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

std::size_t LeadLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// The conversions through iconv: refused CP932 gives nothing; a refused character or byte
// sequence becomes "?" and is skipped by the length its first byte announces.
struct Reference {
    Iconv toUtf8{"UTF-8", "CP932"};
    Iconv toCp932{"CP932", "UTF-8"};

    std::optional<std::string> Cp932ToUtf8(std::string_view bytes)
    {
        return toUtf8.Run(bytes, [](std::string&, std::string_view) -> std::size_t { return 0; });
    }
    std::string Utf8ToCp932(std::string_view text)
    {
        return toCp932
            .Run(text,
                 [](std::string& o, std::string_view rest) -> std::size_t {
                     o.push_back('?');
                     return std::min(rest.size(),
                                     LeadLength(static_cast<unsigned char>(rest.front())));
                 })
            .value();
    }
    // Whether iconv converts `text` without refusing any of it.
    bool Accepts(std::string_view text)
    {
        return toCp932.Run(text, [](std::string&, std::string_view) -> std::size_t { return 0; })
            .has_value();
    }
};

// The UTF-8 pattern of any value up to U+10FFFF, surrogates included.
std::string Utf8Bytes(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string Hex(std::string_view s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string h;
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        h += digits[b >> 4];
        h += digits[b & 15];
        h += ' ';
    }
    return h;
}

struct Cp932AgainstIconv : testing::Test {
    Reference ref;
    void SetUp() override
    {
        ASSERT_TRUE(ref.toUtf8.Ok() && ref.toCp932.Ok()) << "iconv has no CP932";
    }
    // Counts a difference; reports only the first few so that a broken table stays readable.
    int differences = 0;
    void ExpectSameCp932(std::string_view bytes)
    {
        const auto want = ref.Cp932ToUtf8(bytes);
        const auto got = Cp932ToUtf8(bytes);
        if (got != want && ++differences <= 5)
            ADD_FAILURE() << "CP932 " << Hex(bytes) << ": tables " << (got ? Hex(*got) : "refused")
                          << ", iconv " << (want ? Hex(*want) : "refused");
    }
    void ExpectSameUtf8(std::string_view text)
    {
        const std::string want = ref.Utf8ToCp932(text);
        const std::string got = Utf8ToCp932(text);
        if (got != want && ++differences <= 5)
            ADD_FAILURE() << "UTF-8 " << Hex(text) << ": tables " << Hex(got) << ", iconv "
                          << Hex(want);
    }
};

}  // namespace

TEST_F(Cp932AgainstIconv, EveryByteAndEveryBytePair)
{
    for (int b1 = 0; b1 < 256; ++b1) {
        ExpectSameCp932(std::string(1, static_cast<char>(b1)));
        for (int b2 = 0; b2 < 256; ++b2)
            ExpectSameCp932(std::string{static_cast<char>(b1), static_cast<char>(b2)});
    }
    EXPECT_EQ(differences, 0);
    // Pairs inside a longer text read as they do alone, and a cut-off pair is refused.
    ExpectSameCp932("a\x88\x9F\xB1\x81");
    ExpectSameCp932("\x87\x40\x81\x40\xFA\x40\xF0\x40\x5C\x7E");
    EXPECT_EQ(differences, 0);
}

TEST_F(Cp932AgainstIconv, EveryCodePointAndWhichAreRefused)
{
    int refused = 0, dropped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const std::string text = Utf8Bytes(c);
        const bool accepted = ref.Accepts(text);
        const std::string got = Utf8ToCp932(text);
        refused += accepted ? 0 : 1;
        dropped += got.empty() ? 1 : 0;
        // Refused characters are written as "?", the only character that keeps its "?".
        if ((accepted != (got != "?" || c == U'?')) && ++differences <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": iconv "
                          << (accepted ? "converts" : "refuses") << ", tables give " << Hex(got);
        ExpectSameUtf8(text);
        // Every form read back gives the character, unless it is one of several characters
        // that share a form.
        if (accepted && !got.empty() && Cp932ToUtf8(got) != ref.Cp932ToUtf8(got) &&
            ++differences <= 5)
            ADD_FAILURE() << "CP932 " << Hex(got) << " reads back differently";
    }
    EXPECT_EQ(differences, 0);
    // The counts glibc gives, as a guard against a sweep that compared nothing.
    EXPECT_GT(refused, 0x100000);
    EXPECT_EQ(dropped, 0x80);  // the tag characters U+E0000..U+E007F
}

TEST_F(Cp932AgainstIconv, MalformedUtf8IsReplacedAsIconvRefusedIt)
{
    // Every text of one or two bytes.
    for (int b1 = 0; b1 < 256; ++b1) {
        ExpectSameUtf8(std::string(1, static_cast<char>(b1)));
        for (int b2 = 0; b2 < 256; ++b2)
            ExpectSameUtf8(std::string{static_cast<char>(b1), static_cast<char>(b2)});
    }
    // Three and four bytes after a byte above 0x7F, with the later bytes at the edges of
    // the ranges that decide well-formedness.
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                   0xBF, 0xC0, 0xC2, 0xE3, 0xF0, 0xF4, 0xF8, 0xFF};
    for (int b1 = 0x80; b1 < 256; ++b1)
        for (int b2 = 0; b2 < 256; ++b2)
            for (const unsigned char b3 : edges) {
                const std::string three{static_cast<char>(b1), static_cast<char>(b2),
                                        static_cast<char>(b3)};
                ExpectSameUtf8(three);
                if (b1 >= 0xF0 && b1 <= 0xF7)
                    for (const unsigned char b4 : edges)
                        ExpectSameUtf8(three + static_cast<char>(b4));
            }
    // Random texts of good and bad pieces.
    const std::vector<std::string> pieces = {
        "a",    "?",    "\r\n",     "倉庫",         "①",          "～",
        "￥",   "😀",    "\xE0\x80", "\xED\xA0\x80", "\xC0\xAF",   "\xF4\x90\x80",
        "\x80", "\xFF", "\xE3\x81", "\xF3",         "\U000E0041", "\xEF\xBF\xBF",
        "ｱ",    "¬",    "—"};
    std::mt19937 rng(932);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = static_cast<int>(rng() % 8); k >= 0; --k)
            text += pieces[rng() % pieces.size()];
        ExpectSameUtf8(text);
        ExpectSameCp932(ref.Utf8ToCp932(text));
    }
    EXPECT_EQ(differences, 0);
}
