#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaz {

bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);

// The whole file, or nothing when it cannot be opened or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes a temporary file beside `path` and renames it over `path`, so the old content
// survives any failure. An existing target keeps its permission bits.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Whether a file could be created in the directory of `path` (the target is not touched).
bool CanCreateBeside(const std::string& path);

}  // namespace kaz
