// The JPEG header reader both processes check pictures with: the size TurboJPEG reads from
// every picture our encoder writes, and from libjpeg's own with restart markers; nothing for a
// picture cut anywhere short of its end marker or built of what our pictures never hold.
#include "JPEGEncoder.h"
#include "JPEGHeader.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <turbojpeg.h>

using pagrex::JPEGHeader::Frame;
using pagrex::JPEGHeader::ImageSize;
using pagrex::JPEGHeader::readFrame;
using testpictures::Content;
using Bytes = std::vector<unsigned char>;

namespace {

// The header as TurboJPEG reports it: one component for a grey colourspace and three for any
// other.
struct TurboJPEGHeader
{
    ImageSize size;
    int components = 0;
};

// What TurboJPEG, which read the header before, says of the bytes.
std::optional<TurboJPEGHeader> turboJPEGHeader(const Bytes &jpeg)
{
    // tjDestroy is the deleter, so the decoder handle is freed on every return path.
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // A nonzero return means TurboJPEG could not read the header, and the function gives nothing.
    if (tjDecompressHeader3(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colourspace) != 0)
        return std::nullopt;
    return TurboJPEGHeader{{width, height}, colourspace == TJCS_GRAY ? 1 : 3};
}

// A picture as libjpeg writes it: sequential (baseline) or progressive by its own script, with
// a restart marker after every MCU.
Bytes libjpegPicture(const testpictures::Picture &picture, bool progressive)
{
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the buffer itself; it must be released with free once
    // compression has finished.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = JDIMENSION(picture.width);
    compressor.image_height = JDIMENSION(picture.height);
    // The input is always RGB. A grey picture is turned into one grayscale component by
    // jpeg_set_colorspace, which has to come after jpeg_set_defaults because the defaults reset
    // the colourspace.
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    if (picture.grey)
        jpeg_set_colorspace(&compressor, JCS_GRAYSCALE);
    jpeg_set_quality(&compressor, 92, TRUE);
    if (progressive)
        jpeg_simple_progression(&compressor);
    // A restart interval of one MCU puts a restart marker after each MCU, so a reader has to step
    // over many of them.
    compressor.restart_interval = 1;
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // The row starts at next_scanline × 3 × width bytes into the buffer. The const_cast is
        // needed because JSAMPROW is not const, but libjpeg only reads the input rows.
        JSAMPROW row = const_cast<unsigned char *>(
            &picture.rgb[std::size_t(compressor.next_scanline) * 3 * std::size_t(picture.width)]);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // The bytes are copied out first, then libjpeg's buffer is freed.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

Bytes ourPicture(Content content, int width, int height, bool grey, double quality)
{
    const testpictures::Picture picture = testpictures::picture(content, width, height, grey);
    // The row stride is width × 3 bytes, for tightly packed RGB, and the chroma is sampled at half
    // resolution.
    return pagrex::JPEGEncoder::encode(picture.rgb.data(), width, height, width * 3, quality,
                                       pagrex::JPEGEncoder::Chroma::halfResolution)
        ->bytes;
}

// Checks that the frame is TurboJPEG's reading and that the picture ends where the bytes do.
void expectAsTurboJPEGReadsIt(const Bytes &jpeg)
{
    const std::optional<TurboJPEGHeader> expected = turboJPEGHeader(jpeg);
    ASSERT_TRUE(expected);
    const std::optional<Frame> frame = readFrame(jpeg);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size, expected->size);
    EXPECT_EQ(frame->components, expected->components);
    // The frame's length must equal the whole byte count, because these pictures end exactly where
    // their bytes end.
    EXPECT_EQ(frame->length, jpeg.size());
    EXPECT_EQ(pagrex::JPEGHeader::decodedSize(jpeg), expected->size);
}

// A small picture of our encoder's with the segment that starts with the marker code replaced.
Bytes withSegment(unsigned char code, const Bytes &segment)
{
    Bytes jpeg = ourPicture(Content::page, 24, 16, false, 0.8);
    // Walks the segments from offset 2, just past the start marker. Each segment is a 2-byte
    // marker followed by a big-endian length that counts itself, so a length of 17 spans 2 + 17 =
    // 19 bytes. The walk follows only these length fields, so the code it looks for must come
    // before the first scan's coded data.
    for (std::size_t at = 2; at + 4 < jpeg.size();) {
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (jpeg[at + 1] == code) {
            jpeg.erase(jpeg.begin() + std::ptrdiff_t(at), jpeg.begin() + std::ptrdiff_t(at + 2 + length));
            jpeg.insert(jpeg.begin() + std::ptrdiff_t(at), segment.begin(), segment.end());
            return jpeg;
        }
        at += 2 + length;
    }
    // Fails the test when no such segment exists, and gives back the picture unchanged.
    ADD_FAILURE() << "no segment " << int(code);
    return jpeg;
}

} // namespace

TEST(JPEGHeader, ReadsWhatTurboJPEGReadsFromEveryPictureOurEncoderWrites)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1}, {7, 9}, {16, 16}, {17, 33}, {100, 3}, {3, 100}, {257, 130}, {1275, 40}};
    for (const Content content : {Content::white, Content::stripes, Content::gradient, Content::noise, Content::page}) {
        for (const auto &size : sizes) {
            for (const bool grey : {true, false}) {
                for (const double quality : {0.92, 0.80, 0.65}) {
                    SCOPED_TRACE(testing::Message()
                                 << "content " << int(content) << ", " << size.width << " x " << size.height
                                 << (grey ? " grey" : " colour") << " at " << quality);
                    expectAsTurboJPEGReadsIt(ourPicture(content, size.width, size.height, grey, quality));
                }
            }
        }
    }
}

TEST(JPEGHeader, StepsOverRestartMarkersAndStuffedBytesInLibjpegsPictures)
{
    for (const bool progressive : {false, true}) {
        for (const bool grey : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (progressive ? "progressive" : "baseline") << (grey ? " grey" : " colour"));
            // Noise leaves little to compress, so the coded data is likely to hold 0xFF bytes
            // stuffed as FF 00, alongside a restart marker after every MCU.
            const Bytes jpeg = libjpegPicture(testpictures::picture(Content::noise, 61, 45, grey), progressive);
            expectAsTurboJPEGReadsIt(jpeg);
        }
    }
}

TEST(JPEGHeader, RefusesAPictureCutAnywhereShortOfItsEndMarker)
{
    const Bytes jpeg = ourPicture(Content::noise, 40, 24, false, 0.92);
    // The whole picture must be accepted first, so the refusals below cannot pass on a picture
    // that was refused anyway.
    ASSERT_TRUE(readFrame(jpeg));
    for (std::size_t length = 0; length < jpeg.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(readFrame(Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(length))));
    }
}

TEST(JPEGHeader, LeavesOutWhatFollowsTheEndMarker)
{
    const Bytes jpeg = ourPicture(Content::page, 40, 24, true, 0.8);
    // The trailing material is a single zero, a second end marker, 5000 bytes of 0xFF and a full
    // second copy of the picture. In each case the length stays that of the original.
    for (const Bytes &after : {Bytes{0}, Bytes{0xFF, 0xD9}, Bytes(5000, 0xFF), jpeg}) {
        Bytes padded = jpeg;
        padded.insert(padded.end(), after.begin(), after.end());
        const std::optional<Frame> frame = readFrame(padded);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->length, jpeg.size());
        EXPECT_EQ(frame->size, (ImageSize{40, 24}));
    }
}

TEST(JPEGHeader, RefusesWhatOurPicturesNeverHold)
{
    const auto frameHeader = [](unsigned char code, int precision, int height, int width, int components) {
        // The segment holds the marker, a length of 8 + 3 × components, the precision, then the
        // height and width as big-endian 16-bit values. Three components give a length of 17.
        Bytes segment = {0xFF,
                         code,
                         0,
                         static_cast<unsigned char>(8 + 3 * components),
                         static_cast<unsigned char>(precision),
                         static_cast<unsigned char>(height >> 8),
                         static_cast<unsigned char>(height),
                         static_cast<unsigned char>(width >> 8),
                         static_cast<unsigned char>(width)};
        segment.push_back(static_cast<unsigned char>(components));
        for (int component = 1; component <= components; ++component)
            segment.insert(segment.end(), {static_cast<unsigned char>(component), 0x11, 0});
        return segment;
    };
    const Bytes picture = ourPicture(Content::page, 24, 16, false, 0.8);
    // The first 2 bytes, the start marker, are dropped.
    Bytes noStart(picture.begin() + 2, picture.end());
    Bytes startTwice = picture;
    startTwice.insert(startTwice.begin() + 2, {0xFF, 0xD8});
    // The last 2 bytes, the end marker, are dropped.
    Bytes noEnd(picture.begin(), picture.end() - 2);
    Bytes restartBetweenSegments = picture;
    restartBetweenSegments.insert(restartBetweenSegments.begin() + 2, {0xFF, 0xD0});
    Bytes segmentPastTheEnd = picture;
    // Bytes 0–1 are the start marker and bytes 2–3 the first segment's marker, so byte 4 is the
    // high byte of its length. Setting it to 0xFF makes the length at least 65280, far past the
    // end of this small picture.
    segmentPastTheEnd[4] = 0xFF; // the first segment's length
    Bytes byteBetweenSegments = picture;
    byteBetweenSegments.insert(byteBetweenSegments.begin() + 2, 0x00);
    // The encoder's frame (marker 0xC2) is replaced by a fresh one, and a copy is placed just
    // before the end marker.
    Bytes frameTwice = withSegment(0xC2, frameHeader(0xC2, 8, 16, 24, 3));
    const Bytes secondFrame = frameHeader(0xC2, 8, 16, 24, 3);
    frameTwice.insert(frameTwice.end() - 2, secondFrame.begin(), secondFrame.end());
    // Only tables before the end: the frame and its scans gone.
    Bytes noScan(picture.begin(), picture.begin() + 2);
    noScan.insert(noScan.end(), {0xFF, 0xD9});

    const struct
    {
        const char *name;
        Bytes jpeg;
    } rows[] = {
        {"nothing", {}},
        {"no start marker first", noStart},
        {"a second start marker", startTwice},
        {"no end marker", noEnd},
        {"a restart marker outside a scan", restartBetweenSegments},
        {"a segment longer than the bytes", segmentPastTheEnd},
        {"a byte between segments", byteBetweenSegments},
        {"no frame or scan", noScan},
        {"two frames", frameTwice},
        {"a lossless frame", withSegment(0xC2, frameHeader(0xC3, 8, 16, 24, 3))},
        {"an arithmetic-coded frame", withSegment(0xC2, frameHeader(0xC9, 8, 16, 24, 3))},
        {"12-bit samples", withSegment(0xC2, frameHeader(0xC2, 12, 16, 24, 3))},
        {"four components", withSegment(0xC2, frameHeader(0xC2, 8, 16, 24, 4))},
        {"two components", withSegment(0xC2, frameHeader(0xC2, 8, 16, 24, 2))},
        {"no lines (given later)", withSegment(0xC2, frameHeader(0xC2, 8, 0, 24, 3))},
        {"no columns", withSegment(0xC2, frameHeader(0xC2, 8, 16, 0, 3))},
        {"a frame segment longer than its components", withSegment(0xC2,
                                                                   [&] {
                                                                       Bytes segment = frameHeader(0xC2, 8, 16, 24, 3);
                                                                       segment[3] += 1;
                                                                       segment.push_back(0);
                                                                       return segment;
                                                                   }())},
        {"a hierarchical marker", withSegment(0xE0, {0xFF, 0xDE, 0, 2})},
        {"a reserved marker", withSegment(0xE0, {0xFF, 0x02, 0, 2})},
        {"a scan of no component", withSegment(0xDA, {0xFF, 0xDA, 0, 6, 0, 0, 63, 0})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(readFrame(row.jpeg));
    }
}
