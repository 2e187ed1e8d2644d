#include "PagePipeline.h"

#include "Cancellation.h"
#include "PageLimits.h"
#include "ProcessMemory.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace pagrex::PDFRasterizer {

namespace {

// Bytes of the RGB bitmap a page of this size is drawn into.
std::size_t bitmapBytes(const PixelSize &size)
{
    return std::size_t(size.width) * std::size_t(size.height) * 3;
}

} // namespace

template <typename Ready> void PagePipeline::waitParked(std::unique_lock<std::mutex> &lock, Ready ready)
{
    ++m_parkedWorkers;
    m_changed.notify_all();
    m_changed.wait(lock, ready);
    --m_parkedWorkers;
}

PagePipeline::PagePipeline(MuPDFDocument &document, std::vector<std::unique_ptr<RegularFile>> moreFiles,
                           std::vector<int> pages, const OutputSettings &settings, WordReader *reader)
    : m_sharedDocument(document)
    , m_moreFiles(std::move(moreFiles))
    , m_pages(std::move(pages))
    , m_pageCount(int(m_pages.size()))
    , m_settings(settings)
    , m_reader(reader)
    , m_workerCount(std::max(1, std::min(int(m_moreFiles.size()) + 1, m_pageCount)))
    , m_firstFailure(m_pageCount)
{}

PagePipeline::~PagePipeline()
{
    stopAll();
    m_threads.clear();
}

PagePipeline::Page PagePipeline::take(int index, const CancellationQuery &shouldCancel)
{
    if (m_threads.empty()) {
        m_documents.assign(std::size_t(m_workerCount), nullptr);
        m_drawing.assign(std::size_t(m_workerCount), -1);
        m_liveWorkers = m_workerCount;
        for (int worker = 0; worker < m_workerCount; ++worker) {
            try {
                m_threads.push_back(std::make_unique<BigStackThread>([this, worker] { work(worker); }));
            } catch (const std::system_error &) {
                // Out of threads or address space: carry on with the workers there are.
                if (worker == 0)
                    throw;
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_liveWorkers -= m_workerCount - worker;
                break;
            }
        }
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    auto nextQuery = std::chrono::steady_clock::now() + waitingPollInterval;
    for (;;) {
        const auto found = m_finished.find(index);
        if (found != m_finished.end()) {
            Outcome outcome = std::move(found->second);
            m_finished.erase(found);
            m_nextToTake = index + 1;
            m_changed.notify_all();
            lock.unlock();
            if (const std::exception_ptr *failure = std::get_if<std::exception_ptr>(&outcome))
                std::rethrow_exception(*failure);
            return std::move(std::get<Page>(outcome));
        }
        // Only when no worker could open the document, or all were made to stop.
        if (m_liveWorkers == 0)
            throw PDFProcessingError::makeCannotRenderPage(m_pages.at(std::size_t(index)) + 1);
        if (m_changed.wait_until(lock, nextQuery) == std::cv_status::timeout) {
            lock.unlock();
            stopIfCancelled(shouldCancel, [this] { stopAll(); });
            lock.lock();
            nextQuery = std::chrono::steady_clock::now() + waitingPollInterval;
        }
    }
}

void PagePipeline::work(int worker) noexcept
{
    std::unique_ptr<MuPDFDocument> own;
    MuPDFDocument *document = &m_sharedDocument;
    if (worker > 0) {
        const std::uint64_t refusals = ProcessMemory::refusalsOnThisThread();
        try {
            own = MuPDFDocument::open(std::move(m_moreFiles[std::size_t(worker - 1)]));
        } catch (...) {
            // No memory for another document: the other workers draw the pages.
        }
        // Nor when memory ran short while it was read: it may have been read in part.
        if (ProcessMemory::refusalsOnThisThread() != refusals)
            own.reset();
        document = own.get();
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (document && !m_stopping) {
            m_documents[std::size_t(worker)] = document;
        } else {
            --m_liveWorkers;
            m_changed.notify_all();
            return;
        }
    }
    for (;;) {
        int index = -1;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            index = nextIndex(lock);
            if (index < 0) {
                m_documents[std::size_t(worker)] = nullptr;
                --m_liveWorkers;
                m_changed.notify_all();
                break;
            }
            m_drawing[std::size_t(worker)] = index;
        }
        finish(worker, index, outcome(*document, index));
    }
    // Closed here, on this worker's big stack, once no other thread can reach it.
    own.reset();
}

PagePipeline::Outcome PagePipeline::outcome(MuPDFDocument &document, int index)
{
    std::optional<PageGeometry> geometry;
    const auto attempt = [&](bool alone) -> std::pair<Outcome, bool> {
        const std::uint64_t refusalsBefore = ProcessMemory::refusalsOnThisThread();
        Outcome outcome;
        try {
            outcome = drawn(document, index, geometry, alone);
        } catch (...) {
            outcome = std::current_exception();
        }
        const bool refused = ProcessMemory::refusalsOnThisThread() != refusalsBefore;
        // What was decoded meanwhile may lack what the decoder was refused.
        if (refused)
            document.forgetDecodedResources();
        return {std::move(outcome), refused};
    };
    // One worker draws every page alone.
    auto [outcome, refused] = attempt(m_workerCount == 1);
    if (refused && m_workerCount > 1) {
        if (!startDrawingAlone(index))
            return outcome;
        std::tie(outcome, refused) = attempt(true);
        endDrawingAlone();
    }
    if (!refused)
        return outcome;
    // Refused alone: the page may lack what MuPDF or a decoder left out.
    return std::make_exception_ptr(PDFProcessingError::makeCannotRenderPage(m_pages[std::size_t(index)] + 1));
}

PagePipeline::Page PagePipeline::drawn(MuPDFDocument &document, int position, std::optional<PageGeometry> &geometry,
                                       bool alone)
{
    const int index = m_pages[std::size_t(position)];
    const int pageNumber = index + 1;
    // Read before drawing, which rewrites the page's boxes and rotation in memory.
    if (!geometry) {
        const std::uint64_t refusals = ProcessMemory::refusalsOnThisThread();
        geometry = document.pageGeometry(index);
        // MuPDF reads an object it was refused memory for as missing: read it again next time.
        if (ProcessMemory::refusalsOnThisThread() != refusals)
            geometry.reset();
    }
    if (!geometry || !(geometry->mediaBox.width() > 0) || !(geometry->mediaBox.height() > 0) ||
        !canWritePageSize(geometry->mediaBox.width(), geometry->mediaBox.height()) ||
        !canWritePageSize(geometry->widthInPoints(), geometry->heightInPoints()))
        throw PDFProcessingError::makeCannotRenderPage(pageNumber);
    std::size_t bytes =
        bitmapBytes(pagePixelSize(geometry->widthInPoints(), geometry->heightInPoints(), m_settings, pageNumber));
    // The words are read once the picture is encoded and its bitmap gone.
    if (m_reader)
        bytes = std::max(bytes, recognitionBitmapBytes(*geometry, m_settings.renderDpi()));
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        holdBitmapBytes(lock, bytes, alone);
    }
    // Given back however drawing ends.
    struct Held
    {
        PagePipeline &pipeline;
        std::size_t bytes;
        ~Held()
        {
            const std::lock_guard<std::mutex> lock(pipeline.m_mutex);
            pipeline.m_bitmapBytesHeld -= bytes;
            pipeline.m_changed.notify_all();
        }
    } held{*this, bytes};
    // A picture drawn at the resolution words are read at is read itself, not drawn again.
    std::vector<unsigned char> pictureGrey;
    const auto keepGrey = [&](const PagePixels &pixels) {
        pictureGrey = pictureToRead(pixels, *geometry, m_settings.renderDpi());
    };
    Page page{*geometry,
              rasterizedImage(document, index, *geometry, m_settings, pageNumber,
                              m_reader ? keepGrey : std::function<void(const PagePixels &)>()),
              {}};
    if (m_reader)
        page.words = pageWords(document, index, *geometry, m_settings.renderDpi(), *m_reader, pageNumber,
                               std::move(pictureGrey));
    return page;
}

int PagePipeline::nextIndex(std::unique_lock<std::mutex> &lock)
{
    const int pagesAhead = pagesAheadPerWorker * m_workerCount;
    // Pages after a failed one are not needed: the run ends there. None starts while a page
    // waits to be drawn alone.
    waitParked(lock, [&] {
        return m_stopping || m_nextToStart >= m_firstFailure ||
               (m_aloneRequests == 0 && m_nextToStart < m_nextToTake + pagesAhead);
    });
    if (m_stopping || m_nextToStart >= m_firstFailure)
        return -1;
    return m_nextToStart++;
}

void PagePipeline::holdBitmapBytes(std::unique_lock<std::mutex> &lock, std::size_t bytes, bool alone)
{
    // A page larger than the allowance is drawn alone rather than never. None starts while a
    // page waits to be drawn alone; that page's worker has waited for the others already.
    if (!alone) {
        waitParked(lock, [&] {
            return m_stopping ||
                   (m_aloneRequests == 0 && (m_bitmapBytesHeld == 0 || m_bitmapBytesHeld + bytes <= bitmapBytesAtOnce));
        });
    }
    if (m_stopping)
        throw PDFProcessingError(PDFProcessingError::cancelled);
    m_bitmapBytesHeld += bytes;
}

bool PagePipeline::startDrawingAlone(int index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_aloneRequests;
    const auto everyWorkerParked = [this] {
        return m_parkedWorkers ==
               int(m_documents.size()) - int(std::count(m_documents.begin(), m_documents.end(), nullptr));
    };
    waitParked(lock, [&] { return m_stopping || index > m_firstFailure || (!m_drawingAlone && everyWorkerParked()); });
    if (m_stopping || index > m_firstFailure) {
        --m_aloneRequests;
        m_changed.notify_all();
        return false;
    }
    // What the other documents keep for later pages would take from this one's memory. Their
    // workers wait outside MuPDF until this page is drawn.
    for (MuPDFDocument *document : m_documents) {
        if (document)
            document->forgetDecodedResources();
    }
    m_drawingAlone = true;
    return true;
}

void PagePipeline::endDrawingAlone()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_drawingAlone = false;
    --m_aloneRequests;
    m_changed.notify_all();
}

void PagePipeline::finish(int worker, int index, Outcome outcome)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_drawing[std::size_t(worker)] = -1;
    if (std::holds_alternative<std::exception_ptr>(outcome) && index < m_firstFailure) {
        // The run fails at this page unless an earlier one fails too: pages after it are not
        // needed. Those being drawn stop; a stopped document fails every later page as well.
        m_firstFailure = index;
        for (std::size_t other = 0; other < m_drawing.size(); ++other) {
            if (m_drawing[other] > index && m_documents[other])
                m_documents[other]->stopDrawing();
        }
    }
    m_finished.emplace(index, std::move(outcome));
    m_changed.notify_all();
}

void PagePipeline::stopAll()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    for (MuPDFDocument *document : m_documents) {
        if (document)
            document->stopDrawing();
    }
    m_changed.notify_all();
}

} // namespace pagrex::PDFRasterizer
