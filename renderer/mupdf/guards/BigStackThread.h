#pragma once

#include "PageLimits.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <pthread.h>
#include <type_traits>

namespace pagrex {

// A thread with a stack of an explicit, large size, on which all of the engine's MuPDF work
// runs. Some of MuPDF's recursion has no bound: loading a page follows nested form XObjects
// with about 150 bytes of stack a level (measured), so a crafted chain of 100,000 forms needs
// 15 MB, past a thread's default (8 MB, or whatever `ulimit -s` says) and a GUI's main thread.
// Workers that render pages side by side are made the same way, one BigStackThread each.
class BigStackThread
{
public:
    // Address space, not memory: the kernel commits a stack page only when it is first
    // touched, so an ordinary page costs the few hundred kilobytes it really uses. 256 MiB
    // holds a chain of some 1.7 million forms, a file of 300 MB. The engine refuses pages
    // nested that deep before MuPDF walks them (ResourceNesting.h): this is the defence for
    // the recursion nobody has found yet.
    static constexpr std::size_t stackBytes = std::size_t(256) << 20;

    // Starts body on the new thread; body must not throw. Throws std::system_error when the
    // thread cannot be made (no address space or thread left).
    explicit BigStackThread(std::function<void()> body);
    // Waits for body to return.
    ~BigStackThread();
    BigStackThread(const BigStackThread &) = delete;
    BigStackThread &operator=(const BigStackThread &) = delete;

private:
    static void *run(void *thread) noexcept;

    std::function<void()> m_body;
    pthread_t m_thread;
};

// Runs work on a new BigStackThread and waits for it: returns what work returns or throws
// what it throws. While it waits, the calling thread calls whileWaiting (when given) every
// waitingPollInterval; whileWaiting must not throw and may stop the work early, for example
// through MuPDFDocument::stopDrawing().
template <typename Work>
std::invoke_result_t<Work &> onBigStack(Work work, const std::function<void()> &whileWaiting = {})
{
    std::packaged_task<std::invoke_result_t<Work &>()> task(std::move(work));
    auto result = task.get_future();
    {
        BigStackThread thread([&task] { task(); });
        if (whileWaiting) {
            while (result.wait_for(waitingPollInterval) != std::future_status::ready)
                whileWaiting();
        }
    }
    return result.get();
}

} // namespace pagrex
