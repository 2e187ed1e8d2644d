/*
 * Both accessors take the same mutex, so a flag set on the interface thread is seen by the
 * worker's next check.
 */
#include "BatchCancellation.h"

namespace pagrex {

void BatchCancellation::cancel()
{
    std::lock_guard guard(m_lock);
    m_isCancelled = true;
}

bool BatchCancellation::isCancelled() const
{
    std::lock_guard guard(m_lock);
    return m_isCancelled;
}

} // namespace pagrex
