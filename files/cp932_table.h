#pragma once

// The CP932 tables of files/cp932_table.cpp, written by scripts/gen-cp932-table.py from
// glibc's CP932 converter.

#include <cstddef>
#include <cstdint>

namespace kaz::cp932 {

inline constexpr std::uint16_t kNoChar = 0xFFFF;

// The character of each byte alone; kNoChar for the first byte of a pair and for a byte
// that is no character.
extern const std::uint16_t kSingle[256];
// The row of kPair of each first byte of a pair; -1 for every other byte.
extern const std::int8_t kLeadRow[256];
// The character of each pair by its row and its second byte from kFirstTrail on; kNoChar
// where the pair is no character.
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr std::size_t kTrailCount = 0xFD - kFirstTrail;
extern const std::uint16_t kPair[][kTrailCount];

// Characters that convert to nothing at all (the Unicode tag characters).
extern const char32_t kDroppedFirst;
extern const char32_t kDroppedLast;

// Every character that has a CP932 form, in the order of its code point; a form below 0x100
// is one byte, any other is two bytes, the first one in the high half.
struct Code {
    std::uint16_t unicode;
    std::uint16_t bytes;
};
extern const std::size_t kCodeCount;
extern const Code kCodes[];

}  // namespace kaz::cp932
