#pragma once

#include "AppLanguage.h"
#include "BatchRun.h"
#include "PDFRasterizer.h"

#include <QUuid>

namespace pagrex {

class PDFProcessingViewModel;

// Carries one run's reports, or one inspection's, from its worker thread to the model. Each
// report is posted to the main thread in order, with the model as context, so Qt drops it if
// the model is gone; on arrival it is applied only while the model's workIdentifier still
// names this run.
class BatchRunPoster : public BatchRun::Observer
{
public:
    BatchRunPoster(PDFProcessingViewModel &model, const QUuid &runIdentifier, AppLanguage language);

    void fileStarted(const QUuid &id) override;
    void pageCompleted(const QUuid &id, int completedPages) override;
    void estimated(const QUuid &id, std::int64_t byteCount) override;
    void saved(const QUuid &id, const PDFProcessingResult &result) override;
    void failed(const QUuid &id, std::exception_ptr error) override;
    void ended(bool cancelled, int failureCount) override;
    // The outcomes of an inspection of added files, one per source, in order.
    void inspected(std::vector<PDFRasterizer::InspectionOutcome> outcomes);

private:
    template <typename Update> void post(Update update);

    PDFProcessingViewModel &m_model;
    QUuid m_runIdentifier;
    AppLanguage m_language;
};

} // namespace pagrex
