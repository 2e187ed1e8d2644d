#pragma once

#include "BigStackThread.h"
#include "MuPDFDocument.h"
#include "PDFRasterizer.h"
#include "PageRasterizer.h"
#include "PageWords.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace pagrex::PDFRasterizer {

// Renders and encodes a document's pages on several BigStackThreads at once, each worker with
// a document of its own (MuPDF's documents serve one thread at a time; a display list shared
// between threads would still be recorded on one), and hands the pictures out strictly in page
// order. Memory stays bounded whatever the page count: workers start a page only while fewer
// than maximumPagesAhead pages wait to be taken, and the bitmaps being drawn at once hold at
// most bitmapBytesAtOnce between them, so that large pages are drawn fewer at a time (one
// alone when it needs the whole allowance). What is handed out does not depend on the number
// of workers: every page is drawn the same way by whichever worker takes it. The workers share
// the process's memory budget (ProcessMemory.h): a page whose worker was refused memory while
// others drew is drawn again alone, the others waiting, and fails only if it is refused memory
// alone; it never comes out without what MuPDF or a decoder left out for want of memory.
class PagePipeline
{
public:
    // Pages that may be drawn or wait to be taken, per worker.
    static constexpr int pagesAheadPerWorker = 2;
    // Room for five bitmaps of US Letter at 300 dpi (25 MB each) side by side, while a page of
    // the largest size the engine allows (maximumPixelsPerPage, 96 MB as RGB) leaves room only
    // for small ones beside it. Drawing takes more than the bitmap: MemoryBudget.h.
    static constexpr std::size_t bitmapBytesAtOnce = std::size_t(128) << 20;

    // A page's size and rotation as the source gives them, its picture, and the words read on
    // it when the pipeline reads words.
    struct Page
    {
        PageGeometry geometry;
        PageImage image;
        std::vector<RecognisedWords::Word> words;
    };

    // Nothing starts before the first take(). `document` serves the first worker, and must
    // outlive the pipeline; each further worker opens one of moreFiles, the same source opened
    // again. There are as many workers as files, at most one per page. The pages drawn are those
    // at `pages`' indices, in that order, drawn and encoded as the settings say. With a reader,
    // each worker also reads the words on its pages (pageWords), the reader outliving the pipeline.
    PagePipeline(MuPDFDocument &document, std::vector<std::unique_ptr<RegularFile>> moreFiles, std::vector<int> pages,
                 const OutputSettings &settings, WordReader *reader = nullptr);
    // Stops the workers, however far they are, and waits for them.
    ~PagePipeline();
    PagePipeline(const PagePipeline &) = delete;
    PagePipeline &operator=(const PagePipeline &) = delete;

    // The page at position index of the pages to draw, which must follow the one taken last (0
    // first). Waits until it is ready, asking shouldCancel every waitingPollInterval meanwhile. Throws what drawing the
    // page threw (cannotRenderPage or pageTooLarge with its number), cancelled when the query
    // says yes, or what the query throws; every worker is stopped then.
    Page take(int index, const CancellationQuery &shouldCancel);

private:
    using Outcome = std::variant<Page, std::exception_ptr>;

    void work(int worker) noexcept;
    // The page drawn, with every refusal of memory handled as the class says, or what drawing
    // it threw.
    Outcome outcome(MuPDFDocument &document, int index);
    // Reads the page's geometry, unless an earlier attempt has, and draws it.
    Page drawn(MuPDFDocument &document, int position, std::optional<PageGeometry> &geometry, bool alone);
    // The next page index for a worker, or -1 when there is none left for it.
    int nextIndex(std::unique_lock<std::mutex> &lock);
    void holdBitmapBytes(std::unique_lock<std::mutex> &lock, std::size_t bytes, bool alone);
    // Waits until every other worker waits outside MuPDF and no page can start, empties every
    // document's resource store, then returns true; false instead when the page at index is no
    // longer needed. endDrawingAlone() follows true.
    bool startDrawingAlone(int index);
    void endDrawingAlone();
    // Waits on m_changed until ready, counted among the parked workers meanwhile: outside
    // MuPDF, their documents untouched until they wake, with the mutex.
    template <typename Ready> void waitParked(std::unique_lock<std::mutex> &lock, Ready ready);
    void finish(int worker, int index, Outcome outcome);
    void stopAll();

    MuPDFDocument &m_sharedDocument;
    std::vector<std::unique_ptr<RegularFile>> m_moreFiles;
    // The page indices to draw; every other index in this class is a position in it.
    const std::vector<int> m_pages;
    const int m_pageCount; // of m_pages
    const OutputSettings m_settings;
    WordReader *const m_reader;
    const int m_workerCount;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_nextToStart = 0;
    int m_nextToTake = 0;
    int m_firstFailure; // the lowest page index that failed; m_pageCount while none has
    bool m_stopping = false;
    int m_liveWorkers = 0;
    std::size_t m_bitmapBytesHeld = 0;
    int m_aloneRequests = 0; // workers waiting to draw a page alone, or drawing one
    bool m_drawingAlone = false;
    int m_parkedWorkers = 0; // workers in waitParked()
    std::map<int, Outcome> m_finished;
    // Each worker's document while it has one, and the page it is drawing (-1 between pages).
    std::vector<MuPDFDocument *> m_documents;
    std::vector<int> m_drawing;
    std::vector<std::unique_ptr<BigStackThread>> m_threads;
};

} // namespace pagrex::PDFRasterizer
