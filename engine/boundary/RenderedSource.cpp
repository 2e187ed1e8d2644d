/*
 * Reads the pages that a renderer process draws from a source PDF, checking each message it sends
 * before using it. The constructor opens the source, reopens it for each extra page worker, opens
 * the language data and starts the renderer with those descriptors. open() then takes the page
 * count and picks the chosen pages, and after that nextPage() is called once for each chosen page.
 * For one page the renderer may send a leftOut message, then a words message, then a page message
 * or a failure, and all of them must be for the page at m_nextPage. Picture and word bytes are
 * counted across the whole document, against caps on the totals.
 */
#include "RenderedSource.h"

#include "FaxG4Stream.h"
#include "JPEGHeader.h"
#include "LanguageFiles.h"
#include "PageLimits.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace pagrex::PDFRasterizer {

namespace {

using namespace RendererProtocol;

// Reading a page's words takes a hundred times as long as drawing it, some seconds of a core
// (bench/README.md): a document read so is given the time of this many pages for each.
constexpr int pagesPerRecognisedPage = 10;

// The largest page side, in units, that PDF readers take: beyond it a page needs a /UserUnit.
constexpr double largestPageUnits = 14400;

bool isRightAngle(int degrees)
{
    // Only these four exact values pass, so -90 or 450 is refused.
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

// The pictures a colour mode gives: colour may store a page without colour as grey.
bool allowed(Picture picture, ColourMode mode)
{
    switch (mode) {
    case ColourMode::colour: return picture == Picture::colourJPEG || picture == Picture::greyJPEG;
    case ColourMode::grey: return picture == Picture::greyJPEG;
    case ColourMode::blackAndWhite: return picture == Picture::faxG4;
    }
    // A kind byte cast from the renderer's fields that matches no mode ends here and is refused.
    return false;
}

} // namespace

RenderedSource::RenderedSource(const std::filesystem::path &path, const OutputSettings &settings, int pageWorkers,
                               const TextRecognition &recognition)
    : m_file(RegularFile::open(path))
    , m_settings(settings)
    , m_pageWorkers(pageWorkers)
    , m_recognising(pageWorkers > 0 && recognition.isOn())
{
    // Thrown before any renderer is started.
    if (!m_file)
        throw PDFProcessingError(PDFProcessingError::unreadableInput);
    // Each page worker reads the source from a position of its own.
    std::vector<std::unique_ptr<RegularFile>> again;
    std::vector<int> descriptors = {m_file->descriptor()};
    // Counts from 1 because m_file gives the first descriptor. With pageWorkers 4 there are three
    // reopenings and four descriptors. With 0 or 1 the renderer gets only m_file's descriptor.
    for (int worker = 1; worker < std::min(pageWorkers, largestSourceCount); ++worker) {
        std::unique_ptr<RegularFile> file = m_file->reopened();
        if (!file)
            break; // out of descriptors: fewer workers
        descriptors.push_back(file->descriptor());
        // again keeps the extra files open until the renderer has been started with their
        // descriptors. They close when the constructor returns, while m_file stays open.
        again.push_back(std::move(file));
    }
    // Built before the renderer, so missing language data throws before any process exists. The
    // list is empty unless recognition is on.
    const LanguageFiles languages(m_recognising ? recognition.languages : std::vector<std::string>());
    m_renderer =
        std::make_unique<RendererProcess>(descriptors, pageWorkers > 0 ? Kind::render : Kind::inspect, settings);
    // A renderer that only inspects takes no languages. A rendering one still gets a count of zero
    // when recognition is off.
    if (pageWorkers > 0)
        languages.sendTo(*m_renderer);
}

void RenderedSource::open(const CancellationQuery *shouldCancel)
{
    m_pageCount = m_renderer->receivePageCount(shouldCancel);
    // Empty when a chosen page is past the count. Stopping the renderer first means it draws
    // nothing.
    std::optional<std::vector<int>> chosen = m_settings.pages.indicesIn(m_pageCount);
    if (!chosen) {
        m_renderer.reset();
        throw PDFProcessingError::makePagesOutsideDocument(m_pageCount);
    }
    m_chosenPages = std::move(*chosen);
    // With recognition on, each chosen page is given ten pages' time: five chosen pages get the
    // limit for fifty.
    if (m_pageWorkers > 0)
        m_renderer->limitDocumentTime(m_recognising ? chosenPageCount() * pagesPerRecognisedPage : chosenPageCount());
}

bool RenderedSource::isStill(const std::filesystem::path &path) const
{
    struct stat opened, named;
    // False when either stat fails, for example when the path has been removed.
    return ::fstat(m_file->descriptor(), &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

RenderedSource::Page RenderedSource::nextPage(const CancellationQuery &shouldCancel)
{
    // at() throws if called more times than there are chosen pages. Errors name the page
    // one-based: index 0 is page 1.
    const int pageNumber = m_chosenPages.at(m_nextPage) + 1;
    Header header = m_renderer->receiveHeader(pageNumber, &shouldCancel);
    unsigned leftOutParts = 0;
    // Each optional message comes at most once and in this order: a leftOut after a words message
    // reaches the kind check below and is refused.
    if (header.kind == Kind::leftOut) {
        leftOutParts = receiveLeftOutParts(header, shouldCancel);
        header = m_renderer->receiveHeader(pageNumber, &shouldCancel);
    }
    std::vector<unsigned char> words;
    if (header.kind == Kind::words) {
        words = receiveWords(header, shouldCancel);
        header = m_renderer->receiveHeader(pageNumber, &shouldCancel);
    }
    if (header.kind == Kind::failed)
        m_renderer->throwFailure(m_renderer->receiveReply(header, pageNumber, &shouldCancel), pageNumber);
    // Because length is at least pageFieldsSize, the subtraction below cannot wrap.
    if (header.kind != Kind::page || header.length < pageFieldsSize)
        m_renderer->refuse(pageNumber);
    std::optional<Page> page = pageFrom(m_renderer->receivePayload(pageFieldsSize, pageNumber, &shouldCancel));
    // No more bytes are taken than a picture of the size and kind this process expects can hold.
    const std::uint32_t pictureBytes = header.length - pageFieldsSize;
    // Built without reading an empty page. Its size is only used once the page is known to exist.
    const BitmapSize size{page ? page->pixelWidth : 0, page ? page->pixelHeight : 0};
    // The document check subtracts from the cap rather than adding to m_jpegBytesTaken, so the sum
    // never overflows. Fax pictures count against the same total.
    if (!page || pictureBytes > (page->bilevel ? largestFaxBytes(size) : largestJPEGBytes(size)) ||
        pictureBytes > largestDocumentJPEGBytes - m_jpegBytesTaken)
        m_renderer->refuse(pageNumber);
    m_jpegBytesTaken += pictureBytes;
    page->picture = m_renderer->receivePayload(pictureBytes, pageNumber, &shouldCancel);
    const std::optional<std::size_t> length = pictureLength(*page);
    if (!length)
        m_renderer->refuse(pageNumber);
    // Whatever follows the picture's end is not the picture's.
    page->picture.resize(*length);
    page->leftOutParts = leftOutParts;
    if (!words.empty())
        attachWords(*page, words);
    // Moves on only after the page passes, so a throw leaves m_nextPage on the failed page.
    ++m_nextPage;
    return std::move(*page);
}

unsigned RenderedSource::receiveLeftOutParts(const Header &header, const CancellationQuery &shouldCancel)
{
    const int pageNumber = m_chosenPages.at(m_nextPage) + 1;
    const RendererProcess::Message message = m_renderer->receiveReply(header, pageNumber, &shouldCancel);
    PayloadReader reader(message.payload);
    std::int32_t index = -1;
    std::uint32_t parts = 0;
    // The payload must be exactly the expected size, name the page awaited, and set at least one
    // bit and only known bits.
    if (message.payload.size() != leftOutPayloadSize || !reader.get(index) || !reader.get(parts) ||
        index != m_chosenPages.at(m_nextPage) || parts == 0 || (parts & ~allLeftOutParts) != 0)
        m_renderer->refuse(pageNumber);
    return parts;
}

std::vector<unsigned char> RenderedSource::receiveWords(const Header &header, const CancellationQuery &shouldCancel)
{
    const int pageNumber = m_chosenPages.at(m_nextPage) + 1;
    // Words are refused when recognition is off, and the per-page and document bounds are checked
    // before any byte is read.
    if (!m_recognising || header.length > RecognisedWords::largestPayloadBytes ||
        header.length > RecognisedWords::largestDocumentPayloadBytes - m_wordBytesTaken)
        m_renderer->refuse(pageNumber);
    m_wordBytesTaken += header.length;
    return m_renderer->receivePayload(header.length, pageNumber, &shouldCancel);
}

void RenderedSource::attachWords(Page &page, const std::vector<unsigned char> &payload)
{
    // A zero-based index, so refuse is given index + 1.
    const int index = m_chosenPages.at(m_nextPage);
    // The bitmap the renderer read the words on, worked out here from the page as it works it out.
    const auto bitmap = RecognisedWords::recognitionBitmap(page.width * page.userUnit, page.height * page.userUnit,
                                                           m_settings.renderDpi());
    std::optional<std::vector<RecognisedWords::Word>> words;
    if (bitmap)
        words = RecognisedWords::wordsFrom(payload, index, bitmap->size);
    // refuse throws, so bitmap and words are only read below when both exist.
    if (!words)
        m_renderer->refuse(index + 1);
    page.words = std::move(*words);
    page.wordsBitmap = bitmap->size;
}

std::optional<RenderedSource::Page> RenderedSource::pageFrom(const std::vector<unsigned char> &fields) const
{
    PayloadReader reader(fields);
    std::int32_t index = -1, rotation = 0, pixelWidth = 0, pixelHeight = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, userUnit = 0;
    std::uint8_t kind = 0;
    if (!reader.get(index) || !reader.get(x0) || !reader.get(y0) || !reader.get(x1) || !reader.get(y1) ||
        !reader.get(rotation) || !reader.get(userUnit) || !reader.get(kind) || !reader.get(pixelWidth) ||
        !reader.get(pixelHeight))
        return std::nullopt;
    // The kind is not checked here. allowed() below refuses any value that is not a picture kind.
    const auto picture = Picture(kind);
    const double width = x1 - x0;
    const double height = y1 - y0;
    const double widthInPoints = width * userUnit;
    const double heightInPoints = height * userUnit;
    // !(userUnit > 0) also refuses NaN, which a plain <= 0 would let through.
    if (index != m_chosenPages.at(m_nextPage) || !(userUnit > 0) || !canWritePageSize(width, height) ||
        !canWritePageSize(widthInPoints, heightInPoints) || !isRightAngle(rotation) ||
        !allowed(picture, m_settings.colourMode))
        return std::nullopt;
    // The size the renderer was to draw, worked out here from the size in points as it works it out.
    const std::optional<BitmapSize> expected = pageBitmapSize(widthInPoints, heightInPoints, m_settings.renderDpi());
    if (!expected || *expected != BitmapSize{pixelWidth, pixelHeight})
        return std::nullopt;
    const auto colours =
        picture == Picture::colourJPEG ? PDFStreamWriter::Colours::rgb : PDFStreamWriter::Colours::grey;
    const bool bilevel = picture == Picture::faxG4;
    // Written in points where PDF readers take the size so; a larger page keeps its unit.
    if (userUnit != 1 && std::max(widthInPoints, heightInPoints) > largestPageUnits)
        return Page{width, height, userUnit, rotation, colours, bilevel, pixelWidth, pixelHeight, {}, 0, {}, {}};
    return Page{widthInPoints, heightInPoints, 1, rotation, colours, bilevel, pixelWidth, pixelHeight, {}, 0, {}, {}};
}

std::optional<std::size_t> RenderedSource::pictureLength(const Page &page) const
{
    // CCITT codes give their own end, and codedLength checks that they fill the page's bitmap.
    if (page.bilevel)
        return FaxG4Stream::codedLength(page.picture, page.pixelWidth, page.pixelHeight);
    const std::optional<JPEGHeader::Frame> frame = JPEGHeader::readFrame(page.picture);
    // Grey JPEG has one component and colour has three. The frame's length is where the picture
    // ends.
    const int components = page.colours == PDFStreamWriter::Colours::grey ? 1 : 3;
    if (!frame || frame->size != JPEGHeader::ImageSize{page.pixelWidth, page.pixelHeight} ||
        frame->components != components)
        return std::nullopt;
    return frame->length;
}

} // namespace pagrex::PDFRasterizer
