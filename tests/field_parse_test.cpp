#include <gtest/gtest.h>

#include <cmath>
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
    const Case cases[] = {
        {"12", true, 12},    {"+1.5", true, 1.5},  {"-.5", true, -0.5}, {"5.", true, 5},
        {"2.5e1", true, 25}, {"1E-2", true, 0.01}, {"1e", false, 0},    {".", false, 0},
        {"", false, 0},      {" 1", false, 0},     {"1,5", false, 0},   {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        EXPECT_EQ(ParseDecimalNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    double huge = 0;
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeField(c.text), c.whole) << c.text;
        EXPECT_EQ(ParseLeadingNumberField(c.text), c.leading) << c.text;
    }
}

TEST(Lines, SplitAtLfWithOrWithoutCr)
{
    using L = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (L{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (L{"a", ""}));
    EXPECT_EQ(SplitLines("a\rb\r\n"), (L{"a\rb"}));
    EXPECT_EQ(SplitLines(""), L{});
    EXPECT_EQ(SplitLines("\n"), (L{""}));
}
