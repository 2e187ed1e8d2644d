#pragma once

#include <QRectF>
#include <QWidget>

namespace pagrex {

class AppCoordinator;
class AppSettings;
class PDFProcessingViewModel;
class QueueToolbar;
class WindowToolbar;
class WorkspaceService;

// The queue page: the title toolbar, the queue toolbar, the queue and the footer, one above
// the other, separated by hairlines. The queue takes whatever height the others leave.
class QueuePage : public QWidget
{
    Q_OBJECT

public:
    QueuePage(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
              WorkspaceService &workspace, int statusColumnWidth, QWidget *parent = nullptr);

    WindowToolbar *toolbar() const { return m_toolbar; }
    QueueToolbar *queueToolbar() const { return m_queueToolbar; }

private:
    WindowToolbar *m_toolbar;
    QueueToolbar *m_queueToolbar;
};

} // namespace pagrex
