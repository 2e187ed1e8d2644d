#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pagrex {

// Writes a PDF whose pages each show one JPEG or one-bit CCITT image, streaming every page to disk as it is
// added: only object offsets stay in memory. The picture bytes are embedded unchanged. A counter
// goes through the very same steps without writing anything, to tell a file's size exactly.
class PDFStreamWriter
{
public:
    // The largest offset a classic cross-reference table can hold: ten digits. An output that
    // places an object further gets a cross-reference stream (PDF 1.5) instead.
    static constexpr std::uint64_t largestTableOffset = 9'999'999'999;

    // How a picture's colours are stored: one grey channel, or three.
    enum class Colours { grey, rgb };

    // Writes the header into the file open for writing at the descriptor (which it duplicates:
    // the caller keeps its own); the path only names the file in errors. Nothing when the file
    // cannot be written. Tests lower tableOffsetLimit to reach the cross-reference stream.
    static std::unique_ptr<PDFStreamWriter> create(int descriptor, const std::filesystem::path &path,
                                                   std::string_view creator,
                                                   std::uint64_t tableOffsetLimit = largestTableOffset);
    // A writer that writes nowhere and only counts the bytes a file would hold (byteCount()).
    static std::unique_ptr<PDFStreamWriter> createCounter(std::string_view creator,
                                                          std::uint64_t tableOffsetLimit = largestTableOffset);
    // Closes its copy of the file; an unfinished file is left incomplete for the caller to remove.
    ~PDFStreamWriter();

    PDFStreamWriter(const PDFStreamWriter &) = delete;
    PDFStreamWriter &operator=(const PDFStreamWriter &) = delete;

    // Appends a page of width x height units (writable: canWritePageSize, PageLimits.h) of
    // userUnit points each (written as /UserUnit unless 1) filled by the image, whose colours
    // are stored as `colours` says, shown turned clockwise by `rotation` degrees (0, 90, 180 or
    // 270). textLayer, when not empty, is laid over the picture: TextLayer::content(), with the
    // layer's font written the first time. Throws filesystem_error on a write failure.
    void addJPEGPage(double width, double height, double userUnit, int rotation, const std::vector<unsigned char> &jpeg,
                     Colours colours, int pixelWidth, int pixelHeight, const std::string &textLayer = {});
    // The same for a one-bit picture of CCITT Group 4 codes (K -1, 0 black, with its
    // end-of-block mark), embedded unchanged.
    void addFaxPage(double width, double height, double userUnit, int rotation, const std::vector<unsigned char> &codes,
                    int pixelWidth, int pixelHeight, const std::string &textLayer = {});
    // Writes the page tree, document information and cross-reference table, and flushes the file
    // to disk. Throws filesystem_error on a write failure.
    void finish();

    // Bytes written (or counted) so far.
    std::uint64_t byteCount() const { return m_offset; }

private:
    PDFStreamWriter(std::FILE *file, std::filesystem::path path, std::string creator, std::uint64_t tableOffsetLimit);

    void writeHeader();
    // The image object of `dictionary`'s entries (without /Length) and bytes, then the page that
    // shows it, with the text layer over it.
    void addImagePage(double width, double height, double userUnit, int rotation, const std::string &dictionary,
                      const std::vector<unsigned char> &bytes, const std::string &textLayer);
    int beginObject();
    // The text layer's font, written the first time it is asked for.
    int textFont();
    void writeCrossReferenceTable();
    void writeCrossReferenceStream();
    void write(std::string_view text);
    void write(const unsigned char *bytes, std::size_t count);
    void throwWriteError() const;

    std::FILE *m_file; // null for a counter
    std::filesystem::path m_path;
    std::string m_creator;
    std::uint64_t m_tableOffsetLimit;
    std::uint64_t m_offset = 0;
    std::vector<std::uint64_t> m_objectOffsets; // index i holds object i + 1
    std::vector<int> m_pageObjects;
    int m_textFontObject = 0; // once a text layer needed it
};

} // namespace pagrex
