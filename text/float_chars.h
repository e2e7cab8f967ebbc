#pragma once

#include <charconv>
#include <string>

namespace kaz {

// The floating-point conversions of <charconv> the program uses. They call the standard library
// where it has them and the exact equivalents below where it does not (the libc++ of the
// WebAssembly build), so every build prints and reads numbers byte for byte alike.

// As std::to_chars(first, last, value): the shortest text that reads back as the same float,
// plain or with an exponent, whichever is shorter ("0.1", "1e-05", "8589934592").
std::string FloatShortestChars(float value);
// As std::to_chars(first, last, value, std::chars_format::scientific, precision).
std::string DoubleScientificChars(double value, int precision);
// As std::from_chars(first, last, value) for a double (std::chars_format::general).
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// The exact equivalents, built from integer arithmetic alone, so that they give the same bytes
// on every machine; compiled everywhere so that the tests can hold them against the standard
// library's.
namespace portable {
std::string FloatShortestChars(float value);
std::string DoubleScientificChars(double value, int precision);
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace kaz
