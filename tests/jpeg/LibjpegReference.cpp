/*
 * Drives libjpeg for the tests in three ways. encode compresses packed RGB rows. write
 * entropy-codes given coefficients and tables. coefficients decodes a file back into blocks and
 * tables. Both writing paths build a Compressor, which sets the memory destination, colour space,
 * sampling, per-picture Huffman tables and scan script; the caller then adds tables, feeds rows or
 * coefficients, and calls finish. Entry k of a component's quantization and block arrays is always
 * moved to or from libjpeg's entry naturalOrder[k]. Every libjpeg failure goes to failHard and
 * aborts the process.
 */
#include "LibjpegReference.h"

#include "JPEGZigzag.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace libjpegreference {

namespace {

using pagrex::naturalOrder;
using pagrex::JPEGTransform::Layout;

// libjpeg calls this on a failure, which no test picture should meet; it must not return.
[[noreturn]] void failHard(j_common_ptr info)
{
    // JMSG_LENGTH_MAX is the buffer size format_message writes into.
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    std::fprintf(stderr, "libjpeg failed: %s\n", message);
    // libjpeg's error_exit must not return, and no longjmp target is set up, so the process is
    // aborted.
    std::abort();
}

// Fields are component count, component indices, first and last coefficient, and Ah/Al. Ah and Al
// are always 0, so each band is sent at full precision in one scan (spectral selection only).
// Every coefficient of every component appears in exactly one scan.
const jpeg_scan_info greyScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 20, 0, 0}, {1, {0}, 21, 63, 0, 0}};
const jpeg_scan_info colourScans[] = {{3, {0, 1, 2}, 0, 0, 0, 0},
                                      {1, {0}, 1, 20, 0, 0},
                                      {1, {0}, 21, 63, 0, 0},
                                      {1, {1}, 1, 63, 0, 0},
                                      {1, {2}, 1, 63, 0, 0}};

// A compressor of RGB rows into memory with the pictures' settings short of the tables.
struct Compressor
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // jpeg_mem_dest mallocs the output buffer and updates buffer and size as it grows, which is
    // why the destructor frees it with std::free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    Compressor(int width, int height, Layout layout)
    {
        const bool grey = layout == Layout::grey;
        // The error manager is in place before jpeg_create_compress, so even a failure while
        // creating the compressor reaches failHard.
        info.err = jpeg_std_error(&errors);
        errors.error_exit = failHard;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = JDIMENSION(width);
        info.image_height = JDIMENSION(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // jpeg_set_defaults derives the JPEG colour space and components from in_color_space, so
        // that must be set first. The defaults give YCbCr with luminance sampled 2x2, which is the
        // halfResolution layout unchanged.
        jpeg_set_defaults(&info);
        if (grey)
            jpeg_set_colorspace(&info, JCS_GRAYSCALE);
        if (layout == Layout::fullResolution)
            info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
        info.optimize_coding = TRUE;
        info.scan_info = grey ? greyScans : colourScans;
        // num_scans must match the chosen array, 3 for grey and 5 for colour.
        info.num_scans = grey ? std::size(greyScans) : std::size(colourScans);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    // Only after jpeg_finish_compress has written the last scan and the end marker do buffer and
    // size cover the whole file. The copy is taken before the destructor frees buffer.
    std::vector<unsigned char> finish()
    {
        jpeg_finish_compress(&info);
        return {buffer, buffer + size};
    }
};

} // namespace

std::vector<unsigned char> encode(const std::vector<unsigned char> &rgb, int width, int height, int quality,
                                  Layout layout)
{
    Compressor compressor(width, height, layout);
    // This must follow the Compressor's jpeg_set_defaults, which installs its own tables.
    // force_baseline TRUE limits every divisor to 1..255.
    jpeg_set_quality(&compressor.info, quality, TRUE);
    // The fast integer DCT is the one our transform is measured against.
    compressor.info.dct_method = JDCT_IFAST;
    jpeg_start_compress(&compressor.info, TRUE);
    while (compressor.info.next_scanline < compressor.info.image_height) {
        // JSAMPROW is non-const, so the const is cast away; jpeg_write_scanlines only reads the
        // row. Rows sit width * 3 bytes apart, so for a width of 21, row 2 starts at byte 126.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(compressor.info.next_scanline) * width * 3);
        jpeg_write_scanlines(&compressor.info, &row, 1);
    }
    return compressor.finish();
}

std::vector<unsigned char> write(int width, int height, const std::vector<pagrex::JPEGComponent> &components)
{
    // The layout is recovered from the components: one means grey; otherwise a horizontal factor
    // of 2 on the first component means halfResolution.
    const bool grey = components.size() == 1;
    Compressor compressor(width, height,
                          grey                                    ? Layout::grey
                          : components[0].horizontalSampling == 2 ? Layout::halfResolution
                                                                  : Layout::fullResolution);
    // Table 0 comes from component 0 and table 1 from component 1, the two slots the defaults
    // assign to luminance and to both chroma components.
    for (int table = 0; table < (grey ? 1 : 2); ++table) {
        std::array<unsigned int, 64> divisors{};
        for (int k = 0; k < 64; ++k)
            divisors[naturalOrder[k]] = components[std::size_t(table)].quantization[k];
        // Scale 100 with force_baseline FALSE keeps every divisor exactly as given. For example,
        // 300 stays 300 instead of being clipped to 255.
        jpeg_add_quant_table(&compressor.info, table, divisors.data(), 100, FALSE);
    }
    auto *common = reinterpret_cast<j_common_ptr>(&compressor.info);
    std::vector<jvirt_barray_ptr> arrays;
    for (const pagrex::JPEGComponent &component : components) {
        // One virtual block array per component, sized to its grid and not pre-zeroed, since every
        // block is written below. They must be requested before jpeg_write_coefficients, which
        // takes ownership of them for coding.
        arrays.push_back(compressor.info.mem->request_virt_barray(
            common, JPOOL_IMAGE, FALSE, JDIMENSION(component.gridWidth()), JDIMENSION(component.gridHeight()),
            JDIMENSION(component.verticalSampling)));
    }
    // This replaces jpeg_start_compress for coefficient input; the blocks are filled afterwards
    // and coded by finish.
    jpeg_write_coefficients(&compressor.info, arrays.data());
    for (std::size_t c = 0; c < components.size(); ++c) {
        const pagrex::JPEGComponent &component = components[c];
        for (int row = 0; row < component.gridHeight(); ++row) {
            // One block row is accessed at a time with writable TRUE, so libjpeg counts that row
            // as filled.
            JBLOCKARRAY blocks = compressor.info.mem->access_virt_barray(common, arrays[c], JDIMENSION(row), 1, TRUE);
            for (int column = 0; column < component.gridWidth(); ++column) {
                for (int k = 0; k < 64; ++k)
                    blocks[0][column][naturalOrder[k]] = component.block(row, column)[k];
            }
        }
    }
    return compressor.finish();
}

// Components are returned in file order. Each takes its divisors from the table its quant_tbl_no
// selects, so two components sharing a table get equal quantization arrays.
std::vector<pagrex::JPEGComponent> coefficients(const std::vector<unsigned char> &jpeg)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = failHard;
    jpeg_create_decompress(&info);
    // libjpeg reads straight out of the vector, which outlives the decompressor within this
    // function.
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // All scans are decoded into virtual arrays here, before any row is accessed.
    jvirt_barray_ptr *arrays = jpeg_read_coefficients(&info);
    std::vector<pagrex::JPEGComponent> components;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &source = info.comp_info[c];
        pagrex::JPEGComponent &component = components.emplace_back();
        component.widthInBlocks = int(source.width_in_blocks);
        component.heightInBlocks = int(source.height_in_blocks);
        component.horizontalSampling = source.h_samp_factor;
        component.verticalSampling = source.v_samp_factor;
        for (int k = 0; k < 64; ++k)
            component.quantization[k] = info.quant_tbl_ptrs[source.quant_tbl_no]->quantval[naturalOrder[k]];
        // The buffer must be sized to the full grid before block() writes into it.
        component.coefficients.resize(std::size_t(component.gridWidth()) * component.gridHeight() * 64);
        for (int row = 0; row < component.gridHeight(); ++row) {
            JBLOCKARRAY blocks = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[c],
                                                              JDIMENSION(row), 1, FALSE);
            for (int column = 0; column < component.gridWidth(); ++column) {
                for (int k = 0; k < 64; ++k)
                    component.block(row, column)[k] = blocks[0][column][naturalOrder[k]];
            }
        }
    }
    // The copies are complete by now; destroying the decompressor releases the virtual arrays.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return components;
}

} // namespace libjpegreference
