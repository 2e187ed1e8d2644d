// The thread all MuPDF work runs on: a stack far beyond a default thread's, results and
// errors carried back, and the waiting thread free to stop the work.
#include "BigStackThread.h"
#include "PDFProcessingError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Recursion that holds 64 KiB of stack a level: each frame is read again after the call.
int depthReached(int levels)
{
    volatile char frame[64 * 1024];
    frame[0] = char(levels);
    frame[sizeof frame - 1] = char(levels);
    if (levels == 0)
        return 0;
    const int below = depthReached(levels - 1);
    return frame[0] == frame[sizeof frame - 1] ? below + 1 : -1;
}

} // namespace

TEST(BigStackThread, HoldsRecursionFarPastADefaultStack)
{
    // 1,024 levels of 64 KiB: 64 MiB, eight times a default thread's stack.
    EXPECT_EQ(pagrex::onBigStack([] { return depthReached(1024); }), 1024);
}

TEST(BigStackThread, CarriesErrorsBack)
{
    EXPECT_THROW(pagrex::onBigStack([]() -> int { throw pagrex::PDFProcessingError::makeCannotRenderPage(3); }),
                 pagrex::PDFProcessingError);
}

TEST(BigStackThread, TheWaitingThreadIsAskedWhileTheWorkRuns)
{
    // The work ends only when the waiting thread, asked while it waits, tells it to.
    std::atomic<bool> stop{false};
    std::thread::id askedOn;
    const int result = pagrex::onBigStack(
        [&stop] {
            while (!stop)
                std::this_thread::yield();
            return 7;
        },
        [&] {
            askedOn = std::this_thread::get_id();
            stop = true;
        });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(askedOn, std::this_thread::get_id());
}
