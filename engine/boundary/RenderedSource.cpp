#include "RenderedSource.h"

#include "JPEGHeader.h"
#include "PageLimits.h"

#include <cmath>

namespace pagrex::PDFRasterizer {

namespace {

using namespace RendererProtocol;

bool isRightAngle(int degrees)
{
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

} // namespace

RenderedSource::RenderedSource(const std::filesystem::path &path, QualityPreset quality, int pageWorkers)
    : m_file(RegularFile::open(path))
{
    if (!m_file)
        throw PDFProcessingError(PDFProcessingError::unreadableInput);
    // Each page worker reads the source from a position of its own.
    std::vector<std::unique_ptr<RegularFile>> again;
    std::vector<int> descriptors = {m_file->descriptor()};
    for (int worker = 1; worker < std::min(pageWorkers, largestSourceCount); ++worker) {
        std::unique_ptr<RegularFile> file = m_file->reopened();
        if (!file)
            break; // out of descriptors: fewer workers
        descriptors.push_back(file->descriptor());
        again.push_back(std::move(file));
    }
    m_renderer =
        std::make_unique<RendererProcess>(descriptors, pageWorkers > 0 ? Kind::render : Kind::inspect, quality);

    m_pageCount = m_renderer->receivePageCount();
}

RenderedSource::Page RenderedSource::nextPage(const CancellationQuery &shouldCancel)
{
    const int pageNumber = m_nextPage + 1;
    const RendererProcess::Message message = m_renderer->receive(pageNumber, &shouldCancel);
    if (message.kind == Kind::failed)
        m_renderer->throwFailure(message, pageNumber);
    PayloadReader reader(message.payload);
    std::int32_t index = -1, rotation = 0, pixelWidth = 0, pixelHeight = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint8_t grey = 0;
    if (message.kind != Kind::page || !reader.get(index) || !reader.get(x0) || !reader.get(y0) || !reader.get(x1) ||
        !reader.get(y1) || !reader.get(rotation) || !reader.get(grey) || !reader.get(pixelWidth) ||
        !reader.get(pixelHeight) || index != m_nextPage)
        m_renderer->refuse(pageNumber);
    Page page{
        x1 - x0,    y1 - y0,     rotation,     grey ? PDFStreamWriter::Colours::grey : PDFStreamWriter::Colours::rgb,
        pixelWidth, pixelHeight, reader.rest()};
    const std::optional<JPEGHeader::ImageSize> decoded = JPEGHeader::decodedSize(page.jpeg);
    if (!(page.width > 0) || !(page.height > 0) || !canWritePageSize(page.width, page.height) ||
        !isRightAngle(rotation) || grey > 1 || !decoded || decoded->width != pixelWidth ||
        decoded->height != pixelHeight)
        m_renderer->refuse(pageNumber);
    ++m_nextPage;
    return page;
}

} // namespace pagrex::PDFRasterizer
