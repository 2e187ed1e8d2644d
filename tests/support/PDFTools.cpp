/*
 * Runs qpdf and poppler-utils through the shell and parses their text output into plain structs.
 * run captures stdout and stderr together. runOrThrow turns a nonzero exit into an exception, and
 * every reader uses it except qpdfCheck, which hands the exit code back to the test. Every path
 * passes through shellQuoted before it joins a command line.
 */
#include "PDFTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace pdftools {

CommandResult run(const std::string &commandLine)
{
    // Redirecting stderr into the pipe puts the tools' diagnostics into output, where callers and
    // exception messages can read them.
    FILE *pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + commandLine);
    CommandResult result;
    std::array<char, 4096> buffer;
    size_t count;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), count);
    const int status = pclose(pipe);
    // A child ended by a signal has no exit status, so it is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuoted(const std::string &text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

namespace {

CommandResult runOrThrow(const std::string &commandLine)
{
    CommandResult result = run(commandLine);
    if (result.exitCode != 0)
        throw std::runtime_error(commandLine + " failed: " + result.output);
    return result;
}

} // namespace

CommandResult qpdfCheck(const std::filesystem::path &pdf)
{
    // This calls run rather than runOrThrow, so a damaged file's nonzero exit reaches the caller
    // instead of throwing.
    return run("qpdf --check " + shellQuoted(pdf.string()));
}

DocumentSummary summary(const std::filesystem::path &pdf)
{
    // Giving a page range up to 1000000 makes pdfinfo print box and rotation lines for every page,
    // not only the document summary.
    const std::string text = runOrThrow("pdfinfo -box -f 1 -l 1000000 " + shellQuoted(pdf.string())).output;
    DocumentSummary result;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"(\nPages:\s+(\d+))")))
        result.pageCount = std::stoi(match[1]);
    // Group 2 holds the value, because group 1 is the start-of-text or newline anchor.
    if (std::regex_search(text, match, std::regex(R"((^|\n)Creator:\s+([^\n]*))")))
        result.creator = match[2];
    const std::regex boxLine(R"(Page\s+\d+ MediaBox:\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), boxLine); it != std::sregex_iterator(); ++it) {
        const auto &m = *it;
        result.mediaBoxes.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    const std::regex rotationLine(R"(Page\s+\d+ rot:\s+(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rotationLine); it != std::sregex_iterator(); ++it)
        result.rotations.push_back(std::stoi((*it)[1]));
    return result;
}

std::vector<ImageEntry> images(const std::filesystem::path &pdf)
{
    std::istringstream lines(runOrThrow("pdfimages -list " + shellQuoted(pdf.string())).output);
    std::vector<ImageEntry> result;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ImageEntry entry;
        std::string number, type, components, bits;
        // Header and separator lines fail the integer read of the first field and are skipped. The
        // number, type, components and bits are read only to reach the encoding column.
        if (fields >> entry.page >> number >> type >> entry.width >> entry.height >> entry.colour >> components >>
            bits >> entry.encoding)
            result.push_back(entry);
    }
    return result;
}

std::vector<std::filesystem::path> extractJpegs(const std::filesystem::path &pdf, const std::filesystem::path &folder)
{
    runOrThrow("pdfimages -j " + shellQuoted(pdf.string()) + " " + shellQuoted((folder / "image").string()));
    std::vector<std::filesystem::path> result;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        // Any file in folder whose name starts with image- is returned, including files left there
        // earlier. Sorting by name keeps the result independent of directory iteration order.
        if (entry.path().filename().string().starts_with("image-"))
            result.push_back(entry.path());
    }
    std::sort(result.begin(), result.end());
    return result;
}

std::filesystem::path referenceRender(const std::filesystem::path &pdf, int page, int dpi,
                                      const std::filesystem::path &folder)
{
    const std::filesystem::path stem = folder / ("reference-" + std::to_string(page));
    // -singlefile makes pdftoppm write the stem plus .jpg with no page number appended, which is
    // the path returned.
    runOrThrow("pdftoppm -jpeg -jpegopt quality=95 -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
               std::to_string(page) + " -singlefile " + shellQuoted(pdf.string()) + " " + shellQuoted(stem.string()));
    return stem.string() + ".jpg";
}

std::string uncompressedText(const std::filesystem::path &pdf)
{
    // Writing to - sends the rewritten file to stdout. Because run merges stderr, any qpdf
    // warnings end up in the text too.
    return runOrThrow("qpdf --qdf --object-streams=disable " + shellQuoted(pdf.string()) + " -").output;
}

} // namespace pdftools
