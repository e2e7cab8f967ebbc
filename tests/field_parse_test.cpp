/*
 * Checks the text layer beneath field entry: trimming of ASCII and full-width blanks, the strict
 * decimal parser, the whole-field and leading-number rules built on it, the narrowing of
 * full-width number characters, and line splitting. After trimming and narrowing, the whole-field
 * rule accepts a field only when all of it is one number. The leading-number rule takes the
 * longest number at the start, or 0 when there is none. Both rules give no value for a blank
 * field.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "text/field_parse.h"
#include "text/lines.h"

using namespace kaz;

TEST(FieldParse, TrimBlanksTakesAsciiAndFullWidthBlanks)
{
    EXPECT_EQ(TrimBlanks(" \t\xE3\x80\x80荷 物\xE3\x80\x80 "), "荷 物");
    EXPECT_EQ(TrimBlanks("\xE3\x80\x80"), "");
    const std::string inner = std::string("a") + "\xE3\x80\x80" + "b";  // kept inside
    EXPECT_EQ(TrimBlanks(inner), inner);
}

TEST(FieldParse, DecimalNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // ParseDecimalNumber takes the entire string or fails. It accepts a sign, digits with at most
    // one point and at least one digit, then an exponent only if digits follow it; blanks, commas
    // and hex prefixes fail.
    const Case cases[] = {
        {"12", true, 12},    {"+1.5", true, 1.5},  {"-.5", true, -0.5}, {"5.", true, 5},
        {"2.5e1", true, 25}, {"1E-2", true, 0.01}, {"1e", false, 0},    {".", false, 0},
        {"", false, 0},      {" 1", false, 0},     {"1,5", false, 0},   {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // v starts at -7 so a passing case cannot match by leaving it unchanged.
        double v = -7;
        EXPECT_EQ(ParseDecimalNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    double huge = 0;
    // An exponent past the double range still parses, giving an infinity with its sign kept.
    ASSERT_TRUE(ParseDecimalNumber("-1e999", huge));
    EXPECT_EQ(huge, -HUGE_VAL);
}

TEST(FieldParse, WholeAndLeadingNumberRules)
{
    struct Case {
        const char* text;
        std::optional<double> whole;
        std::optional<double> leading;
    };
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {" \xE3\x80\x80 ", std::nullopt, std::nullopt},
        {" 7 ", 7.0, 7.0},
        {"12kg", std::nullopt, 12.0},
        {"kg", std::nullopt, 0.0},
        {"-3.5 m", std::nullopt, -3.5},
        {"1e2x", std::nullopt, 100.0},
        {"1ex", std::nullopt, 1.0},
        // Full-width digits, point and minus as an input method types them, and U+2212.
        {"\xEF\xBC\x91\xEF\xBC\x92", 12.0, 12.0},  // "１２"
        {"\xEF\xBC\x8E\xEF\xBC\x95", 0.5, 0.5},    // "．５"
        {"\xEF\xBC\x8D\xEF\xBC\x93", -3.0, -3.0},  // "－３"
        {"\xE2\x88\x92"
         "2.5",
         -2.5, -2.5},                                                      // U+2212 "−2.5"
        {"\xE3\x80\x80\xEF\xBC\x94\xEF\xBC\x94\xE3\x80\x80", 44.0, 44.0},  // "　４４　"
        {"\xEF\xBC\x91\xEF\xBC\x92kg", std::nullopt, 12.0},                // "１２kg"
        {"\xEF\xBC\x91,5", std::nullopt, 1.0},  // "１,5": no comma point
        {"\xEF\xBD\x81", std::nullopt, 0.0},    // "ａ" stays a letter
    };
    // In "1ex" the exponent has no digits, so the leading rule stops before the e and gives 1,
    // while "1e2x" keeps its exponent and gives 100.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeField(c.text), c.whole) << c.text;
        EXPECT_EQ(ParseLeadingNumberField(c.text), c.leading) << c.text;
    }
}

TEST(FieldParse, NarrowNumberCharsKeepsOtherText)
{
    EXPECT_EQ(NarrowNumberChars("\xEF\xBC\x90\xEF\xBC\x99\xEF\xBC\x8B"), "09+");
    // Neighbours of the mapped characters and multi-byte text around them are left alone.
    EXPECT_EQ(NarrowNumberChars("\xEF\xBC\x8F\xEF\xBC\x9A\xE8\x8D\xB7\xE2\x88\x93"),
              "\xEF\xBC\x8F\xEF\xBC\x9A\xE8\x8D\xB7\xE2\x88\x93");
    EXPECT_EQ(NarrowNumberChars("\xEF\xBC"), "\xEF\xBC");  // a cut sequence stays
}

TEST(Lines, SplitAtLfWithOrWithoutCr)
{
    using L = std::vector<std::string_view>;
    // One CR right before an LF is dropped and a lone CR stays in the line; a final LF starts no
    // further line, and empty text has no lines.
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (L{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (L{"a", ""}));
    EXPECT_EQ(SplitLines("a\rb\r\n"), (L{"a\rb"}));
    EXPECT_EQ(SplitLines(""), L{});
    EXPECT_EQ(SplitLines("\n"), (L{""}));
}
