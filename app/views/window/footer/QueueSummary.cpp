/*
 * Derives the footer's text from the model's state. `summary` picks one message, with the busy
 * states checked in a fixed order of priority before the queue contents. `sizeLine` falls back
 * from saved output, to the estimate, to the input total. `primaryActionTitle` counts the queued
 * jobs. `everyJobSaved` is the check that both `summary` and `sizeLine` share.
 */
#include "QueueSummary.h"

#include "ByteCountFormat.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"

namespace pagrex::QueueSummary {

namespace {

QString labelled(const char *key, std::int64_t byteCount, AppLanguage language)
{
    // Produces, for example, the localized "Estimated output" label, then ": ", then the formatted
    // byte count.
    return L10n::text(QString::fromLatin1(key), language) + QStringLiteral(": ") + byteCountText(byteCount, language);
}

bool everyJobSaved(const PDFProcessingViewModel &model)
{
    // An empty queue is never "all saved", because zero saved jobs out of zero jobs would
    // otherwise count as done.
    return !model.jobs().isEmpty() && model.savedJobCount() == model.jobs().size();
}

} // namespace

QString summary(const PDFProcessingViewModel &model, AppLanguage language)
{
    // Cancelling is checked first, because it happens while a run is still estimating or
    // processing, and the footer must say so.
    if (model.isCancelling())
        return L10n::text(QStringLiteral("footer_cancelling"), language);
    if (model.isEstimating())
        return L10n::text(QStringLiteral("footer_estimating"), language);
    if (model.isProcessing())
        return L10n::text(QStringLiteral("footer_processing"), language);
    if (model.isInspecting()) {
        const int adding = model.inspectionFileCount();
        // Count 1 selects the singular key. Every other count, including 0, uses the plural key.
        return L10n::format(adding == 1 ? QStringLiteral("footer_adding_one") : QStringLiteral("footer_adding"),
                            language, {std::int64_t(adding)});
    }
    if (model.jobs().isEmpty())
        return L10n::text(QStringLiteral("footer_empty"), language);
    if (everyJobSaved(model)) {
        const int saved = model.savedJobCount();
        return L10n::format(saved == 1 ? QStringLiteral("footer_complete_one") : QStringLiteral("footer_complete"),
                            language, {std::int64_t(saved)});
    }
    // Not all saved: the message counts only queued jobs. With two jobs saved and one queued, it
    // reads as one file ready.
    const auto queued = model.queuedJobs().size();
    return L10n::format(queued == 1 ? QStringLiteral("footer_ready_one") : QStringLiteral("footer_ready"), language,
                        {std::int64_t(queued)});
}

std::optional<QString> sizeLine(const PDFProcessingViewModel &model, AppLanguage language)
{
    if (everyJobSaved(model))
        return labelled("output_column", savedOutputByteCount(model), language);
    if (const auto estimate = model.estimatedOutputByteCount())
        return labelled("estimated_output", *estimate, language);
    if (!model.jobs().isEmpty())
        return labelled("input_total", model.inputByteCount(), language);
    return std::nullopt;
}

QString primaryActionTitle(const PDFProcessingViewModel &model, AppLanguage language)
{
    const auto queued = model.queuedJobs().size();
    // Zero queued jobs also gives the singular title. The footer disables the button in that case.
    if (queued < 2)
        return L10n::text(QStringLiteral("flatten_one"), language);
    return L10n::format(QStringLiteral("flatten_many"), language, {std::int64_t(queued)});
}

std::int64_t savedOutputByteCount(const PDFProcessingViewModel &model)
{
    std::int64_t total = 0;
    for (const FlattenJob &job : model.jobs()) {
        // Jobs whose state has no result add nothing, so the sum covers only finished outputs.
        if (const PDFProcessingResult *result = job.state.result())
            total += result->byteCount;
    }
    return total;
}

} // namespace pagrex::QueueSummary
