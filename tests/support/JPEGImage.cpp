/*
 * Decodes a JPEG with TurboJPEG into tightly packed RGB rows, top row first. Pixels can be read by
 * index or by page fractions that count y upward from the bottom, as a PDF page does. Two images
 * can be compared by mean difference, and the raw marker segments can be read for the sum of the
 * luminance quantization table.
 */
#include "JPEGImage.h"

#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <turbojpeg.h>

std::ostream &operator<<(std::ostream &out, const Rgb &colour)
{
    return out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

JPEGImage::JPEGImage(const std::filesystem::path &file)
{
    std::string bytes = readFile(file);
    // The unique_ptr frees the decoder through tjDestroy even when a throw below leaves early.
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    auto *data = reinterpret_cast<unsigned char *>(bytes.data());
    int subsampling = 0;
    int colourspace = 0;
    if (!decoder ||
        tjDecompressHeader3(decoder.get(), data, bytes.size(), &m_width, &m_height, &subsampling, &colourspace) != 0)
        throw std::runtime_error("not a JPEG: " + file.string());
    // Three bytes per pixel. The pitch of 0 passed below makes TurboJPEG pack rows as width × 3
    // with no padding.
    m_pixels.resize(size_t(m_width) * size_t(m_height) * 3);
    if (tjDecompress2(decoder.get(), data, bytes.size(), m_pixels.data(), m_width, 0, m_height, TJPF_RGB, 0) != 0)
        throw std::runtime_error("cannot decode " + file.string() + ": " + tjGetErrorStr2(decoder.get()));
}

Rgb JPEGImage::atPagePosition(double xFraction, double yFraction) const
{
    // xFraction 1.0 gives m_width, which the clamp pulls back to the last column.
    const int x = std::clamp(int(xFraction * m_width), 0, m_width - 1);
    // y is flipped: with a height of 100, a yFraction of 0.25 lands on row 75, and 0 lands on the
    // bottom row after the clamp.
    const int row = std::clamp(int((1.0 - yFraction) * m_height), 0, m_height - 1);
    const unsigned char *pixel = &m_pixels[(size_t(row) * size_t(m_width) + size_t(x)) * 3];
    return {pixel[0], pixel[1], pixel[2]};
}

Rgb JPEGImage::pixel(int x, int y) const
{
    const unsigned char *at = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 3];
    return {at[0], at[1], at[2]};
}

double JPEGImage::meanDifference(const JPEGImage &other) const
{
    if (other.m_width != m_width || other.m_height != m_height)
        throw std::invalid_argument("images differ in size");
    double total = 0;
    // The sum runs over every channel byte, so the result lies between 0 and 255 per sample.
    for (size_t i = 0; i < m_pixels.size(); ++i)
        total += std::abs(int(m_pixels[i]) - int(other.m_pixels[i]));
    return total / double(m_pixels.size());
}

int luminanceQuantizerSum(const std::filesystem::path &file)
{
    const std::string bytes = readFile(file);
    // at() throws std::out_of_range instead of reading past the end of a truncated file.
    const auto byteAt = [&](size_t i) { return int(static_cast<unsigned char>(bytes.at(i))); };
    size_t position = 2; // after the start-of-image marker
    // Each segment is FF, a marker, and a big-endian length that counts itself but not the marker.
    // The walk stops at the first byte that is not FF, such as the scan data after the
    // start-of-scan header.
    while (position + 4 <= bytes.size() && byteAt(position) == 0xFF) {
        const int marker = byteAt(position + 1);
        const size_t length = size_t(byteAt(position + 2) << 8 | byteAt(position + 3));
        if (marker == 0xDB) {
            size_t table = position + 4;
            // One DQT segment may hold several tables. Each has a byte whose high nibble marks
            // 16-bit entries and whose low nibble holds the table id.
            while (table < position + 2 + length) {
                const bool sixteenBit = byteAt(table) >> 4;
                const int id = byteAt(table) & 0x0F;
                const size_t entrySize = sixteenBit ? 2 : 1;
                if (id == 0) {
                    int sum = 0;
                    for (size_t i = 0; i < 64; ++i)
                        sum += sixteenBit ? byteAt(table + 1 + 2 * i) << 8 | byteAt(table + 2 + 2 * i)
                                          : byteAt(table + 1 + i);
                    return sum;
                }
                // Another table is skipped by its size: 1 + 64 bytes, or 1 + 128 bytes with 16-bit
                // entries.
                table += 1 + 64 * entrySize;
            }
        }
        position += 2 + length;
    }
    throw std::runtime_error("no luminance quantization table in " + file.string());
}
