/*
 * Builds and takes apart JPEGs with libjpeg itself. encode turns packed RGB rows into an in-memory
 * JPEG with fixed settings and a fixed multi-scan script, optionally as a single grey component.
 * coefficients reads each component's quantised DCT blocks, block grid, sampling factors and
 * quantisation table without decoding pixels. Both install libjpeg's standard error manager, whose
 * fatal errors end the process instead of returning.
 */
#include "LibjpegReference.h"

#include "JPEGZigzag.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <jpeglib.h>

namespace libjpegreference {

std::vector<unsigned char> encode(const std::vector<unsigned char> &rgb, int width, int height, int quality, bool grey)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so size, components and colour space are set before
    // it, and every override comes after it.
    jpeg_set_defaults(&info);
    if (grey)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    // TRUE forces baseline-sized quantisation steps, each at most 255.
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_IFAST;
    info.optimize_coding = TRUE;
    // Each entry gives the component count, the component indices, the first and last coefficient
    // (Ss, Se) and the successive-approximation bits Ah and Al. Splitting coefficients over
    // several scans makes the file progressive. Grey sends the DC term, then AC 1-20, then AC
    // 21-63.
    static const jpeg_scan_info greyScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 20, 0, 0}, {1, {0}, 21, 63, 0, 0}};
    // Colour sends all three DC terms interleaved. The first component's AC terms follow in two
    // bands, then each other component's AC 1-63 in one scan.
    static const jpeg_scan_info colourScans[] = {{3, {0, 1, 2}, 0, 0, 0, 0},
                                                 {1, {0}, 1, 20, 0, 0},
                                                 {1, {0}, 21, 63, 0, 0},
                                                 {1, {1}, 1, 63, 0, 0},
                                                 {1, {2}, 1, 63, 0, 0}};
    info.scan_info = grey ? greyScans : colourScans;
    info.num_scans = grey ? std::size(greyScans) : std::size(colourScans);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows lie width * 3 bytes apart: row 2 of a 100-pixel-wide image starts at byte 600. The
        // cast only meets libjpeg's non-const row type.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the buffer with malloc, so it is copied out and then released with
    // std::free.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::vector<pagrex::JPEGComponent> coefficients(const std::vector<unsigned char> &jpeg)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Reads the entropy-coded data into one virtual block array per component, without running the
    // inverse DCT.
    jvirt_barray_ptr *arrays = jpeg_read_coefficients(&info);
    std::vector<pagrex::JPEGComponent> components;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &source = info.comp_info[c];
        pagrex::JPEGComponent &component = components.emplace_back();
        component.widthInBlocks = int(source.width_in_blocks);
        component.heightInBlocks = int(source.height_in_blocks);
        component.horizontalSampling = source.h_samp_factor;
        component.verticalSampling = source.v_samp_factor;
        // Quantisers and coefficients go through the same naturalOrder mapping, so entry k of each
        // stays paired with its step.
        for (int k = 0; k < 64; ++k)
            component.quantization[k] = source.quant_table->quantval[pagrex::naturalOrder[k]];
        component.coefficients.resize(std::size_t(component.gridWidth()) * component.gridHeight() * 64);
        for (int row = 0; row < component.gridHeight(); ++row) {
            // Realises one block row of component c, read-only (FALSE); blocks[0] is that row.
            JBLOCKARRAY blocks = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[c],
                                                              JDIMENSION(row), 1, FALSE);
            for (int column = 0; column < component.gridWidth(); ++column) {
                for (int k = 0; k < 64; ++k)
                    component.block(row, column)[k] = blocks[0][column][pagrex::naturalOrder[k]];
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return components;
}

} // namespace libjpegreference
