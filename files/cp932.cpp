#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace kaz {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; on an invalid or unconvertible sequence calls onBad, which may
    // append a replacement and returns how many input bytes to skip (0: give up).
    template <typename OnBad>
    std::optional<std::string> Run(std::string_view in, OnBad onBad)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        std::string out;
        std::vector<char> buf(4096);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf.data();
            std::size_t room = buf.size();
            const std::size_t rc = iconv(m_cd, &src, &left, &dst, &room);
            out.append(buf.data(), static_cast<std::size_t>(dst - buf.data()));
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            const std::size_t skip = onBad(out, std::string_view(src, left));
            if (skip == 0 || skip > left)
                return std::nullopt;
            src += skip;
            left -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

std::size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view bytes)
{
    Converter c("UTF-8", "CP932");
    return c.Run(bytes, [](std::string&, std::string_view) -> std::size_t { return 0; });
}

std::string Utf8ToCp932(std::string_view text)
{
    Converter c("CP932", "UTF-8");
    auto out = c.Run(text, [](std::string& o, std::string_view rest) -> std::size_t {
        o.push_back('?');
        return std::min(rest.size(), Utf8Length(static_cast<unsigned char>(rest.front())));
    });
    return out.value_or(std::string());
}

std::vector<std::string> CharactersWithoutCp932(std::string_view text)
{
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n =
            std::min(text.size() - i, Utf8Length(static_cast<unsigned char>(text[i])));
        const std::string_view ch = text.substr(i, n);
        i += n;
        // Only a "?" that was not written as one marks a character CP932 cannot hold.
        if (ch != "?" && Utf8ToCp932(ch) == "?" &&
            std::find(lost.begin(), lost.end(), ch) == lost.end())
            lost.emplace_back(ch);
    }
    return lost;
}

}  // namespace kaz
