#pragma once

#include <mutex>

namespace pagrex {

// The stop flag of one run, shared by the interface thread (which sets it) and the run's
// worker (which reads it before each file and, through the engine, before each page).
// It never goes back: every run gets a fresh one.
class BatchCancellation
{
public:
    void cancel();
    bool isCancelled() const;

private:
    mutable std::mutex m_lock;
    bool m_isCancelled = false;
};

} // namespace pagrex
