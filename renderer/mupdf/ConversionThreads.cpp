/*
 * Keeps a pool of detached threads that take parts of a row conversion from one queue guarded by a
 * single mutex. convert queues every part but the first and runs part 0 itself. It then takes back
 * any of its parts still queued and waits until the Conversion's unfinished count reaches zero.
 * The Conversion lives on the caller's stack, so convert cannot return before every part has run.
 */
#include "ConversionThreads.h"

#include "MuPDFCalls.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pagrex::ConversionThreads {

namespace {

using Rows = void (*)(void *job, int part, int first, int end);

// One conversion's rows, shared out in parts; the caller waits until every part has run.
struct Conversion
{
    Rows rows;
    void *job;
    int height;
    int parts;
    int unfinished;
    std::condition_variable finished;
};

struct Part
{
    Conversion *conversion;
    int index;
};

class Threads
{
public:
    void start(int count)
    {
        for (int made = 0; made < count; ++made) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error &) {
                break;
            }
            // Only threads actually made count as idle; the first thread that cannot be made ends
            // the loop.
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_idle;
        }
    }

    void convert(Rows rows, void *job, int height)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // One part for the caller plus one for each idle thread not already claimed by queued
        // parts, clamped to at least 1 and at most FZ_ICC_MOST_PARTS and height. For example, 3
        // idle threads and 1 queued part give 3 parts.
        const int parts = std::clamp(1 + m_idle - int(m_waiting.size()), 1, std::min(int(FZ_ICC_MOST_PARTS), height));
        Conversion conversion{rows, job, height, parts, parts, {}};
        for (int index = 1; index < parts; ++index)
            m_waiting.push_back({&conversion, index});
        m_wake.notify_all();
        lock.unlock();
        run({&conversion, 0});
        lock.lock();
        // Parts no thread took yet are run here rather than waited for.
        for (auto part = m_waiting.begin(); part != m_waiting.end();) {
            if (part->conversion != &conversion) {
                ++part;
                continue;
            }
            const Part mine = *part;
            m_waiting.erase(part);
            lock.unlock();
            run(mine);
            lock.lock();
            // Restarts from the front because the erase and the unlocked run leave the iterator
            // invalid.
            part = m_waiting.begin();
        }
        conversion.finished.wait(lock, [&] { return conversion.unfinished == 0; });
    }

private:
    // Rows of a part: the height cut in equal shares.
    void run(const Part &part)
    {
        Conversion &conversion = *part.conversion;
        // Widened to long so height times share cannot overflow. For example, height 10 in 3 parts
        // gives rows 0–3, 3–6 and 6–10.
        const auto rowAt = [&](int share) { return int(long(conversion.height) * share / conversion.parts); };
        conversion.rows(conversion.job, part.index, rowAt(part.index), rowAt(part.index + 1));
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Decremented under the mutex so the waiter in convert cannot miss the last part's
        // notification.
        if (--conversion.unfinished == 0)
            conversion.finished.notify_all();
    }

    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_waiting.empty(); });
            const Part part = m_waiting.front();
            m_waiting.pop_front();
            --m_idle;
            lock.unlock();
            run(part);
            lock.lock();
            ++m_idle;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Part> m_waiting;
    int m_idle = 0;
};

// Never destroyed: its threads wait on it until the process ends.
Threads &threads()
{
    static Threads *const lent = new Threads;
    return *lent;
}

void convertInParts(Rows rows, void *job, int height)
{
    threads().convert(rows, job, height);
}

} // namespace

void lend(int count)
{
    if (count < 1)
        return;
    // One fewer than the most parts, since the caller always runs one part itself.
    threads().start(std::min(count, int(FZ_ICC_MOST_PARTS) - 1));
    fz_icc_rows_in_parts = convertInParts;
}

} // namespace pagrex::ConversionThreads
