/*
 * Turns whatever exception a file throws into one line for the user. Engine errors use their own
 * description, except a page too large, whose pixel count is printed with commas. An allocation
 * failure uses the system's out-of-memory message, and anything else uses what().
 */
#include "FailureText.h"

#include "PDFProcessingError.h"

#include <new>
#include <system_error>

namespace pagrex::cli {

namespace {

// 32000001 becomes "32,000,001".
std::string groupedDigits(long long value)
{
    std::string text = std::to_string(value);
    // A leading minus is skipped. Commas go in from the right, three digits apart: -1234 becomes
    // "-1,234", with the loop stopping once no more than three digits remain before the last
    // comma.
    const std::size_t firstDigit = value < 0 ? 1 : 0;
    for (std::size_t end = text.size(); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, ",");
    return text;
}

std::string engineFailureText(const PDFProcessingError &error)
{
    if (error.errorCase() == PDFProcessingError::pageTooLarge)
        return "Page " + std::to_string(error.page()) + " would require " + groupedDigits(error.pixels()) +
               " pixels and is too large to process safely.";
    return error.errorDescription();
}

} // namespace

std::string failureText(const std::exception &error)
{
    if (const auto *engineError = dynamic_cast<const PDFProcessingError *>(&error))
        return engineFailureText(*engineError);
    // bad_alloc's what() text varies by implementation, so the system's wording for ENOMEM is used
    // instead.
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return std::make_error_code(std::errc::not_enough_memory).message();
    // File-system errors name the operation, the files and the system's reason.
    return error.what();
}

} // namespace pagrex::cli
