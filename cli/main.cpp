#include <iostream>
#include <string>
#include <vector>

#include "report_command.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int rc =
        kaz::RunReportCommand(args, std::cout, std::cerr, kaz::LanguageFromEnvironment());
    std::cout.flush();
    return rc;
}
