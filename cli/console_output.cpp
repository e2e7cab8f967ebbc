/*
 * Sends UTF-8 output on in pieces that never split a character. WholeCharactersLength finds the
 * last complete character. WholeCharacterBuffer collects bytes in a fixed buffer and, on overflow
 * or sync, passes the complete part to its sink, keeping at most three trailing bytes. On Windows,
 * ConsoleStandardStreams points each console stream at such a buffer, whose sink converts to
 * UTF-16 for WriteConsoleW, and puts the old buffers back when it ends.
 */
#include "cli/console_output.h"

#include <algorithm>
#include <string>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace kaz {

std::size_t WholeCharactersLength(std::string_view bytes)
{
    // The last character starts at most three bytes before the end.
    const std::size_t n = bytes.size();
    // Looks at no more than the last four bytes; for an empty view the loop does not run and 0 is
    // returned.
    for (std::size_t back = 1; back <= std::min<std::size_t>(n, 4); ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if ((b & 0xC0) == 0x80)
            continue;            // a continuation byte
        std::size_t length = 1;  // ASCII, or a byte that starts nothing
        if (b >= 0xC0 && b < 0xF8)
            length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        // The first byte that is not a continuation decides the cut. For "a" followed by E3 81,
        // the lead byte E3 is two back and wants three bytes, so the length is 1. If all four
        // bytes looked at are continuations, the whole length is returned.
        return length > back ? n - back : n;
    }
    return n;
}

// A capacity of at least 4 bytes ensures that the up to three bytes kept after a drain still leave
// room for one more.
WholeCharacterBuffer::WholeCharacterBuffer(Sink sink, std::size_t capacity)
    : sink_(std::move(sink)), buffer_(std::max<std::size_t>(capacity, 4))
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

WholeCharacterBuffer::~WholeCharacterBuffer() { Drain(true); }

WholeCharacterBuffer::int_type WholeCharacterBuffer::overflow(int_type ch)
{
    // At most three bytes stay behind, so there is room for the next one.
    if (!Drain(false))
        return traits_type::eof();
    // An EOF argument only drains and reports success without storing a character.
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int WholeCharacterBuffer::sync() { return Drain(false) ? 0 : -1; }

bool WholeCharacterBuffer::Drain(bool all)
{
    const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t whole = all ? text.size() : WholeCharactersLength(text);
    // The sink is not called when there are no complete bytes. The part offered leaves the buffer
    // even if the sink refuses it.
    const bool taken = whole == 0 || sink_(text.substr(0, whole));
    const std::size_t kept = text.size() - whole;
    // Moves the kept tail to the front. The destination lies before the source, so a forward copy
    // is correct.
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(whole), text.end(), buffer_.begin());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // The put pointer restarts after the kept bytes, so the next characters follow them.
    pbump(static_cast<int>(kept));
    return taken;
}

#ifdef _WIN32

namespace {

// A buffer that writes to the console standard stream `stream` is, or null when the stream
// goes to a file or a pipe.
std::unique_ptr<WholeCharacterBuffer> ConsoleBuffer(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, so those streams keep their own buffer and their
    // bytes unchanged.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return nullptr;
    return std::make_unique<WholeCharacterBuffer>([handle](std::string_view utf8) {
        // The first call only measures the UTF-16 length; the second converts into a string of
        // that size.
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring text(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            length);
        // In pieces: older consoles refuse one very large write.
        for (std::size_t done = 0; done < text.size();) {
            std::size_t piece = std::min<std::size_t>(text.size() - done, 8192);
            // A cut that would leave a high surrogate at the end of a piece is moved back by one.
            if (piece < text.size() - done && IS_HIGH_SURROGATE(text[done + piece - 1]))
                --piece;  // a pair stays together
            DWORD written = 0;
            if (!WriteConsoleW(handle, text.data() + done, static_cast<DWORD>(piece), &written,
                               nullptr) ||
                written == 0)
                return false;
            done += written;
        }
        return true;
    });
}

}  // namespace

ConsoleStandardStreams::ConsoleStandardStreams(std::ostream& out, std::ostream& err)
{
    for (const auto& [stream, handle] :
         {std::pair{&out, STD_OUTPUT_HANDLE}, std::pair{&err, STD_ERROR_HANDLE}}) {
        if (auto console = ConsoleBuffer(handle)) {
            // Flushes first, so text already buffered leaves through the old buffer before the
            // swap.
            stream->flush();
            std::streambuf* previous = stream->rdbuf(console.get());
            redirects_.push_back({stream, previous, std::move(console)});
        }
    }
}

#else

ConsoleStandardStreams::ConsoleStandardStreams(std::ostream&, std::ostream&) {}

#endif

ConsoleStandardStreams::~ConsoleStandardStreams()
{
    // Each stream is flushed through the console buffer and then given its old buffer back. The
    // console buffer itself, with any partial character, is drained when the vector destroys it
    // afterwards.
    for (Redirect& r : redirects_) {
        r.stream->flush();
        r.stream->rdbuf(r.previous);
    }
}

}  // namespace kaz
