/*
 * Turns each observer report from a worker into a lambda queued on the main thread, with the model
 * as context object. There it checks the run identifier and only then calls the matching apply
 * method. Arguments are captured by value, and the language fixed at construction is sent along
 * with the failure, end and inspection updates.
 */
#include "BatchRunPoster.h"

#include "PDFProcessingViewModel.h"

#include <QMetaObject>

namespace pagrex {

BatchRunPoster::BatchRunPoster(PDFProcessingViewModel &model, const QUuid &runIdentifier, AppLanguage language)
    : m_model(model)
    , m_runIdentifier(runIdentifier)
    , m_language(language)
{}

template <typename Update> void BatchRunPoster::post(Update update)
{
    // Only the model pointer, the identifier and the update are captured, never the poster itself,
    // so the queued call does not touch the poster.
    PDFProcessingViewModel *model = &m_model;
    QMetaObject::invokeMethod(
        model,
        [model, runIdentifier = m_runIdentifier, update = std::move(update)] {
            // When the model's workIdentifier names another run, the update is dropped unapplied.
            if (model->m_workIdentifier == runIdentifier)
                update(*model);
        },
        Qt::QueuedConnection);
}

void BatchRunPoster::fileStarted(const QUuid &id)
{
    post([id](PDFProcessingViewModel &model) { model.applyFileStarted(id); });
}

void BatchRunPoster::pageCompleted(const QUuid &id, int completedPages)
{
    post([id, completedPages](PDFProcessingViewModel &model) { model.applyPageCompleted(id, completedPages); });
}

void BatchRunPoster::estimated(const QUuid &id, std::int64_t byteCount)
{
    post([id, byteCount](PDFProcessingViewModel &model) { model.applyEstimate(id, byteCount); });
}

void BatchRunPoster::saved(const QUuid &id, const PDFProcessingResult &result)
{
    // The result is copied, since the queued call runs after saved has returned.
    post([id, result](PDFProcessingViewModel &model) { model.applySaved(id, result); });
}

void BatchRunPoster::failed(const QUuid &id, std::exception_ptr error)
{
    post(
        [id, error, language = m_language](PDFProcessingViewModel &model) { model.applyFailure(id, error, language); });
}

void BatchRunPoster::ended(bool cancelled, int failureCount)
{
    post([cancelled, failureCount, language = m_language](PDFProcessingViewModel &model) {
        model.applyEnd(cancelled, failureCount, language);
    });
}

void BatchRunPoster::inspected(std::vector<PDFRasterizer::InspectionOutcome> outcomes)
{
    // The outcomes are moved into the lambda rather than copied; applyInspection reads them in
    // place.
    post([outcomes = std::move(outcomes), language = m_language](PDFProcessingViewModel &model) {
        model.applyInspection(outcomes, language);
    });
}

} // namespace pagrex
