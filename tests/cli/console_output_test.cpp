/*
 * Tests the console output path: WholeCharactersLength finds how many leading bytes end on a whole
 * UTF-8 character, and WholeCharacterBuffer, used as an ostream's buffer, passes the sink only
 * pieces that end on such a boundary. A character cut by a flush or a full buffer is held back
 * until its remaining bytes arrive, and whatever is left is handed on when the buffer is
 * destroyed. The Pieces helper records each piece and chooses whether the sink accepts it.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console_output.h"

using namespace kaz;

namespace {

// One, two, three and four bytes: "a", "é", "荷", "𠮷".
const std::string kMixed = "a\xC3\xA9\xE8\x8D\xB7\xF0\xA0\xAE\xB7";

// Each piece the sink receives is kept in got; take is what the sink returns, and false makes the
// stream fail.
struct Pieces {
    std::vector<std::string> got;
    bool take = true;
    WholeCharacterBuffer::Sink Sink()
    {
        return [this](std::string_view piece) {
            got.emplace_back(piece);
            return take;
        };
    }
    std::string Joined() const
    {
        std::string all;
        for (const std::string& p : got)
            all += p;
        return all;
    }
};

}  // namespace

TEST(ConsoleOutput, WholeCharactersLengthLeavesOutACharacterCutShort)
{
    // Only a trailing character that is missing bytes is cut off, so stray continuation bytes and
    // 0xFF count as whole.
    const struct {
        std::string bytes;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"ab", 2},
        {kMixed, kMixed.size()},
        {"a\xC3", 1},                     // two bytes, one there
        {"a\xE8\x8D", 1},                 // three bytes, two there
        {"\xE8\x8D\xB7\xF0\xA0\xAE", 3},  // four bytes, three there
        {"a\x80\x80\x80\x80", 5},         // stray continuation bytes pass as they are
        {"a\xFF", 2},                     // not UTF-8 at all
        {"\xE8\x8D\xB7\r\n", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeCharactersLength(c.bytes), c.whole) << testing::PrintToString(c.bytes);
}

TEST(ConsoleOutput, EveryPieceEndsOnACharacterWhateverTheBufferSize)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += kMixed + "\r\n";
    // Capacities from 4, the longest UTF-8 character, up to 12, the length of one kMixed line with
    // CRLF, make the buffer fill at varied points inside characters.
    for (std::size_t capacity = 4; capacity <= 12; ++capacity) {
        Pieces pieces;
        {
            WholeCharacterBuffer buffer(pieces.Sink(), capacity);
            std::ostream out(&buffer);
            // A byte at a time and a block at a time, with flushes between.
            for (std::size_t i = 0; i < text.size() / 2; ++i)
                out.put(text[i]);
            out.flush();
            out << text.substr(text.size() / 2) << std::flush;
            EXPECT_TRUE(out.good());
        }
        EXPECT_EQ(pieces.Joined(), text) << "capacity " << capacity;
        for (const std::string& piece : pieces.got) {
            EXPECT_EQ(WholeCharactersLength(piece), piece.size()) << testing::PrintToString(piece);
            // No piece starts with a continuation byte (10xxxxxx), so pieces are split only
            // between characters.
            EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80)
                << testing::PrintToString(piece);
        }
    }
}

TEST(ConsoleOutput, AFlushWaitsForTheRestOfACharacterAndTheEndHandsOnWhatIsLeft)
{
    Pieces pieces;
    {
        WholeCharacterBuffer buffer(pieces.Sink());
        std::ostream out(&buffer);
        out << "\xE8\x8D" << std::flush;
        EXPECT_TRUE(pieces.got.empty());
        out << "\xB7" << std::flush;
        EXPECT_EQ(pieces.got, std::vector<std::string>{"\xE8\x8D\xB7"});
        // This write ends partway through a four-byte character; destroying the buffer at the
        // closing brace still hands it on.
        out << "x\xF0\xA0";
    }
    EXPECT_EQ(pieces.got, (std::vector<std::string>{"\xE8\x8D\xB7", "x\xF0\xA0"}));
}

TEST(ConsoleOutput, AStreamFailsWhenTheSinkRefuses)
{
    Pieces pieces;
    pieces.take = false;
    WholeCharacterBuffer buffer(pieces.Sink());
    std::ostream out(&buffer);
    // The sink is still given the piece, but its refusal leaves the stream bad.
    out << "荷物" << std::flush;
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(pieces.Joined(), "荷物");
}
