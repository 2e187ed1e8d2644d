#pragma once

#include "PDFProcessingError.h"
#include "PDFRasterizer.h"

namespace pagrex {

// Asks whether the run is cancelled. Whatever ends the wait, a cancellation or the question
// failing, calls stop() first, so that no work in flight outlives the answer. Throws
// PDFProcessingError::cancelled on a yes, or what shouldCancel throws.
template <typename Stop> void stopIfCancelled(const CancellationQuery &shouldCancel, Stop &&stop)
{
    bool cancel = false;
    try {
        cancel = shouldCancel();
    } catch (...) {
        stop();
        throw;
    }
    if (cancel) {
        stop();
        throw PDFProcessingError(PDFProcessingError::cancelled);
    }
}

} // namespace pagrex
