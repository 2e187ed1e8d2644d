#pragma once

#include "PDFRasterizer.h"

#include <vector>

// Records a run's progress reports and answers its cancellation queries, saying yes from
// query number cancelFromQuery on (counted from 1; 0 never cancels).
struct RunRecorder
{
    explicit RunRecorder(int cancelFrom = 0)
        : cancelFromQuery(cancelFrom)
    {}

    int cancelFromQuery;
    int queries = 0;
    std::vector<pagrex::PDFProcessingProgress> reports;

    pagrex::ProgressCallback progress()
    {
        return [this](const pagrex::PDFProcessingProgress &report) { reports.push_back(report); };
    }
    pagrex::CancellationQuery shouldCancel()
    {
        return [this] { return ++queries >= cancelFromQuery && cancelFromQuery > 0; };
    }
};

// The reports (0, pageCount), (1, pageCount), ..., (lastCompleted, pageCount).
inline std::vector<pagrex::PDFProcessingProgress> progressReports(int pageCount, int lastCompleted)
{
    std::vector<pagrex::PDFProcessingProgress> reports;
    for (int completed = 0; completed <= lastCompleted; ++completed)
        reports.push_back({completed, pageCount});
    return reports;
}
