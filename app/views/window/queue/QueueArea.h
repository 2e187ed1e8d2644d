#pragma once

#include <QWidget>

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class QueueColumnLabels;
class WorkspaceService;

// The queue page's third band: the column captions (only while the queue holds files) above
// the queue card.
class QueueArea : public QWidget
{
    Q_OBJECT

public:
    QueueArea(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace, int statusColumnWidth,
              QWidget *parent = nullptr);

private:
    void refresh();

    PDFProcessingViewModel &m_model;
    QueueColumnLabels *m_labels;
    QWidget *m_labelsHairline;
};

} // namespace pagrex
