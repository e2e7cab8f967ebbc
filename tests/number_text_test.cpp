/*
 * Tests the number-to-text functions of text/number_text.h against tables of float inputs and
 * their expected strings. Each table is looped, and the value is streamed into the failure message
 * so a failing row can be found. The rows cover rounding at one and two decimals, zero, negatives,
 * large values and -1, which the field and label texts turn into an empty string.
 */
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

#include "text/number_text.h"

using namespace kaz;

TEST(NumberText, DecimalPatterns)
{
    struct Case {
        float value;
        const char* two;
        const char* one;
    };
    // Rows such as 0.005f giving "0.01" and 0.65f giving "0.7" expect a half to round up even
    // where the float lies just below it.
    const Case cases[] = {
        {0.547775f, "0.55", "0.5"},
        {0.625f, "0.63", "0.6"},
        {14.6045f, "14.60", "14.6"},
        {9.127832f, "9.13", "9.1"},
        {0.75f, "0.75", "0.8"},
        {0.65f, "0.65", "0.7"},
        {0.005f, "0.01", "0.0"},
        {0.f, "0.00", "0.0"},
        {-1.f, "-1.00", "-1.0"},
        {1234.5f, "1234.50", "1234.5"},
        {99.995f, "100.00", "100.0"},
        {-0.05f, "-0.05", "-0.1"},
        {0.0004f, "0.00", "0.0"},
        {23.1336f, "23.13", "23.1"},
        {1e20f, "100000000000000000000.00", "100000000000000000000.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwoDecimalText(c.value), c.two) << c.value;
        EXPECT_EQ(OneDecimalText(c.value), c.one) << c.value;
    }
}

TEST(NumberText, PlainAndFieldTexts)
{
    struct Case {
        float value;
        const char* plain;
        const char* field;
    };
    // 12345678 is exact in a float yet expects "12345680", so these texts keep seven significant
    // digits, unlike ShortestFloatText; the field text also drops the leading zero.
    const Case cases[] = {
        {5, "5", "5"},
        {12.5f, "12.5", "12.5"},
        {0.5f, "0.5", ".5"},
        {0, "0", "0"},
        {0.2f, "0.2", ".2"},
        {100, "100", "100"},
        {-1, "-1", ""},
        {1234567, "1234567", "1234567"},
        {1.234567f, "1.234567", "1.234567"},
        {0.1234567f, "0.1234567", ".1234567"},
        {12345678, "12345680", "12345680"},
        {0.0000125f, "0.0000125", ".0000125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainNumberText(c.value), c.plain) << c.value;
        EXPECT_EQ(FieldNumberText(c.value), c.field) << c.value;
    }
}

TEST(NumberText, Labels)
{
    // Labels start with a space, and any negative value, not only -1, gives an empty label.
    EXPECT_EQ(LabelText(0.625f), " 0.63");
    EXPECT_EQ(LabelText(9.127832f), " 9.13");
    EXPECT_EQ(LabelText(0), " 0.00");
    EXPECT_EQ(LabelText(-1), "");
    EXPECT_EQ(LabelText(-0.5f), "");
}

TEST(NumberText, ShortestFloatTextReadsBackExactly)
{
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {0.65f, "0.65"},
        {1e-5f, "1e-05"},
        {12345678.f, "12345678"},
        {3.4028235e38f, "3.4028235e+38"},
        {-2.5f, "-2.5"},
        {0.f, "0"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ShortestFloatText(value), text) << text;
        // Infinity is left out of the round trip; each finite text must parse back with strtof to
        // the identical float.
        if (std::isfinite(value)) {
            EXPECT_EQ(std::strtof(ShortestFloatText(value).c_str(), nullptr), value) << text;
        }
    }
}
