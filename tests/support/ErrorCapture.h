#pragma once

#include "PDFProcessingError.h"

#include <optional>
#include <ostream>

namespace pagrex {

// Lets failed expectations show which error arrived.
inline void PrintTo(const PDFProcessingError &error, std::ostream *out)
{
    *out << "PDFProcessingError(case " << int(error.errorCase()) << ", page " << error.page() << ", pixels "
         << error.pixels() << ")";
}

} // namespace pagrex

// The engine error that operation throws, or nothing when it returns normally.
// Other exceptions pass through and fail the test.
template <typename Operation> std::optional<pagrex::PDFProcessingError> thrownError(Operation &&operation)
{
    try {
        operation();
    } catch (const pagrex::PDFProcessingError &error) {
        return error;
    }
    return std::nullopt;
}
