#include "LocalizedError.h"

#include "L10n.h"
#include "PDFProcessingError.h"

#include <new>
#include <system_error>

namespace pagrex {

namespace {

QString keyFor(PDFProcessingError::Case errorCase)
{
    switch (errorCase) {
    case PDFProcessingError::unreadableInput: return QStringLiteral("error_unreadable_pdf");
    case PDFProcessingError::encryptedInput: return QStringLiteral("error_encrypted_pdf");
    case PDFProcessingError::emptyDocument: return QStringLiteral("error_empty_pdf");
    case PDFProcessingError::unsafeSuffix: return QStringLiteral("error_unsafe_suffix");
    case PDFProcessingError::outputMatchesInput: return QStringLiteral("error_output_matches_input");
    case PDFProcessingError::outputAlreadyExists: return QStringLiteral("error_output_exists");
    case PDFProcessingError::cancelled: return QStringLiteral("error_cancelled");
    // The output cannot even be started: the folder refuses new files.
    case PDFProcessingError::cannotCreateOutput: return QStringLiteral("error_cannot_create_output");
    case PDFProcessingError::cannotRenderPage: return QStringLiteral("error_processing_pdf");
    // A lower preset's resolution may bring the page within the limit, so the text says so.
    case PDFProcessingError::pageTooLarge: return QStringLiteral("error_page_too_large");
    // The window keeps every page: only the command line chooses pages.
    case PDFProcessingError::pagesOutsideDocument: return QStringLiteral("error_processing_pdf");
    // The renderer process died or stalled: the file is the likely cause, so the text says so.
    case PDFProcessingError::rendererStopped: return QStringLiteral("error_renderer_stopped");
    case PDFProcessingError::tooManyPages: return QStringLiteral("error_too_many_pages");
    }
    return QStringLiteral("error_processing_pdf");
}

// "No such file or directory" becomes "No such file or directory."
QString sentence(const std::error_code &code)
{
    QString text = QString::fromLocal8Bit(code.message()).trimmed();
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace

QString localizedError(const std::exception_ptr &error, AppLanguage language)
{
    try {
        std::rethrow_exception(error);
    } catch (const PDFProcessingError &processingError) {
        if (processingError.errorCase() == PDFProcessingError::rendererStopped && processingError.page() < 1)
            return L10n::text(QStringLiteral("error_renderer_stopped_opening"), language);
        if (processingError.errorCase() == PDFProcessingError::rendererStopped ||
            processingError.errorCase() == PDFProcessingError::pageTooLarge)
            return L10n::format(keyFor(processingError.errorCase()), language, {std::int64_t(processingError.page())});
        return L10n::text(keyFor(processingError.errorCase()), language);
    } catch (const std::system_error &systemError) {
        return sentence(systemError.code());
    } catch (const std::bad_alloc &) {
        return sentence(std::make_error_code(std::errc::not_enough_memory));
    } catch (...) {
        return L10n::text(QStringLiteral("error_processing_pdf"), language);
    }
}

} // namespace pagrex
