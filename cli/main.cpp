/*
 * Runs kaz-report on binary standard streams. On a Windows console, output goes through
 * WriteConsoleW; the arguments and the language from the environment go to RunReportCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/console_output.h"
#include "cli/report_command.h"
#include "files/disk.h"

int main(int argc, char** argv)
{
    kaz::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    const kaz::ConsoleStandardStreams console(std::cout, std::cerr);
    const std::vector<std::string> args = kaz::ProgramArguments(argc, argv);
    const int rc =
        kaz::RunReportCommand(args, std::cout, std::cerr, kaz::LanguageFromEnvironment());
    std::cout.flush();
    return rc;
}
