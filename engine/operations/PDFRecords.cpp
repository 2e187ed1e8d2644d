/*
 * Gives progress as a fraction from 0 to 1, and 0 when the total is zero or negative.
 */
#include "PDFRecords.h"

#include <algorithm>

namespace pagrex {

double PDFProcessingProgress::fractionCompleted() const
{
    if (totalPages <= 0)
        return 0.0;
    return std::clamp(double(completedPages) / double(totalPages), 0.0, 1.0);
}

} // namespace pagrex
