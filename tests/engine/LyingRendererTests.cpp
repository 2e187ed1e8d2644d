// A renderer that lies (pagrex-replay-renderer, named by PAGREX_RENDERER, sending canned bytes)
// ends in the engine's own error with nothing left behind: every lie of a page, its picture's
// kind, a count or a length is refused before a byte of it is written or more memory is taken than a true page
// needs, and errors carry the engine's own numbers. An honest page goes through the same
// harness and is saved, which shows the harness works.
#include "ErrorCapture.h"
#include "FaxG4Codes.h"
#include "FixturePDF.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "PageLimits.h"
#include "RecognisedWords.h"
#include "RendererProtocol.h"
#include "ReplayScript.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <turbojpeg.h>

using pagrex::ColourMode;
using pagrex::OutputSettings;
using pagrex::PageSelection;
using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
using namespace pagrex::RendererProtocol;
using pagrex::RecognisedWords::Word;
namespace PDFRasterizer = pagrex::PDFRasterizer;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// A page of 72 x 96 units drawn at compact's 150 dpi.
constexpr int pageWidth = 150, pageHeight = 200;
// 536,870,912 bytes, more than the 384 MiB the main test lets the process take, so believing a
// length this large fails there.
constexpr std::uint32_t halfGigabyte = std::uint32_t(512) << 20;

// A JPEG of width x height pixels as TurboJPEG writes it: grey, or colour with 4:2:0 subsampling.
Bytes testJPEG(int width, int height, bool grey)
{
    // Every sample is 90, so the picture is flat. The width * height * 3 bytes are packed RGB
    // rows, each width * 3 bytes long.
    const Bytes pixels(std::size_t(width) * std::size_t(height) * 3, 90);
    // tjDestroy runs on the handle even when the throw below leaves early.
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Quality 80, flags 0. On success TurboJPEG allocates buffer, and tjFree releases it after the
    // copy.
    if (tjCompress2(encoder.get(), pixels.data(), width, width * 3, height, TJPF_RGB, &buffer, &size,
                    grey ? TJSAMP_GRAY : TJSAMP_420, 80, 0) != 0)
        throw std::runtime_error("cannot make the test's JPEG");
    Bytes bytes(buffer, buffer + size);
    tjFree(buffer);
    return bytes;
}

// Colour with 4:2:0 subsampling, exactly the page's picture size. It is rebuilt on each call, and
// it is the default picture of FakePage and Lie.
Bytes honestJPEG()
{
    return testJPEG(pageWidth, pageHeight, false);
}

// The bytes without their last 16: the end marker and some of the picture's data.
Bytes cutShort(const Bytes &bytes)
{
    // Assumes at least 16 bytes; the cut takes the two-byte end marker and the last 14 bytes of
    // scan data.
    return Bytes(bytes.begin(), bytes.end() - 16);
}

// The JPEG with another size in its frame header over the same data.
Bytes withFrameSize(Bytes jpeg, int width, int height)
{
    // Walks the marker segments after the two-byte start marker. Each segment is FF, a code, then
    // a big-endian length that counts itself but not the two marker bytes, hence the step of 2 +
    // length. The test at + 9 < size keeps bytes up to at + 8 readable.
    for (std::size_t at = 2; at + 9 < jpeg.size(); at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3])) {
        // C0 is the baseline frame header, which TurboJPEG writes. After its length come one
        // precision byte, then height and width, two bytes each, high byte first.
        if (jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[at + 6] = static_cast<unsigned char>(height);
            jpeg[at + 7] = static_cast<unsigned char>(width >> 8);
            // Example: width 2000 is written as 7 and 208 (7 * 256 + 208 = 2000). The scan data
            // still describes the old size, 150 x 200 for honestJPEG.
            jpeg[at + 8] = static_cast<unsigned char>(width);
            return jpeg;
        }
    }
    // Reached when the walk runs out of bytes before any baseline frame header.
    throw std::runtime_error("no frame header");
}

// What a page message says, honest unless a row says otherwise: the first page, as drawn.
struct FakePage
{
    std::int32_t index = 0;
    // The page box in units. With the default unit of 1, 72 x 96 at 150 dpi is the 150 x 200
    // picture below.
    double x0 = 0, y0 = 0, x1 = 72, y1 = 96;
    double userUnit = 1;
    std::int32_t rotation = 0;
    std::uint8_t picture = 0; // Picture: a colour JPEG
    // Lies set these apart from the box's drawn size, or from the size in the JPEG's own frame
    // header.
    std::int32_t pixelWidth = pageWidth, pixelHeight = pageHeight;
    Bytes jpeg = honestJPEG(); // the picture's bytes, whatever its kind
    std::uint64_t padding = 0; // zero bytes after the JPEG, within the message
};

// One message as the fake renderer sends it: its header's length is what follows, unless claimed.
struct Message
{
    Kind kind;
    Bytes payload;
    // Counted in the header's length but never held as bytes; scriptOf hands it on as a count.
    std::uint64_t padding = 0;
    // When set, the header states this length in place of the true one.
    std::optional<std::uint32_t> claimedLength = std::nullopt;
    // Sends the header with neither payload nor padding, so the claimed bytes never arrive.
    bool headerOnly = false;
};

Message opened(std::int32_t pageCount)
{
    PayloadWriter payload;
    payload.put(pageCount);
    // The payload is the page count alone.
    return Message{Kind::opened, payload.bytes()};
}

Message page(const FakePage &page)
{
    PayloadWriter payload;
    // Field order: index, box corners, rotation, unit, then picture kind, pixel size and the
    // picture's bytes. Padding stays out of the payload and is only added to the header's length.
    payload.put(page.index).put(page.x0).put(page.y0).put(page.x1).put(page.y1).put(page.rotation).put(page.userUnit);
    payload.put(page.picture);
    payload.put(page.pixelWidth).put(page.pixelHeight).putBytes(page.jpeg);
    return Message{Kind::page, payload.bytes(), page.padding};
}

Message leftOut(std::int32_t index, std::uint32_t parts, std::uint64_t padding = 0)
{
    PayloadWriter payload;
    // index names the page, and parts is a bit set of what was left out. padding makes the message
    // longer than these two fields.
    payload.put(index).put(parts);
    return Message{Kind::leftOut, payload.bytes(), padding};
}

// The bitmap the page's words are read on, as both sides work it out.
const pagrex::BitmapSize wordsBitmap = pagrex::RecognisedWords::recognitionBitmap(72, 96, 150)->size;
// A box inside the words bitmap, and text with a non-ASCII letter, so the layer has to carry
// multi-byte UTF-8.
const Word honestWord{{10, 20, 120, 60}, "Wörter"};

Message words(const std::vector<Word> &read, std::int32_t index = 0)
{
    // Uses RecognisedWords::payload, so the layout is right and only the words given can be wrong.
    return Message{Kind::words, pagrex::RecognisedWords::payload(index, read)};
}

// A words message of one word with this text, its length field saying `length` bytes.
Message wordOfBytes(const std::string &text, std::uint16_t length)
{
    PayloadWriter payload;
    // Page index 0, a count of one word, then the box 1, 1, 2, 2. The uint16 length after it is
    // set apart from the text actually written, so it can run past the text or stop short of it.
    payload.put(std::int32_t(0)).put(std::uint32_t(1)).put(std::int32_t(1)).put(std::int32_t(1));
    payload.put(std::int32_t(2)).put(std::int32_t(2)).put(length).putText(text);
    return Message{Kind::words, payload.bytes()};
}

// A words message claiming `count` words, with the one honest word after the claim.
Message wordsCounted(std::uint32_t count)
{
    Bytes payload = pagrex::RecognisedWords::payload(0, {honestWord});
    // Overwrites the four bytes after the page index, where wordOfBytes puts its count, and leaves
    // the single honest word behind it.
    std::memcpy(payload.data() + 4, &count, sizeof count);
    return Message{Kind::words, payload};
}

Message failure(PDFProcessingError::Case code, std::int32_t page, std::int64_t pixels)
{
    PayloadWriter payload;
    // Code, page and pixel figure are all the renderer's claims; the rows expect the engine's page
    // number and pixel figure in their place.
    payload.put(std::int32_t(code)).put(page).put(pixels);
    return Message{Kind::failed, payload.bytes()};
}

// The message's header alone, claiming a payload of `length` bytes that never comes.
Message headerClaiming(Message message, std::uint32_t length)
{
    message.claimedLength = length;
    message.headerOnly = true;
    return message;
}

std::vector<replay::Part> scriptOf(const std::vector<Message> &messages)
{
    std::vector<replay::Part> parts;
    for (const Message &message : messages) {
        // A claimed length wins. Otherwise the length is payload plus padding, so padding counts
        // towards the message even though it travels as a count.
        const Header header{message.kind,
                            message.claimedLength.value_or(std::uint32_t(message.payload.size() + message.padding))};
        PayloadWriter bytes;
        bytes.put(header);
        if (!message.headerOnly)
            bytes.putBytes(message.payload);
        // A header-only part carries no padding, so nothing at all follows its header.
        parts.push_back(replay::Part{bytes.bytes(), message.headerOnly ? 0 : message.padding});
    }
    return parts;
}

// One scripted conversation with the fake renderer, and what rebuild and estimateSize must both
// end in.
struct Lie
{
    const char *name;
    std::vector<Message> sent;
    std::optional<PDFProcessingError> expected; // nothing: saved, as the honest page
    bool readsWords = false; // asks for the words of each page (English)
    // The compact preset unless a row picks a colour mode or a page range.
    OutputSettings settings = OutputSettings::from(QualityPreset::compact);
    Bytes stored = honestJPEG(); // the picture a saved output holds
};

// A black and white page of 72 x 96 units is drawn at 300 dpi, not the preset's 150.
constexpr int bilevelWidth = 300, bilevelHeight = 400;

OutputSettings blackAndWhite()
{
    OutputSettings settings = OutputSettings::from(QualityPreset::compact);
    settings.colourMode = ColourMode::blackAndWhite;
    return settings;
}

OutputSettings greyOnly()
{
    OutputSettings settings = OutputSettings::from(QualityPreset::compact);
    settings.colourMode = ColourMode::grey;
    return settings;
}

OutputSettings pagesFrom2()
{
    OutputSettings settings = OutputSettings::from(QualityPreset::compact);
    // Pages 2 to the end. The dereference assumes that "2-" parses.
    settings.pages = *PageSelection::parse("2-");
    return settings;
}

// All-white one-bit codes, bilevelHeight rows at 300 dpi; honest one-bit rows expect exactly these
// bytes in the output.
const Bytes whiteCodes = faxcodes::whitePage300(bilevelHeight);
// Values of the page message's picture byte. A row sending 3 uses a value outside them.
constexpr std::uint8_t colourKind = 0, greyKind = 1, faxKind = 2;

// An honest one-bit page: white codes of the size a black and white page is drawn at.
FakePage bilevelPage()
{
    // The box stays at the default 72 x 96 units, which is 300 x 400 pixels at 300 dpi.
    return FakePage{.picture = faxKind, .pixelWidth = bilevelWidth, .pixelHeight = bilevelHeight, .jpeg = whiteCodes};
}

std::vector<Lie> lies()
{
    // makeRendererStopped takes the page the engine was handling, counted from 1. The 0 here is
    // for lies told while the source opens.
    const PDFProcessingError stoppedOpening = PDFProcessingError::makeRendererStopped(0);
    // Expected for opened counts of INT_MAX and 100,001, each followed by an honest page.
    const PDFProcessingError tooManyPages(PDFProcessingError::tooManyPages);
    // The error for any lie about the first page.
    const PDFProcessingError stoppedOnPage1 = PDFProcessingError::makeRendererStopped(1);
    // Three of these make an output of over 1.5 GB; one more byte and the engine refused them before.
    const std::uint64_t toHalfGigabyte = halfGigabyte - pageFieldsSize - honestJPEG().size();
    // Worked sizes: the 65500 box of 31440 units is 31440 / 72 * 150 = 65500 pixels, so there only
    // the JPEG is the lie. A unit of 2 on a 36 x 48 box gives 72 x 96 points, the honest 150 x 200
    // picture; the same unit on 72 x 96 doubles the box past the picture. Under pages 2-, a
    // renderer sending index 0 stops on page 2, the one awaited.
    return {
        {"an honest page", {opened(1), page({})}, std::nullopt},
        {"bytes after the JPEG's end marker (left out)", {opened(1), page({.padding = 4096})}, std::nullopt},
        // The picture
        {"a truncated JPEG", {opened(1), page({.jpeg = cutShort(honestJPEG())})}, stoppedOnPage1},
        {"a JPEG whose header says 2000 x 3000 over 150 x 200 data",
         {opened(1), page({.jpeg = withFrameSize(honestJPEG(), 2000, 3000)})},
         stoppedOnPage1},
        {"the same, with pixel fields that agree",
         {opened(1), page({.pixelWidth = 2000, .pixelHeight = 3000, .jpeg = withFrameSize(honestJPEG(), 2000, 3000)})},
         stoppedOnPage1},
        {"a JPEG of 65500 x 65500 on a page that size",
         {opened(1), page({.x1 = 31440,
                           .y1 = 31440,
                           .pixelWidth = 65500,
                           .pixelHeight = 65500,
                           .jpeg = withFrameSize(honestJPEG(), 65500, 65500)})},
         stoppedOnPage1},
        {"pixel fields one off the box's size, with a JPEG that size",
         {opened(1), page({.pixelWidth = pageWidth + 1, .jpeg = testJPEG(pageWidth + 1, pageHeight, false)})},
         stoppedOnPage1},
        {"a colour JPEG said to be grey", {opened(1), page({.picture = 1})}, stoppedOnPage1},
        {"a grey JPEG said to be colour",
         {opened(1), page({.jpeg = testJPEG(pageWidth, pageHeight, true)})},
         stoppedOnPage1},
        {"a JPEG said to be one bit a pixel", {opened(1), page({.picture = 2})}, stoppedOnPage1},
        {"a picture kind of 3", {opened(1), page({.picture = 3})}, stoppedOnPage1},
        // Colour modes
        {"an honest one-bit page", {opened(1), page(bilevelPage())}, std::nullopt, false, blackAndWhite(), whiteCodes},
        {"bytes after the one-bit codes' end mark (left out)",
         {opened(1), page({.picture = faxKind,
                           .pixelWidth = bilevelWidth,
                           .pixelHeight = bilevelHeight,
                           .jpeg = whiteCodes,
                           .padding = 4096})},
         std::nullopt,
         false,
         blackAndWhite(),
         whiteCodes},
        {"one-bit codes a row short",
         {opened(1), page({.picture = faxKind,
                           .pixelWidth = bilevelWidth,
                           .pixelHeight = bilevelHeight,
                           .jpeg = faxcodes::whitePage300(bilevelHeight - 1)})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"one-bit codes cut short",
         {opened(1), page({.picture = faxKind,
                           .pixelWidth = bilevelWidth,
                           .pixelHeight = bilevelHeight,
                           .jpeg = cutShort(whiteCodes)})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"one-bit codes of a narrower picture",
         {opened(1),
          page({.picture = faxKind, .pixelWidth = bilevelWidth - 1, .pixelHeight = bilevelHeight, .jpeg = whiteCodes})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"a one-bit page at the preset's 150 dpi",
         {opened(1), page({.picture = faxKind, .jpeg = faxcodes::whitePage300(pageHeight)})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"one-bit codes said to be a JPEG",
         {opened(1),
          page({.picture = colourKind, .pixelWidth = bilevelWidth, .pixelHeight = bilevelHeight, .jpeg = whiteCodes})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"a grey JPEG in black and white",
         {opened(1), page({.picture = greyKind,
                           .pixelWidth = bilevelWidth,
                           .pixelHeight = bilevelHeight,
                           .jpeg = testJPEG(bilevelWidth, bilevelHeight, true)})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        {"one-bit codes in colour", {opened(1), page(bilevelPage())}, stoppedOnPage1},
        {"a colour JPEG in grey", {opened(1), page({})}, stoppedOnPage1, false, greyOnly()},
        {"one-bit codes past what their picture may hold",
         {opened(1), page({.picture = faxKind,
                           .pixelWidth = bilevelWidth,
                           .pixelHeight = bilevelHeight,
                           .jpeg = whiteCodes,
                           .padding = pagrex::largestFaxBytes({bilevelWidth, bilevelHeight})})},
         stoppedOnPage1,
         false,
         blackAndWhite()},
        // Chosen pages
        {"the chosen pages", {opened(3), page({.index = 1}), page({.index = 2})}, std::nullopt, false, pagesFrom2()},
        {"a page that was not chosen",
         {opened(3), page({.index = 0})},
         PDFProcessingError::makeRendererStopped(2),
         false,
         pagesFrom2()},
        {"chosen pages the source lacks",
         {opened(1), page({})},
         PDFProcessingError::makePagesOutsideDocument(1),
         false,
         pagesFrom2()},
        // The page
        {"a page 9.2e18 units wide", {opened(1), page({.x1 = 9.2e18})}, stoppedOnPage1},
        {"a page 3.4e38 units wide", {opened(1), page({.x1 = 3.4e38})}, stoppedOnPage1},
        {"a page 1e-45 units wide, one pixel",
         {opened(1), page({.x1 = 1e-45, .pixelWidth = 1, .jpeg = testJPEG(1, pageHeight, false)})},
         stoppedOnPage1},
        {"a rotation of 45 degrees", {opened(1), page({.rotation = 45})}, stoppedOnPage1},
        {"another page than the next", {opened(1), page({.index = 1})}, stoppedOnPage1},
        {"a unit of 0", {opened(1), page({.userUnit = 0})}, stoppedOnPage1},
        {"a unit of 2 on a box whose points the picture fits",
         {opened(1), page({.x1 = 36, .y1 = 48, .userUnit = 2})},
         std::nullopt},
        {"a unit of 2 on a box the picture fits without it", {opened(1), page({.userUnit = 2})}, stoppedOnPage1},
        // What a page was drawn without
        {"an image left out", {opened(1), leftOut(0, pagrex::unreadableImage), page({})}, std::nullopt},
        {"parts nobody knows left out", {opened(1), leftOut(0, 1u << 7), page({})}, stoppedOnPage1},
        {"nothing left out", {opened(1), leftOut(0, 0), page({})}, stoppedOnPage1},
        {"parts left out of another page", {opened(1), leftOut(1, pagrex::unreadableImage), page({})}, stoppedOnPage1},
        {"parts left out twice",
         {opened(1), leftOut(0, pagrex::unreadableImage), leftOut(0, pagrex::unreadableImage), page({})},
         stoppedOnPage1},
        {"a left-out message longer than its fields",
         {opened(1), leftOut(0, pagrex::unreadableImage, 4), page({})},
         stoppedOnPage1},
        // The words read on a page
        {"words of a page", {opened(1), words({honestWord}), page({})}, std::nullopt, true},
        {"words after what the page was drawn without",
         {opened(1), leftOut(0, pagrex::unreadableImage), words({honestWord}), page({})},
         std::nullopt,
         true},
        {"words nobody asked for", {opened(1), words({honestWord}), page({})}, stoppedOnPage1},
        {"words of a one-bit page",
         {opened(1), words({honestWord}), page(bilevelPage())},
         std::nullopt,
         true,
         blackAndWhite(),
         whiteCodes},
        {"words of a chosen page",
         {opened(3), words({honestWord}, 1), page({.index = 1}), page({.index = 2})},
         std::nullopt,
         true,
         pagesFrom2()},
        {"words of a page that was not chosen",
         {opened(3), words({honestWord}, 0), page({.index = 1})},
         PDFProcessingError::makeRendererStopped(2),
         true,
         pagesFrom2()},
        {"words before what the page was drawn without",
         {opened(1), words({honestWord}), leftOut(0, pagrex::unreadableImage), page({})},
         stoppedOnPage1,
         true},
        {"words twice", {opened(1), words({honestWord}), words({honestWord}), page({})}, stoppedOnPage1, true},
        {"words of another page", {opened(1), words({honestWord}, 1), page({})}, stoppedOnPage1, true},
        {"no words", {opened(1), words({}), page({})}, stoppedOnPage1, true},
        {"a word over the bitmap's right edge",
         {opened(1), words({{{10, 20, wordsBitmap.width + 1, 60}, "edge"}}), page({})},
         stoppedOnPage1,
         true},
        {"a word up to the bitmap's corner",
         {opened(1), words({{{0, 0, wordsBitmap.width, wordsBitmap.height}, "corner"}}), page({})},
         std::nullopt,
         true},
        {"a word of no width", {opened(1), words({{{10, 20, 10, 60}, "thin"}}), page({})}, stoppedOnPage1, true},
        {"a word at a negative place", {opened(1), words({{{-5, 20, 10, 60}, "out"}}), page({})}, stoppedOnPage1, true},
        {"a word without text", {opened(1), words({{{10, 20, 30, 60}, ""}}), page({})}, stoppedOnPage1, true},
        {"an overlong encoding of '/'",
         {opened(1), words({{{10, 20, 30, 60}, "a\xC0\xAF"}}), page({})},
         stoppedOnPage1,
         true},
        {"a lone surrogate", {opened(1), words({{{10, 20, 30, 60}, "\xED\xA0\x80"}}), page({})}, stoppedOnPage1, true},
        {"a character past U+10FFFF",
         {opened(1), words({{{10, 20, 30, 60}, "\xF4\x90\x80\x80"}}), page({})},
         stoppedOnPage1,
         true},
        {"a UTF-8 sequence cut short",
         {opened(1), words({{{10, 20, 30, 60}, "ab\xE2\x82"}}), page({})},
         stoppedOnPage1,
         true},
        {"a control character", {opened(1), words({{{10, 20, 30, 60}, "a\x1B[2Jb"}}), page({})}, stoppedOnPage1, true},
        {"a PDF string's end and an operator in a word",
         {opened(1), words({{{10, 20, 30, 60}, "a)Tj>ET(b"}}), page({})},
         std::nullopt,
         true},
        {"a word of 401 bytes",
         {opened(1), words({{{10, 20, 30, 60}, std::string(401, 'w')}}), page({})},
         stoppedOnPage1,
         true},
        {"a word's length past the message's end", {opened(1), wordOfBytes("abc", 4), page({})}, stoppedOnPage1, true},
        {"bytes after the last word", {opened(1), wordOfBytes("abcd", 3), page({})}, stoppedOnPage1, true},
        {"a count of two words with one sent", {opened(1), wordsCounted(2), page({})}, stoppedOnPage1, true},
        {"a count of 2^32 - 1 words", {opened(1), wordsCounted(UINT32_MAX), page({})}, stoppedOnPage1, true},
        {"a words header claiming 512 MiB",
         {opened(1), headerClaiming(words({honestWord}), halfGigabyte), page({})},
         stoppedOnPage1,
         true},
        // Counts and lengths
        {"2^31 - 1 pages", {opened(INT_MAX), page({})}, tooManyPages},
        {"one page over the ceiling", {opened(100'001), page({})}, tooManyPages},
        {"three pages padded to 512 MiB",
         {opened(3), page({.padding = toHalfGigabyte}), page({.index = 1, .padding = toHalfGigabyte}),
          page({.index = 2, .padding = toHalfGigabyte})},
         stoppedOnPage1},
        {"a page header claiming 512 MiB", {opened(1), headerClaiming(page({}), halfGigabyte)}, stoppedOnPage1},
        {"an answer to opening claiming 512 MiB", {headerClaiming(opened(1), halfGigabyte)}, stoppedOpening},
        {"a failure claiming 512 MiB",
         {opened(1), headerClaiming(failure(PDFProcessingError::cannotRenderPage, 1, 0), halfGigabyte)},
         stoppedOnPage1},
        // Failures: the engine's page numbers and pixel figure
        {"page -7 needing -1 pixels",
         {opened(1), failure(PDFProcessingError::pageTooLarge, -7, -1)},
         PDFProcessingError::makePageTooLarge(1, pagrex::maximumPixelsPerPage + 1)},
        {"page -7 failing to draw",
         {opened(1), failure(PDFProcessingError::cannotRenderPage, -7, 0)},
         PDFProcessingError::makeCannotRenderPage(1)},
        {"a page's failure while the source opens",
         {failure(PDFProcessingError::cannotRenderPage, 1, 0)},
         stoppedOpening},
        {"the source's failure among the pages",
         {opened(1), failure(PDFProcessingError::emptyDocument, 0, 0)},
         stoppedOnPage1},
    };
}

// Keeps this process's address space within `extra` bytes of what it holds now, so that taking
// hundreds of megabytes at a renderer's word fails the test (with std::bad_alloc).
class AddressSpaceLimit
{
public:
    // Only the soft limit changes; the hard limit is copied over from m_previous.
    explicit AddressSpaceLimit(std::size_t extra)
    {
        ::getrlimit(RLIMIT_AS, &m_previous);
        // VmSize is the address space the process holds, in kB. stoul skips the spaces after the
        // label and stops at the unit. Without that line heldKiB stays 0, and the limit becomes
        // extra alone.
        std::ifstream status("/proc/self/status");
        std::string line;
        std::size_t heldKiB = 0;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0)
                heldKiB = std::stoul(line.substr(7));
        }
        rlimit limit = m_previous;
        // Example: 200,000 kB held plus 384 MiB extra gives 204,800,000 + 402,653,184 =
        // 607,453,184 bytes.
        limit.rlim_cur = rlim_t(heldKiB * 1024 + extra);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // Puts back the limit the process had before, so later tests run under it again.
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_previous); }
    // Copying is deleted so the old limit is restored exactly once.
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    // The limit before construction, filled in by getrlimit.
    rlimit m_previous{};
};

// The picture as the output must hold it: its bytes up to its end, nothing after.
Bytes storedStream(Bytes picture)
{
    // Example: a 3000-byte picture becomes "/Length 3000 >>\nstream\n", then its bytes, then
    // "\nendstream". A stored picture with padding after it, or a length that counted the padding,
    // would not match.
    const std::string length = "/Length " + std::to_string(picture.size()) + " >>\nstream\n";
    picture.insert(picture.begin(), length.begin(), length.end());
    const std::string streamEnd = "\nendstream";
    picture.insert(picture.end(), streamEnd.begin(), streamEnd.end());
    return picture;
}

bool holds(const std::string &text, const Bytes &bytes)
{
    // A plain substring search. The file is read as text and the picture's bytes, zero bytes
    // included, as a std::string.
    return text.find(std::string(bytes.begin(), bytes.end())) != std::string::npos;
}

} // namespace

TEST(LyingRenderer, EndsInTheEnginesOwnErrorWithNothingLeftBehind)
{
    // source holds the input PDF; scripts holds the replay script, whose path PAGREX_RENDER_TEST
    // carries.
    TestFolder source, scripts;
    fixture::writeFilledDocument(source / "in.pdf", 1); // handed over, never read
    // The replay renderer stands in for the usual one while this variable is in scope.
    const ScopedEnvironment renderer("PAGREX_RENDERER", PAGREX_REPLAY_RENDERER);
    const ScopedEnvironment script("PAGREX_RENDER_TEST", (scripts / "script").string());
    // A lie the engine believed would wait for more; this keeps such a failure short.
    const ScopedEnvironment timeLimit("PAGREX_PAGE_TIME_LIMIT_MS", "5000");
    // 384 MiB above what the process holds now. An honest 150 x 200 page fits easily, but taking
    // the 512 MiB a lying header claims does not.
    const AddressSpaceLimit memory(std::size_t(384) << 20);
    for (const Lie &lie : lies()) {
        SCOPED_TRACE(lie.name);
        // Rewritten for each lie; the same script serves both calls below.
        replay::writeScript(scripts / "script", scriptOf(lie.sent));
        // A fresh output folder for each lie, so names() shows only what this lie left behind.
        TestFolder output;
        std::optional<pagrex::PDFProcessingResult> result;
        std::int64_t estimate = 0;
        try {
            // Asks for English words only in rows about words. Otherwise any words message is
            // unasked for.
            const pagrex::TextRecognition recognition{lie.readsWords ? std::vector<std::string>{"eng"}
                                                                     : std::vector<std::string>{}};
            // rebuild and estimateSize must end in the same error, or both succeed.
            EXPECT_EQ(thrownError([&] {
                          result = PDFRasterizer::rebuild(
                              source / "in.pdf", output / "out.pdf", lie.settings, {}, [] { return false; }, 1,
                              recognition);
                      }),
                      lie.expected);
            EXPECT_EQ(thrownError([&] {
                          estimate = PDFRasterizer::estimateSize(
                              source / "in.pdf", lie.settings, {}, [] { return false; }, 1, recognition);
                      }),
                      lie.expected);
        } catch (const std::bad_alloc &) {
            ADD_FAILURE() << "took hundreds of megabytes at the renderer's word";
        }
        if (lie.expected) {
            // A refused lie leaves no file behind, finished or partial.
            EXPECT_EQ(output.names(), std::vector<std::string>{});
        } else {
            ASSERT_TRUE(result);
            EXPECT_EQ(output.names(), std::vector<std::string>{"out.pdf"});
            // The picture must be stored exactly up to its end, without the padding the renderer
            // sent.
            EXPECT_TRUE(holds(readFile(output / "out.pdf"), storedStream(lie.stored)));
            // The estimate, replayed from the same script, must equal the bytes rebuild wrote.
            EXPECT_EQ(estimate, result->byteCount);
            // The words, whatever their text, are the layer's and nothing else.
            if (lie.readsWords) {
                // qpdf must find the file sound even when a word holds PDF syntax such as a string
                // end and an operator.
                EXPECT_EQ(pdftools::qpdfCheck(output / "out.pdf").exitCode, 0);
                // For a page without text, pdftotext prints only a form feed, so more output means
                // the words were carried into the file.
                EXPECT_NE(pdftools::run("pdftotext " + pdftools::shellQuoted(output / "out.pdf") + " -").output, "\f");
            }
        }
    }
}

TEST(LyingRenderer, PicturesPastTheDocumentsAllowanceStopTheRenderer)
{
    // Pages of the largest bitmap, each message within what its picture may hold, whose bytes
    // add up past what the engine takes for one document.
    TestFolder source, scripts;
    fixture::writeFilledDocument(source / "in.pdf", 1);
    const ScopedEnvironment renderer("PAGREX_RENDERER", PAGREX_REPLAY_RENDERER);
    const ScopedEnvironment script("PAGREX_RENDER_TEST", (scripts / "script").string());
    const double side = 2600; // units: 5417 pixels a side at compact, 29 megapixels
    // The dereference assumes this side is within what pageBitmapSize allows.
    const pagrex::BitmapSize bitmap = *pagrex::pageBitmapSize(side, side, QualityPreset(QualityPreset::compact).dpi());
    // The frame header claims the full bitmap over the small picture's data, so only the message's
    // byte count is large.
    const Bytes jpeg = withFrameSize(honestJPEG(), bitmap.width, bitmap.height);
    const std::uint64_t pictureBytes = 80'000'000;
    // Each page stays within its own picture's allowance, so only the document's total can stop
    // the renderer.
    ASSERT_LE(pictureBytes, pagrex::largestJPEGBytes(bitmap));
    // Integer division: acceptedPages pages of 80,000,000 bytes fit, and one more does not. For
    // example, an allowance of 1,000,000,000 gives 12 pages (960,000,000 bytes), and a 13th would
    // go past it.
    const int acceptedPages = int(pagrex::largestDocumentJPEGBytes / pictureBytes);
    std::vector<Message> sent = {opened(acceptedPages + 1)};
    // index runs up to acceptedPages inclusive, one page past what fits.
    for (int index = 0; index <= acceptedPages; ++index) {
        // JPEG plus padding make pictureBytes on every page.
        sent.push_back(page({.index = index,
                             .x1 = side,
                             .y1 = side,
                             .pixelWidth = bitmap.width,
                             .pixelHeight = bitmap.height,
                             .jpeg = jpeg,
                             .padding = pictureBytes - jpeg.size()}));
    }
    replay::writeScript(scripts / "script", scriptOf(sent));
    // The page refused is number acceptedPages + 1, counted from 1: the last page sent.
    EXPECT_EQ(thrownError([&] {
                  PDFRasterizer::estimateSize(source / "in.pdf", QualityPreset::compact, {}, [] { return false; });
              }),
              PDFProcessingError::makeRendererStopped(acceptedPages + 1));
}
