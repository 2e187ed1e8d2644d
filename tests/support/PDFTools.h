#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Outside views of a PDF through qpdf and poppler-utils, so that the engine's output is
// judged by readers other than the one that wrote it.
namespace pdftools {

struct CommandResult
{
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

CommandResult run(const std::string &commandLine);
std::string shellQuoted(const std::string &text);

// qpdf --check; the result's output says what qpdf found.
CommandResult qpdfCheck(const std::filesystem::path &pdf);

struct Box
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DocumentSummary
{
    int pageCount = 0;
    std::string creator;
    std::vector<Box> mediaBoxes;
    std::vector<int> rotations; // degrees
};

// From pdfinfo: page count, /Creator and every page's media box and rotation.
DocumentSummary summary(const std::filesystem::path &pdf);

struct ImageEntry
{
    int page = 0;
    int width = 0;
    int height = 0;
    std::string colour; // "gray" or "rgb"
    std::string encoding; // "jpeg" for /DCTDecode
};

// From pdfimages -list: every image drawn, in page order.
std::vector<ImageEntry> images(const std::filesystem::path &pdf);

// Extracts each page's JPEG unchanged (pdfimages -j) into folder; returns the files in page order.
std::vector<std::filesystem::path> extractJpegs(const std::filesystem::path &pdf, const std::filesystem::path &folder);

// Page `page` (from 1) of a source drawn by poppler (pdftoppm) at dpi: the reference a
// flattened page is compared with. A JPEG file in folder.
std::filesystem::path referenceRender(const std::filesystem::path &pdf, int page, int dpi,
                                      const std::filesystem::path &folder);

// The file rewritten uncompressed (qpdf --qdf), for searching its objects as text.
std::string uncompressedText(const std::filesystem::path &pdf);

} // namespace pdftools
