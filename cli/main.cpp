/*
 * Reads the arguments after the program name into a Job and runs it; a UsageError prints its
 * reason and the synopsis, then returns the usage status.
 */
#include "CommandLine.h"
#include "Commands.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    using namespace pagrex::cli;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        return runJob(parseCommandLine(arguments));
    } catch (const UsageError &error) {
        std::cerr << "pagrex-cli: " << error.what() << '\n' << shortUsage() << "Try 'pagrex-cli --help'.\n";
        return exitUsageError;
    }
}
