// The progressive JPEG writer must write exactly the bytes libjpeg-turbo writes for the same
// coefficients: pictures are encoded with libjpeg, their coefficients read back and written again.
#include "ProgressiveJPEGWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

using pagrex::JPEGComponent;
namespace ProgressiveJPEGWriter = pagrex::ProgressiveJPEGWriter;

namespace {

// For each zigzag position, the block's natural (row by row) position, walking the diagonals.
std::array<int, 64> naturalPositions()
{
    std::array<int, 64> natural{};
    int position = 0;
    // An 8 x 8 block has 15 diagonals. Even ones are walked upwards (row falling) and odd ones
    // downwards (row rising), so zigzag position 2 maps to natural 8, which is row 1, column 0.
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        // first and last bound the rows a diagonal crosses; past diagonal 7 it starts below row 0,
        // so diagonal 10 covers rows 3 to 7.
        const int first = std::max(0, diagonal - 7);
        const int last = std::min(diagonal, 7);
        for (int i = first; i <= last; ++i) {
            const int row = diagonal % 2 ? i : diagonal - i;
            natural[position++] = row * 8 + diagonal - row;
        }
    }
    return natural;
}
// JPEGComponent keeps blocks and divisors in zigzag order while libjpeg keeps them row by row;
// this table converts between the two.
const std::array<int, 64> natural = naturalPositions();

// libjpeg calls this on a failure, which none of these pictures should meet; it must not return.
[[noreturn]] void failHard(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    std::fprintf(stderr, "libjpeg failed: %s\n", message);
    // Aborting ends the whole test run, after the message has been printed.
    std::abort();
}

// The scans the writer codes: DC of all components, the luminance's AC in two bands, each
// chroma's AC in one.
const jpeg_scan_info greyScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 20, 0, 0}, {1, {0}, 21, 63, 0, 0}};
// The same plan for three components: one interleaved DC scan, then Y in bands 1 to 20 and 21 to
// 63, then Cb and Cr each over 1 to 63. Ah and Al are 0, so no scan refines bits.
const jpeg_scan_info colourScans[] = {{3, {0, 1, 2}, 0, 0, 0, 0},
                                      {1, {0}, 1, 20, 0, 0},
                                      {1, {0}, 21, 63, 0, 0},
                                      {1, {1}, 1, 63, 0, 0},
                                      {1, {2}, 1, 63, 0, 0}};

// Owns a libjpeg compressor that writes into a malloc'd memory buffer set up by jpeg_mem_dest. The
// destructor frees both the compressor and that buffer.
struct Compressor
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    Compressor(int width, int height, bool grey)
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = failHard;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = JDIMENSION(width);
        info.image_height = JDIMENSION(height);
        info.input_components = grey ? 1 : 3;
        info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        // jpeg_set_defaults clears the scan script and resets optimize_coding, so both are set
        // after it.
        jpeg_set_defaults(&info);
        // Colour is stored as YCbCr, which libjpeg converts from the RGB rows it is given.
        jpeg_set_colorspace(&info, grey ? JCS_GRAYSCALE : JCS_YCbCr);
        // libjpeg builds Huffman tables from each picture's own statistics, and the writer's
        // output is compared against those bytes.
        info.optimize_coding = TRUE;
        info.scan_info = grey ? greyScans : colourScans;
        info.num_scans = grey ? 3 : 5;
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    std::vector<unsigned char> bytes() const { return {buffer, buffer + size}; }
};

struct Picture
{
    int width = 0;
    int height = 0;
    bool grey = true;
    std::vector<unsigned char> pixels; // grey or RGB, row by row
};

// Encodes the pixels the ordinary way with the writer's scans. The result serves both as the
// expected file and, through readBack, as the source of the coefficients.
std::vector<unsigned char> libjpegEncoded(const Picture &picture, int quality)
{
    Compressor compressor(picture.width, picture.height, picture.grey);
    // Forcing baseline clamps every divisor to at most 255.
    jpeg_set_quality(&compressor.info, quality, TRUE);
    compressor.info.dct_method = JDCT_IFAST;
    jpeg_start_compress(&compressor.info, TRUE);
    const std::size_t stride = std::size_t(picture.width) * (picture.grey ? 1 : 3);
    while (compressor.info.next_scanline < compressor.info.image_height) {
        // libjpeg takes a non-const row pointer but only reads the samples.
        JSAMPROW row = const_cast<unsigned char *>(picture.pixels.data()) + compressor.info.next_scanline * stride;
        jpeg_write_scanlines(&compressor.info, &row, 1);
    }
    jpeg_finish_compress(&compressor.info);
    return compressor.bytes();
}

// libjpeg's own entropy coding of the given coefficients, dummy blocks made as it makes them.
std::vector<unsigned char> libjpegWritten(int width, int height, const std::vector<JPEGComponent> &components)
{
    const bool grey = components.size() == 1;
    Compressor compressor(width, height, grey);
    // One table for grey and two for colour, taken from components 0 and 1; with libjpeg's YCbCr
    // defaults, table 1 serves both chroma components.
    for (int table = 0; table < (grey ? 1 : 2); ++table) {
        std::array<unsigned int, 64> divisors{};
        // Divisors go from zigzag into natural order. Scale 100 with force_baseline FALSE keeps
        // each value unchanged, even above 255.
        for (int k = 0; k < 64; ++k)
            divisors[natural[k]] = components[table].quantization[k];
        jpeg_add_quant_table(&compressor.info, table, divisors.data(), 100, FALSE);
    }
    // request_virt_barray only records each array of gridWidth by gridHeight blocks.
    // jpeg_write_coefficients realizes them, so they are filled after that call and before
    // jpeg_finish_compress.
    std::vector<jvirt_barray_ptr> arrays;
    for (const JPEGComponent &component : components) {
        arrays.push_back(compressor.info.mem->request_virt_barray(
            reinterpret_cast<j_common_ptr>(&compressor.info), JPOOL_IMAGE, FALSE, JDIMENSION(component.gridWidth()),
            JDIMENSION(component.gridHeight()), JDIMENSION(component.verticalSampling)));
    }
    jpeg_write_coefficients(&compressor.info, arrays.data());
    for (std::size_t c = 0; c < components.size(); ++c) {
        const JPEGComponent &component = components[c];
        for (int row = 0; row < component.gridHeight(); ++row) {
            // One row of blocks at a time; TRUE marks the row as written so that libjpeg keeps the
            // new values.
            JBLOCKARRAY blocks = compressor.info.mem->access_virt_barray(
                reinterpret_cast<j_common_ptr>(&compressor.info), arrays[c], JDIMENSION(row), 1, TRUE);
            for (int column = 0; column < component.gridWidth(); ++column) {
                for (int k = 0; k < 64; ++k)
                    blocks[0][column][natural[k]] = component.block(row, column)[k];
            }
        }
    }
    jpeg_finish_compress(&compressor.info);
    return compressor.bytes();
}

// What readBack recovers from a JPEG: its size and, per component, its divisors and blocks in
// zigzag order.
struct Coefficients
{
    int width = 0;
    int height = 0;
    std::vector<JPEGComponent> components;
};

// Reads a JPEG's coefficients without decoding pixels. The arrays returned by
// jpeg_read_coefficients stay valid until jpeg_finish_decompress, so every block is copied out
// before it.
Coefficients readBack(const std::vector<unsigned char> &jpeg)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = failHard;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    jvirt_barray_ptr *arrays = jpeg_read_coefficients(&info);
    Coefficients result{int(info.image_width), int(info.image_height), {}};
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &source = info.comp_info[c];
        JPEGComponent component;
        component.widthInBlocks = int(source.width_in_blocks);
        component.heightInBlocks = int(source.height_in_blocks);
        component.horizontalSampling = source.h_samp_factor;
        component.verticalSampling = source.v_samp_factor;
        for (int k = 0; k < 64; ++k)
            component.quantization[k] = info.quant_tbl_ptrs[source.quant_tbl_no]->quantval[natural[k]];
        // Room for gridWidth by gridHeight blocks of 64 coefficients each.
        component.coefficients.resize(std::size_t(component.gridWidth()) * component.gridHeight() * 64);
        for (int row = 0; row < component.gridHeight(); ++row) {
            JBLOCKARRAY blocks = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[c],
                                                              JDIMENSION(row), 1, FALSE);
            for (int column = 0; column < component.gridWidth(); ++column) {
                for (int k = 0; k < 64; ++k)
                    component.block(row, column)[k] = blocks[0][column][natural[k]];
            }
        }
        result.components.push_back(std::move(component));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
}

enum class Content { white, stripes, gradient, noise, page };

// Builds a test picture whose pixels depend only on its arguments; the noise generator has a fixed
// seed, so every run gives the same bytes.
Picture picture(Content content, int width, int height, bool grey)
{
    Picture result{width, height, grey, {}};
    const int channels = grey ? 1 : 3;
    result.pixels.resize(std::size_t(width) * height * channels);
    std::mt19937 random(12345);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char *pixel = &result.pixels[(std::size_t(y) * width + x) * channels];
            // Lines of glyph-like marks: dark, or dark blue in colour.
            const bool ink = (y % 12) < 8 && (x / 2) % 5 != 0 && (x + y / 3) % 7 != 0;
            for (int c = 0; c < channels; ++c) {
                int value = 255;
                switch (content) {
                case Content::white: break;
                // Ink is 20 in red and green and 140 in blue; a grey picture has only channel 0,
                // so its ink is 20.
                case Content::stripes: value = ink ? (c == 2 ? 140 : 20) : 255; break;
                // Each channel climbs up to 255 across x and up to 128 down y, offset by 60 per
                // channel and wrapped at 256. At x = width/2, y = 0, channel 1 is 127 + 60 = 187.
                case Content::gradient: value = (x * 255 / width + y * 128 / height + c * 60) % 256; break;
                case Content::noise: value = int(random() & 0xFF); break;
                case Content::page:
                    // A short paragraph in the upper left of a white page, with a red heading.
                    if (x > width / 10 && x < width / 3 && y > height / 10 && y < height / 5 && ink)
                        value = y < height / 10 + 12 && c == 0 ? 220 : 30;
                    break;
                }
                pixel[c] = static_cast<unsigned char>(value);
            }
        }
    }
    return result;
}

// Stops at a missing result or a size difference; otherwise it reports the offset of the first
// byte that differs.
void expectSameBytes(const std::optional<std::vector<unsigned char>> &written,
                     const std::vector<unsigned char> &expected)
{
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), expected.size());
    const auto difference = std::mismatch(written->begin(), written->end(), expected.begin());
    EXPECT_TRUE(difference.first == written->end())
        << "first different byte at " << (difference.first - written->begin()) << " of " << expected.size();
}

// The round trip: libjpeg encodes the pixels, readBack recovers the coefficients, and the writer
// must turn them into the very same file.
void expectWrittenAsLibjpeg(const Picture &source, int quality)
{
    const std::vector<unsigned char> expected = libjpegEncoded(source, quality);
    const Coefficients coefficients = readBack(expected);
    expectSameBytes(ProgressiveJPEGWriter::write(coefficients.width, coefficients.height, coefficients.components),
                    expected);
}

struct Size
{
    int width;
    int height;
};

using Case = std::tuple<Size, Content, int, bool>;

class PictureTest : public testing::TestWithParam<Case>
{};

TEST_P(PictureTest, BytesAreLibjpegs)
{
    const auto [size, content, quality, grey] = GetParam();
    expectWrittenAsLibjpeg(picture(content, size.width, size.height, grey), quality);
}

// Names each case in the form 250x130_page_q80_colour, so a failing test names its picture.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    const auto [size, content, quality, grey] = info.param;
    static const char *const contents[] = {"white", "stripes", "gradient", "noise", "page"};
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + contents[int(content)] + "_q" +
           std::to_string(quality) + (grey ? "_grey" : "_colour");
}

// Eight sizes, from one pixel through exact and inexact multiples of 8 and 16 to odd shapes, times
// five contents, three qualities, grey and colour: 8 * 5 * 3 * 2 = 240 cases.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest,
                         testing::Combine(testing::Values(Size{1, 1}, Size{8, 8}, Size{9, 17}, Size{15, 15},
                                                          Size{16, 16}, Size{33, 7}, Size{250, 130}, Size{1203, 901}),
                                          testing::Values(Content::white, Content::stripes, Content::gradient,
                                                          Content::noise, Content::page),
                                          testing::Values(65, 80, 92), testing::Bool()),
                         caseName);

// More than 0x7FFF empty bands in a row: the run is written out at its longest and starts again,
// then broken by a mark near the end.
TEST(ProgressiveJPEGWriterTest, LongRunsOfEmptyBlocks)
{
    for (const bool grey : {true, false}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        // At 2400 x 2400 pixels the grey page has 300 x 300 = 90000 blocks. The mark falls in
        // block rows 287 and 288, columns 250 to 256, far past the start of the run.
        Picture page = picture(Content::white, 2400, 2400, grey);
        for (int y = 2300; y < 2310; ++y) {
            for (int x = 2000; x < 2050; ++x)
                page.pixels[(std::size_t(y) * page.width + x) * (grey ? 1 : 3)] = 0;
        }
        expectWrittenAsLibjpeg(page, 80);
    }
}

// Two grey blocks side by side whose coefficients are set by hand.
std::vector<JPEGComponent> twoBlocks(int firstDc, int secondDc, int ac)
{
    // A 16 x 8 grey component of two blocks, with every divisor 1. Block 0 holds firstDc and an AC
    // at zigzag 5. Block 1 holds secondDc and the negated AC at zigzag 63, so the band ends are
    // reached.
    JPEGComponent component;
    component.widthInBlocks = 2;
    component.heightInBlocks = 1;
    component.quantization.fill(1);
    component.coefficients.assign(2 * 64, 0);
    component.coefficients[0] = std::int16_t(firstDc);
    component.coefficients[64] = std::int16_t(secondDc);
    component.coefficients[5] = std::int16_t(ac);
    component.coefficients[64 + 63] = std::int16_t(-ac);
    return {component};
}

// The extremes a file can hold, and divisors over 255, which take two bytes each in the file.
TEST(ProgressiveJPEGWriterTest, LargestValuesAreWritten)
{
    // The first row has the largest DC and AC. The second has the most negative DC, then a DC step
    // of 1023 - (-1024) = 2047. The third puts a divisor of 300 at zigzag 9.
    for (const auto &[firstDc, secondDc, ac, divisor] :
         {std::tuple{2047, 0, 1023, 1}, std::tuple{-1024, 1023, -1023, 1}, std::tuple{3, -2, 7, 300}}) {
        std::vector<JPEGComponent> components = twoBlocks(firstDc, secondDc, ac);
        components[0].quantization[9] = std::uint16_t(divisor);
        // These hand-set values cannot come from encoding pixels, so libjpeg entropy-codes the
        // same coefficients directly to give the expected bytes.
        expectSameBytes(ProgressiveJPEGWriter::write(16, 8, components), libjpegWritten(16, 8, components));
    }
}

// write gives no value when an AC lies beyond ±1023 or a DC step lies beyond ±2047. For example, a
// first DC of 2048 is a step of 2048 from 0, and 1024 then -1024 is a step of -2048.
TEST(ProgressiveJPEGWriterTest, CoefficientsBeyondTheFileAreRefused)
{
    const struct
    {
        const char *what;
        int firstDc, secondDc, ac;
    } cases[] = {
        {"AC over 1023", 0, 0, 1024},
        {"AC under -1023", 0, 0, -1024},
        {"first DC step over 2047", 2048, 0, 1},
        {"DC step under -2047", 1024, -1024, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ProgressiveJPEGWriter::write(16, 8, twoBlocks(c.firstDc, c.secondDc, c.ac)).has_value());
    }
}

} // namespace
