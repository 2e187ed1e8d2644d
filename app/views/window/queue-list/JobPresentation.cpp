/*
 * Turns a `FlattenJob` into the texts and status tag a queue row shows, each in the given
 * language. `statusTag` maps the job's state case to a title, icon, tone, progress flag and
 * tooltip. The other functions format the file names, page count and sizes. `rowDescription` joins
 * those pieces into the single string read by assistive technology.
 */
#include "JobPresentation.h"

#include "ByteCountFormat.h"
#include "FilePathText.h"
#include "L10n.h"

namespace pagrex::JobPresentation {

StatusTag statusTag(const FlattenJob &job, AppLanguage language)
{
    const auto text = [language](const char *key) { return L10n::text(QString::fromLatin1(key), language); };
    // Only estimating and processing set `showsProgress`. Only a failed job carries a tooltip,
    // which is the state's own message.
    switch (job.state.stateCase()) {
    case FlattenJobState::Case::saved:
        return {text("status_saved"), PhosphorGlyph::check, QuendaTone::success, false, {}};
    case FlattenJobState::Case::failed:
        // A failure is shown as a warning: the file is retried by the next run.
        return {text("status_failed"), PhosphorGlyph::warning, QuendaTone::warning, false, job.state.message()};
    case FlattenJobState::Case::ready:
        return {text("status_ready"), PhosphorGlyph::clock, QuendaTone::information, false, {}};
    case FlattenJobState::Case::estimating:
        return {text("status_estimating"), PhosphorGlyph::ruler, QuendaTone::information, true, {}};
    case FlattenJobState::Case::processing:
        return {text("status_processing"), PhosphorGlyph::arrowsClockwise, QuendaTone::information, true, {}};
    }
    Q_UNREACHABLE();
}

QString fileName(const FlattenJob &job)
{
    return FilePathText::text(job.sourcePath.filename());
}

QString fileDetail(const FlattenJob &job, AppLanguage language)
{
    const int pages = job.inputInfo.pageCount;
    // The word is singular only for exactly one page: 1 gives "1 page", while 0 and 12 give "0
    // pages" and "12 pages". The source's formatted size follows after " · ".
    return QString::number(pages) + QLatin1Char(' ') +
           L10n::text(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"), language) +
           QStringLiteral(" \u00B7 ") + byteCountText(job.inputInfo.byteCount, language);
}

std::optional<QString> outputFileName(const FlattenJob &job)
{
    // Only a state with a result gives an output name; the result's file name is shown, not its
    // folder.
    if (const PDFProcessingResult *result = job.state.result())
        return FilePathText::text(result->outputURL.filename());
    return std::nullopt;
}

std::optional<QString> displayedOutputSize(const FlattenJob &job, AppLanguage language)
{
    // A real result takes precedence over an estimate, so a job with both shows the written size
    // without the "≈ " mark.
    if (const PDFProcessingResult *result = job.state.result())
        return byteCountText(result->byteCount, language);
    if (!job.estimatedByteCount)
        return std::nullopt;
    return QStringLiteral("\u2248 ") + byteCountText(*job.estimatedByteCount, language);
}

QString outputSizeToolTip(const FlattenJob &job, AppLanguage language)
{
    // A saved job is never labelled as an estimate, even when an estimate is still stored.
    const bool isEstimate = job.estimatedByteCount && job.state.stateCase() != FlattenJobState::Case::saved;
    return L10n::text(isEstimate ? QStringLiteral("estimated_output") : QStringLiteral("output_column"), language);
}

QString pageProgressValue(const FlattenJob &job, AppLanguage language)
{
    // Completed pages first, then the total, both widened to 64-bit for the format's arguments.
    return L10n::format(QStringLiteral("page_progress_value"), language,
                        {std::int64_t(job.completedPageCount), std::int64_t(job.inputInfo.pageCount)});
}

QString rowDescription(const FlattenJob &job, AppLanguage language)
{
    // Parts are joined with ", " in a fixed order. For a processing job this gives detail, state
    // title and page progress. For a failed job it gives detail, state title and the failure's
    // message. Output name and size follow when they exist.
    const StatusTag tag = statusTag(job, language);
    QStringList parts{fileDetail(job, language), tag.title};
    if (!tag.toolTip.isEmpty())
        parts << tag.toolTip;
    if (job.state.isRunning())
        parts << pageProgressValue(job, language);
    if (const std::optional<QString> output = outputFileName(job))
        parts << *output;
    if (const std::optional<QString> size = displayedOutputSize(job, language))
        parts << *size;
    return parts.join(QStringLiteral(", "));
}

} // namespace pagrex::JobPresentation
