#include "RenderServer.h"

#include "BigStackThread.h"
#include "ConversionThreads.h"
#include "DescriptorPassing.h"
#include "LanguageData.h"
#include "MemoryBudget.h"
#include "OpenedSource.h"
#include "PDFProcessingError.h"
#include "PagePipeline.h"
#include "ProcessAllocator.h"
#include "RecognisedWords.h"
#include "RendererProtocol.h"
#include "Sandbox.h"
#include "TestSwitch.h"
#include "WordReader.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pagrex::RenderServer {

namespace {

using namespace RendererProtocol;
using PDFRasterizer::OpenedSource;
using PDFRasterizer::PageImage;
using PDFRasterizer::PagePipeline;

bool readAll(int descriptor, void *data, std::size_t size)
{
    auto *bytes = static_cast<unsigned char *>(data);
    while (size > 0) {
        const ssize_t count = ::read(descriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= std::size_t(count);
    }
    return true;
}

void writeAll(const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    while (size > 0) {
        const ssize_t count = ::write(socketDescriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        // The engine is gone: nobody wants the rest.
        if (count <= 0)
            std::_Exit(EXIT_FAILURE);
        bytes += count;
        size -= std::size_t(count);
    }
}

void send(Kind kind, const PayloadWriter &payload)
{
    const Header header{kind, std::uint32_t(payload.bytes().size())};
    writeAll(&header, sizeof header);
    writeAll(payload.bytes().data(), payload.bytes().size());
}

void sendFailure(std::int32_t code, std::int32_t page, std::int64_t pixels)
{
    send(Kind::failed, PayloadWriter().put(code).put(page).put(pixels));
}

// Room for the process's memory budget, which every allocation counts against; each page
// worker's big stack and the arena glibc gives its thread; and the program with its thread
// that opens the document. What the budget cannot see (stacks, the program's own mappings)
// meets this hard limit instead.
std::size_t addressSpaceFor(int workers)
{
    const std::size_t perWorker = BigStackThread::stackBytes + (std::size_t(128) << 20);
    return MemoryBudget::processBytes + (std::size_t(1) << 30) + BigStackThread::stackBytes +
           std::size_t(workers) * perWorker;
}

std::vector<std::unique_ptr<RegularFile>> adoptedSources(int count)
{
    std::vector<std::unique_ptr<RegularFile>> files;
    for (int index = 0; index < count; ++index)
        files.push_back(RegularFile::adopt(firstSourceDescriptor + index));
    return files;
}

// The next source of an inspectEach run, or -1 once the engine has no more.
int receivedSource()
{
    Header header{};
    const int descriptor = DescriptorPassing::receive(socketDescriptor, &header, sizeof header);
    if (descriptor >= 0 && (header.kind != Kind::inspectEach || header.length != 0)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Reports the page count of each source the engine sends, one after another.
void inspectEach(const TestSwitch::Settings &test)
{
    int sourceNumber = 0;
    for (int descriptor = receivedSource(); descriptor >= 0; descriptor = receivedSource()) {
        if (++sourceNumber == test.crashSource)
            __builtin_trap();
        std::vector<std::unique_ptr<RegularFile>> files;
        files.push_back(RegularFile::adopt(descriptor));
        try {
            const OpenedSource source(std::move(files));
            send(Kind::opened, PayloadWriter().put(std::int32_t(source.pageCount())));
        } catch (const PDFProcessingError &error) {
            sendFailure(error.errorCase(), 0, 0);
        } catch (const std::bad_alloc &) {
            sendFailure(outOfMemory, 0, 0);
        } catch (const std::exception &) {
            sendFailure(PDFProcessingError::unreadableInput, 0, 0);
        }
    }
}

// What the engine asks for: the request's kind and its fields.
struct Request
{
    Kind kind;
    OutputSettings settings;
    std::int32_t sourceCount = 0;
};

// The request, or nothing when it does not parse or asks for what no engine asks.
std::optional<Request> receivedRequest()
{
    Header header{};
    std::int32_t fields[requestFieldsSize / sizeof(std::int32_t)] = {};
    if (!readAll(socketDescriptor, &header, sizeof header) ||
        (header.kind != Kind::inspect && header.kind != Kind::render && header.kind != Kind::inspectEach) ||
        header.length < sizeof fields || !readAll(socketDescriptor, fields, sizeof fields))
        return std::nullopt;
    const auto [dpi, jpegQuality, colourMode, sourceCount, rangeCount] = fields;
    if (colourMode < 0 || colourMode > int(ColourMode::blackAndWhite) || rangeCount < 0 ||
        std::uint32_t(rangeCount) > largestRangeCount ||
        header.length != sizeof fields + std::uint32_t(rangeCount) * 2 * sizeof(std::int32_t))
        return std::nullopt;
    std::vector<PageSelection::Range> ranges(static_cast<std::size_t>(rangeCount));
    for (PageSelection::Range &range : ranges) {
        if (!readAll(socketDescriptor, &range.first, sizeof range.first) ||
            !readAll(socketDescriptor, &range.last, sizeof range.last))
            return std::nullopt;
    }
    std::optional<PageSelection> pages = PageSelection::fromRanges(std::move(ranges));
    if (!pages || sourceCount < (header.kind == Kind::inspectEach ? 0 : 1) || sourceCount > largestSourceCount)
        return std::nullopt;
    Request request{header.kind, OutputSettings{dpi, jpegQuality, ColourMode(colourMode), std::move(*pages)},
                    sourceCount};
    if (!request.settings.isValid())
        return std::nullopt;
    return request;
}

Picture pictureOf(const PageImage &image)
{
    if (image.jpeg.empty())
        return Picture::faxG4;
    return image.colours == JPEGEncoder::Colours::grey ? Picture::greyJPEG : Picture::colourJPEG;
}

void serve(const Request &request, WordReader *reader, const TestSwitch::Settings &test, int &pageNumber)
{
    if (request.kind == Kind::inspectEach) {
        inspectEach(test);
        return;
    }
    OpenedSource source(adoptedSources(request.sourceCount));
    send(Kind::opened, PayloadWriter().put(std::int32_t(source.pageCount())));
    // Pages outside the source: the engine refuses the run, and nothing is drawn.
    const std::optional<std::vector<int>> chosen = request.settings.pages.indicesIn(source.pageCount());
    if (request.kind == Kind::inspect || !chosen)
        return;
    PagePipeline pages(source.document(), source.moreFiles(), *chosen, request.settings, reader);
    // The engine stops a run by ending this process.
    const CancellationQuery never = [] { return false; };
    for (std::size_t position = 0; position < chosen->size(); ++position) {
        const int index = (*chosen)[position];
        pageNumber = index + 1;
        if (pageNumber == test.crashPage)
            __builtin_trap();
        if (test.pageDelay.count() > 0)
            std::this_thread::sleep_for(test.pageDelay);
        const PagePipeline::Page page = pages.take(int(position), never);
        if (page.image.leftOutParts != 0)
            send(Kind::leftOut, PayloadWriter().put(std::int32_t(index)).put(std::uint32_t(page.image.leftOutParts)));
        if (!page.words.empty())
            send(Kind::words, PayloadWriter().putBytes(RecognisedWords::payload(index, page.words)));
        const PageBox &box = page.geometry.mediaBox;
        PayloadWriter payload;
        payload.put(std::int32_t(index))
            .put(box.x0)
            .put(box.y0)
            .put(box.x1)
            .put(box.y1)
            .put(std::int32_t(page.geometry.rotation))
            .put(page.geometry.userUnit)
            .put(pictureOf(page.image))
            .put(std::int32_t(page.image.size.width))
            .put(std::int32_t(page.image.size.height))
            .putBytes(page.image.jpeg.empty() ? page.image.faxCodes : page.image.jpeg);
        send(Kind::page, payload);
    }
}

} // namespace

int run()
{
    ProcessAllocator::limitTo(MemoryBudget::processBytes);
    Sandbox::isolateStandardDescriptors();
    const std::optional<Request> request = receivedRequest();
    if (!request)
        return EXIT_FAILURE;
    const int sourceCount = request->sourceCount;
    // Whatever else the engine's process had open stays out of reach.
    ::close_range(unsigned(firstSourceDescriptor + sourceCount), ~0U, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!Sandbox::dropCapabilities())
        return EXIT_FAILURE;
    Sandbox::limitResources(addressSpaceFor(std::max<int>(1, sourceCount)));
    // The languages' data is read here, before the sandbox: words are then read from memory.
    std::vector<std::string> languages;
    if (request->kind == Kind::render && !LanguageData::receive(socketDescriptor, languages))
        return EXIT_FAILURE;
    const std::unique_ptr<WordReader> reader = languages.empty() ? nullptr : std::make_unique<WordReader>(languages);
    const TestSwitch::Settings test = TestSwitch::read();
    TestSwitch::probeBeforeSandbox(test);
    if (!Sandbox::enter(test.landlockOnly   ? Sandbox::FileOpening::leftToLandlock
                        : test.openingKills ? Sandbox::FileOpening::fatal
                                            : Sandbox::FileOpening::refused))
        return EXIT_FAILURE;
    TestSwitch::probeInSandbox(test);
    // The cores the engine gave page workers: a document with fewer pages still converts on them.
    ConversionThreads::lend(sourceCount - 1);

    int pageNumber = 0;
    try {
        serve(*request, reader.get(), test, pageNumber);
    } catch (const PDFProcessingError &error) {
        sendFailure(error.errorCase(), error.page(), error.pixels());
    } catch (const std::bad_alloc &) {
        sendFailure(outOfMemory, pageNumber, 0);
    } catch (const std::exception &) {
        // Out of threads, say: this page cannot be drawn here.
        sendFailure(pageNumber > 0 ? PDFProcessingError::cannotRenderPage : PDFProcessingError::unreadableInput,
                    pageNumber, 0);
    }
    return EXIT_SUCCESS;
}

} // namespace pagrex::RenderServer
