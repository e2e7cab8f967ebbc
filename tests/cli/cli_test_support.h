#pragma once
// What the kaz-report tests share: the example file, a call of the command with its
// output caught, and a task file that lives as long as the test.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/report_command.h"

namespace kaz::test {

inline const std::string kExample = std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz";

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
                ("kaz-cli-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".kaz"))
                   .string();
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

}  // namespace kaz::test
