// MuPDF refused memory at each point of drawing a page whose knockout groups the engine
// filters: the page fails cleanly, nothing of MuPDF's is left behind and the document stays usable.
#include "ContextAllocator.h"
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "MuPDFDocument.h"
#include "PageRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <limits>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;

namespace {

// What a RefusingAllocator saw. It outlives the document, which owns the allocator.
struct AllocationLog
{
    // Requests (allocations and reallocations) numbered from 1 since the last arm().
    long long requests = 0;
    long long refuseFirst = 0; // 0: refuse nothing
    long long refuseLast = 0;
    bool refusedAny = false;
    long long liveBlocks = 0;

    void arm(long long first, long long last)
    {
        requests = 0;
        refuseFirst = first;
        refuseLast = last;
        refusedAny = false;
    }
    bool refusesNext()
    {
        ++requests;
        const bool refuse = refuseFirst > 0 && requests >= refuseFirst && requests <= refuseLast;
        refusedAny = refusedAny || refuse;
        return refuse;
    }
};

// Takes memory from the C library like the engine's own allocator, but refuses the requests
// the log is armed for, and counts the blocks MuPDF holds.
class RefusingAllocator : public pagrex::ContextAllocator
{
public:
    explicit RefusingAllocator(AllocationLog &log)
        : m_log(log)
    {}

protected:
    void *allocate(std::size_t size) noexcept override
    {
        if (m_log.refusesNext())
            return nullptr;
        void *block = ContextAllocator::allocate(size);
        m_log.liveBlocks += block != nullptr;
        return block;
    }
    void *reallocate(void *block, std::size_t size) noexcept override
    {
        if (m_log.refusesNext())
            return nullptr;
        void *moved = ContextAllocator::reallocate(block, size);
        m_log.liveBlocks += moved != nullptr && block == nullptr;
        return moved;
    }
    void release(void *block) noexcept override
    {
        m_log.liveBlocks -= block != nullptr;
        ContextAllocator::release(block);
    }

private:
    AllocationLog &m_log;
};

// A small page with an opaque knockout group, which the engine draws through its filter,
// and a half-transparent one, which the filter passes on unchanged.
void writeKnockoutPage(const std::filesystem::path &path)
{
    fixture::PdfBuilder builder;
    const auto group = [&builder](const char *opacity) {
        return builder.addStream(
            "/Type /XObject /Subtype /Form /BBox [0 0 72 72] /Resources << /ExtGState << /A << /ca " +
                std::string(opacity) + " >> >> >> /Group << /S /Transparency /K true >>",
            "/A gs 1 0 0 rg 0 0 72 72 re f 0 0 1 rg 36 0 36 72 re f");
    };
    fixture::Page page;
    page.mediaBox = "[0 0 72 72]";
    page.resources =
        "/XObject << /Opaque " + std::to_string(group("1")) + " 0 R /Seen " + std::to_string(group("0.5")) + " 0 R >>";
    page.content = "/Opaque Do q 0.5 0 0 0.5 18 18 cm /Seen Do Q";
    builder.addPage(page);
    builder.write(path);
}

} // namespace

TEST(AllocationFailure, KnockoutPageFailsCleanlyWhereverMemoryRunsOut)
{
    TestFolder folder;
    const auto pdf = folder / "knockout.pdf";
    writeKnockoutPage(pdf);
    const auto draw = [](pagrex::MuPDFDocument &document, const pagrex::PageGeometry &geometry) {
        return thrownError(
            [&] { pagrex::PDFRasterizer::rasterizedImage(document, 0, geometry, QualityPreset::compact, 1); });
    };

    struct Mode
    {
        const char *name;
        bool onlyTheNth; // otherwise every request from the Nth on
    };
    for (const Mode mode : {Mode{"only the Nth request", true}, Mode{"every request from the Nth on", false}}) {
        SCOPED_TRACE(mode.name);
        bool drawn = false;
        long long n = 1;
        for (; !drawn; ++n) {
            AllocationLog log;
            {
                auto document = pagrex::MuPDFDocument::open(pdf, std::make_unique<RefusingAllocator>(log));
                ASSERT_TRUE(document);
                const std::optional<pagrex::PageGeometry> geometry = document->pageGeometry(0);
                ASSERT_TRUE(geometry);
                log.arm(n, mode.onlyTheNth ? n : std::numeric_limits<long long>::max());
                const std::optional<PDFProcessingError> error = draw(*document, *geometry);
                // Past the page's last request nothing is refused and the page is drawn.
                drawn = !log.refusedAny;
                if (drawn) {
                    EXPECT_EQ(error, std::nullopt);
                } else {
                    ASSERT_EQ(error, PDFProcessingError::makeCannotRenderPage(1)) << "refused from request " << n;
                    log.arm(0, 0);
                    ASSERT_EQ(draw(*document, *geometry), std::nullopt)
                        << "the document is unusable after refusing request " << n;
                }
            }
            ASSERT_EQ(log.liveBlocks, 0) << "MuPDF blocks left after refusing request " << n;
        }
        // Drawing the page takes hundreds of requests; fewer would mean that the log missed them.
        EXPECT_GT(n, 100);
    }
}
