#pragma once

#include <string>

namespace kaz {

// Pattern "0.00" / "0.0": the value is first written with at most 7 significant digits,
// then rounded half away from zero, so 0.65f (0.6499999762) gives "0.7".
std::string TwoDecimalText(float value);
std::string OneDecimalText(float value);
std::string FixedText(float value, int decimals);

// Shortest plain decimal with at most 7 significant digits, never an exponent: 0.5 -> "0.5".
std::string PlainNumberText(float value);
// As the input fields show a value: like PlainNumberText but ".5" below 1, empty when < 0.
std::string FieldNumberText(float value);

// Result labels: empty for a value below 0, else " " + two-decimal text.
std::string LabelText(float value);

// The shortest text that reads back as the same 32-bit float, plain or with an exponent,
// whichever is shorter ("0.1", "1e-05"); "inf", "-inf" or "nan" when not finite.
std::string ShortestFloatText(float value);

}  // namespace kaz
