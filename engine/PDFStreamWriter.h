#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pagrex {

// Writes a PDF whose pages each show one JPEG image, streaming every page to disk as it is
// added: only object offsets stay in memory. The JPEG bytes are embedded unchanged.
class PDFStreamWriter
{
public:
    // Opens the file for writing and writes the header; nothing when it cannot be created.
    static std::unique_ptr<PDFStreamWriter> create(const std::filesystem::path &path, std::string_view creator);
    // Closes the file; an unfinished file is left incomplete for the caller to remove.
    ~PDFStreamWriter();

    PDFStreamWriter(const PDFStreamWriter &) = delete;
    PDFStreamWriter &operator=(const PDFStreamWriter &) = delete;

    // Appends a page of width x height units filled by the image, shown turned clockwise by
    // `rotation` degrees (0, 90, 180 or 270). Throws filesystem_error on a write failure.
    void addJPEGPage(double width, double height, int rotation, const std::vector<unsigned char> &jpeg, int pixelWidth,
                     int pixelHeight);
    // Writes the page tree, document information and cross-reference table, and flushes the file
    // to disk. Throws filesystem_error on a write failure.
    void finish();

private:
    PDFStreamWriter(std::FILE *file, std::filesystem::path path, std::string creator);

    int beginObject();
    void write(std::string_view text);
    void write(const unsigned char *bytes, std::size_t count);
    void throwWriteError() const;

    std::FILE *m_file;
    std::filesystem::path m_path;
    std::string m_creator;
    std::uint64_t m_offset = 0;
    std::vector<std::uint64_t> m_objectOffsets; // index i holds object i + 1
    std::vector<int> m_pageObjects;
};

} // namespace pagrex
