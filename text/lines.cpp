/*
 * Splits bytes into line views into the caller's buffer, which must outlive them.
 */
#include "text/lines.h"

namespace kaz {

std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // A trailing LF leaves bytes empty, so no empty last line is added.
        if (nl == std::string_view::npos)
            break;
        bytes.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace kaz
