#pragma once
// What the kaz-report tests share: the example file, a call of the command with its
// output caught, and a task file that lives as long as the test.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/report_command.h"

namespace kaz::test {

inline const std::string kExample = std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz";

// Tells this test process's files from another's: the process id, or under Node, where every
// process has the same one, a random number drawn once.
inline const std::string& ProcessTag()
{
#ifdef __EMSCRIPTEN__
    static const std::string tag = "n" + std::to_string(std::random_device{}());
#else
    static const std::string tag = std::to_string(::getpid());
#endif
    return tag;
}

// std::from_chars for a float; the WebAssembly build's library has none, and its strtof reads
// as exactly (correctly rounded), which is all a test of the written numbers needs.
inline std::from_chars_result ReadFloat(const char* first, const char* last, float& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE)
        return {first + (end - text.c_str()), std::errc::result_out_of_range};
    value = v;
    return {first + (end - text.c_str()), std::errc()};
#endif
}

struct Outcome {
    int rc;
    std::string out, err;
};

inline Outcome Call(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int rc = RunReportCommand(args, out, err);
    return {rc, out.str(), err.str()};
}

struct TempFile {
    std::string path;
    explicit TempFile(const std::string& bytes)
    {
        static int serial = 0;
        path = (std::filesystem::temp_directory_path() /
                ("kaz-cli-" + ProcessTag() + "-" + std::to_string(++serial) + ".kaz"))
                   .string();
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

}  // namespace kaz::test
