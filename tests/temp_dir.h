#pragma once
// A new directory of the test's own under the system's temporary directory.

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <random>
#else
#include <stdlib.h>
#endif

namespace kaz::test {

inline std::filesystem::path MakeTempDir(const std::string& prefix)
{
    namespace fs = std::filesystem;
#ifdef _WIN32
    // No mkdtemp: a random name, tried until it is new; the prefix is UTF-8 (char8_t), not
    // text in the ANSI code page.
    static std::mt19937_64 rng(std::random_device{}());
    for (;;) {
        const std::string name = prefix + "-" + std::to_string(rng());
        const fs::path dir =
            fs::temp_directory_path() /
            std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size());
        if (fs::create_directory(dir))
            return dir;
    }
#else
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(tmpl.data());
#endif
}

}  // namespace kaz::test
