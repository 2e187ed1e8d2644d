// pagrex-fixture-pdf [--encrypted] FILE WIDTHxHEIGHT...: writes FILE, a PDF with one filled
// page per size (in points), for the tests written as shell scripts. With --encrypted the
// file opens without a password but is encrypted with an owner password.
// pagrex-fixture-pdf --damaged FILE: writes the damaged document of DamagedPDF.h.
#include "DamagedPDF.h"
#include "FixturePDF.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments.front() == "--damaged") {
        fixture::writeDamagedDocument(arguments.back());
        return 0;
    }
    const bool encrypted = !arguments.empty() && arguments.front() == "--encrypted";
    if (encrypted)
        arguments.erase(arguments.begin());
    if (arguments.empty()) {
        std::fputs("usage: pagrex-fixture-pdf [--encrypted] FILE WIDTHxHEIGHT...\n", stderr);
        return 2;
    }
    std::vector<std::pair<int, int>> sizes;
    for (auto size = arguments.begin() + 1; size != arguments.end(); ++size) {
        int width = 0, height = 0;
        char rest = 0;
        if (std::sscanf(size->c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "pagrex-fixture-pdf: not a size: %s\n", size->c_str());
            return 2;
        }
        sizes.emplace_back(width, height);
    }
    try {
        if (encrypted)
            fixture::writeEncryptedDocument(arguments.front(), fixture::filledPages(sizes), "", "owner-secret");
        else
            fixture::writeDocument(arguments.front(), fixture::filledPages(sizes));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pagrex-fixture-pdf: %s\n", error.what());
        return 1;
    }
}
