#pragma once

#include "FlattenJob.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

#include <vector>

namespace pagrex {

class AppSettings;
class JobRow;
class PDFProcessingViewModel;
class WorkspaceService;

// The scrolling list of queued files, one row per job in queue order. Only the rows in view
// exist: a small pool of JobRow widgets is moved and refilled as the list scrolls or the jobs
// change, so a queue of thousands of files costs no more than a screenful. With the keyboard's
// focus, one row is current: the arrows move it and Delete removes its file while no run is
// active.
class QueueList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    QueueList(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace, int statusColumnWidth,
              QWidget *parent = nullptr);

    // The full height of every row together.
    int contentHeight() const { return m_offsets.empty() ? 0 : m_offsets.back(); }
    // The row showing the job, while it is in view; null otherwise.
    JobRow *rowForJob(const QUuid &id) const;
    // Scrolls until the job's row is in view.
    void scrollToJob(const QUuid &id);
    // The rows in view, top to bottom.
    QList<JobRow *> rowsInView() const;
    // The job the keyboard acts on, while the list has the focus.
    std::optional<QUuid> currentJob() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void reload();
    void layoutRows();
    int rowHeight(const FlattenJob &job);
    int firstRowBelow(int y) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    void refreshTexts();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    WorkspaceService &m_workspace;
    int m_statusColumnWidth;
    QList<FlattenJob> m_jobs;
    // m_offsets[i] is the top of row i; the last entry is the bottom of the last row.
    std::vector<int> m_offsets;
    std::vector<JobRow *> m_rows;
    JobRow *m_measure;
    QHash<int, int> m_heightByShape;
    std::optional<QUuid> m_current;
};

} // namespace pagrex
