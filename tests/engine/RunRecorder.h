#pragma once

#include "PDFRasterizer.h"

#include <vector>

// Records a run's progress reports and answers its cancellation queries: yes from the first
// query asked once cancelAfterPages pages are complete (never when negative). The engine asks
// before each page, after the last, and repeatedly while a page is drawn, so what a test can
// rely on is the completed count at each query, not the number of queries.
struct RunRecorder
{
    explicit RunRecorder(int cancelAfter = -1)
        : cancelAfterPages(cancelAfter)
    {}

    int cancelAfterPages;
    std::vector<pagrex::PDFProcessingProgress> reports;
    std::vector<int> completedAtQueries; // completed pages when each query was asked
    bool answeredYes = false;
    int queriesAfterYes = 0; // the engine stops at the first yes: always 0

    pagrex::ProgressCallback progress()
    {
        return [this](const pagrex::PDFProcessingProgress &report) { reports.push_back(report); };
    }
    pagrex::CancellationQuery shouldCancel()
    {
        return [this] {
            queriesAfterYes += answeredYes;
            const int completed = reports.empty() ? -1 : reports.back().completedPages;
            completedAtQueries.push_back(completed);
            answeredYes = answeredYes || (cancelAfterPages >= 0 && completed >= cancelAfterPages);
            return answeredYes;
        };
    }
    // The completed counts at which queries were asked, each once, in the order first asked:
    // 0, 1, ..., N for a complete run of N pages (before every page and after the last).
    std::vector<int> askedAt() const
    {
        std::vector<int> counts;
        for (int completed : completedAtQueries) {
            if (counts.empty() || counts.back() != completed)
                counts.push_back(completed);
        }
        return counts;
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

// 0, 1, ..., last.
inline std::vector<int> countsUpTo(int last)
{
    std::vector<int> counts;
    for (int count = 0; count <= last; ++count)
        counts.push_back(count);
    return counts;
}
