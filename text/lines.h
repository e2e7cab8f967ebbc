#pragma once

#include <string_view>
#include <vector>

namespace kaz {

// Splits text into lines at LF, dropping a CR before it (files edited on Linux have no CR);
// a final line end does not start another line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

}  // namespace kaz
