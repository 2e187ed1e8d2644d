#pragma once

#include <cstdint>
#include <filesystem>

// The engine's records: plain values, nothing here throws.
namespace pagrex {

// What inspection learned about a source file.
struct PDFInputInfo
{
    int pageCount = 0; // at least 1 for any value the engine produces
    std::int64_t byteCount = 0; // 0 when the file system reports no size

    friend bool operator==(const PDFInputInfo &, const PDFInputInfo &) = default;
};

// Parts of a page that the source holds damaged, which the page is drawn without, as other
// PDF readers draw it: bits of PDFProcessingProgress::leftOutParts.
enum LeftOutPart : unsigned {
    unreadableImage = 1u << 0, // an image that could not be read (no width, say)
    selfDrawingGlyph = 1u << 1, // a Type3 glyph that draws itself, drawn until the cycle is cut
};
inline constexpr unsigned allLeftOutParts = unreadableImage | selfDrawingGlyph;

// How far a rebuild has come; sent once before the first page and after every page.
struct PDFProcessingProgress
{
    int completedPages = 0;
    int totalPages = 0;
    // What page completedPages was drawn without (LeftOutPart bits); 0 for a whole page, and
    // in the report before the first page.
    unsigned leftOutParts = 0;

    // completedPages / totalPages clamped to 0...1; 0 when totalPages is not positive.
    double fractionCompleted() const;

    friend bool operator==(const PDFProcessingProgress &, const PDFProcessingProgress &) = default;
};

// What a successful rebuild wrote.
struct PDFProcessingResult
{
    std::filesystem::path outputURL; // the final output, never the staging file
    std::int64_t byteCount = 0; // size after the move into place; 0 when unknown
    int pageCount = 0; // the pages written: the source's, or those chosen

    friend bool operator==(const PDFProcessingResult &, const PDFProcessingResult &) = default;
};

} // namespace pagrex
