#include "SuffixProblem.h"

#include "LocalizedError.h"
#include "PDFProcessingError.h"
#include "PDFRasterizer.h"

namespace pagrex {

std::optional<QString> suffixProblem(const QString &suffix, AppLanguage language)
{
    // The engine's own rule, asked the way a flattening asks it: a name for a source in a folder
    // that does not exist is made without touching anything.
    try {
        PDFRasterizer::availableOutputURL("/nonexistent-folder/source.pdf", suffix.toStdString());
    } catch (const PDFProcessingError &) {
        return localizedError(std::current_exception(), language);
    }
    return std::nullopt;
}

} // namespace pagrex
