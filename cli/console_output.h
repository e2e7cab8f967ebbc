#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <vector>

namespace kaz {

// The length of the part of `bytes` (UTF-8) that ends on a character boundary: a character
// whose last bytes are still to come is left out. Bytes that are not UTF-8 count as whole.
std::size_t WholeCharactersLength(std::string_view bytes);

// A stream buffer that hands its text on in pieces that end on a character boundary, so that
// a sink converting UTF-8 to another form never sees half a character. `sink` returns false
// when it could not take the text; the stream then fails. Whatever is left (a character cut
// short) is handed on when the buffer is destroyed.
class WholeCharacterBuffer : public std::streambuf {
public:
    using Sink = std::function<bool(std::string_view)>;
    explicit WholeCharacterBuffer(Sink sink, std::size_t capacity = 4096);
    ~WholeCharacterBuffer() override;
    WholeCharacterBuffer(const WholeCharacterBuffer&) = delete;
    WholeCharacterBuffer& operator=(const WholeCharacterBuffer&) = delete;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Hands on the whole characters in the buffer (all of it when `all`) and keeps the rest.
    bool Drain(bool all);

    Sink sink_;
    std::vector<char> buffer_;
};

// On Windows, standard output and error that are a console take their text through
// WriteConsoleW while this object lives: a console reads bytes in its own code page (CP932 in
// Japan), in which UTF-8 is garbled. Redirected to a file or a pipe, a stream keeps its UTF-8
// bytes unchanged. Elsewhere it does nothing. `out` and `err` are std::cout and std::cerr.
class ConsoleStandardStreams {
public:
    ConsoleStandardStreams(std::ostream& out, std::ostream& err);
    ~ConsoleStandardStreams();
    ConsoleStandardStreams(const ConsoleStandardStreams&) = delete;
    ConsoleStandardStreams& operator=(const ConsoleStandardStreams&) = delete;

private:
    struct Redirect {
        std::ostream* stream;
        std::streambuf* previous;
        std::unique_ptr<WholeCharacterBuffer> console;
    };
    std::vector<Redirect> redirects_;
};

}  // namespace kaz
