#pragma once

#include <QWidget>

class QStackedLayout;

namespace pagrex {

class AppSettings;
class CardOutline;
class DropIndicator;
class EmptyQueueView;
class PDFProcessingViewModel;
class QueueList;
class WorkspaceService;

// The queue card: the empty-queue picture or the list of queued files, inset 12 points, and
// the target for files dragged in from the file manager. Each dropped file is handed to the
// model on its own, after the drop has been answered; a drop while a run is active is refused.
class DropArea : public QWidget
{
    Q_OBJECT

public:
    DropArea(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace, int statusColumnWidth,
             QWidget *parent = nullptr);

    bool isDropTargeted() const { return m_isDropTargeted; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setDropTargeted(bool targeted);
    void refresh();
    void refreshTexts();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QStackedLayout *m_pages;
    EmptyQueueView *m_empty;
    QueueList *m_list;
    DropIndicator *m_indicator;
    CardOutline *m_outline;
    bool m_isDropTargeted = false;
};

} // namespace pagrex
