#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaz {

// Removes ASCII blanks and tabs and the full-width blank U+3000 at both ends.
std::string TrimBlanks(std::string_view text);

// Parses a whole decimal number ([sign] digits [. digits] [exponent], ".5" allowed),
// independent of the C locale. Out-of-range magnitudes give +-HUGE_VAL.
bool ParseDecimalNumber(std::string_view text, double& out);

// Length of the longest prefix of `text` that is a decimal number as above; 0 when none.
std::size_t DecimalPrefixLength(std::string_view text);

// Full-width digits, point, plus and minus (U+FF10..U+FF19, U+FF0E, U+FF0B, U+FF0D) and the
// minus sign U+2212 replaced by their ASCII forms; everything else kept as it is.
std::string NarrowNumberChars(std::string_view text);

// Two rules for reading a number typed into a field. Both trim blanks first, read full-width
// number characters as ASCII and give nothing for blank text.
// The whole text must be a decimal number: "12kg" gives nothing.
std::optional<double> ParseWholeField(std::string_view text);
// The leading decimal number counts: "12kg" gives 12, text without one ("kg") gives 0.
std::optional<double> ParseLeadingNumberField(std::string_view text);

// What a spin step (direction +1 or -1) writes into its field: the next whole number up or
// down from the text's number (full-width digits read as ASCII), lowest + 1 (up) or lowest (down)
// from a text that is not one, kept within lowest .. highest.
std::string SteppedFieldText(std::string_view text, int direction, int lowest, int highest);

}  // namespace kaz
