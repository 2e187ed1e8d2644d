#pragma once

#include "FilledBand.h"

#include <QPointer>

class QuendaButton;
class QuendaButtonLabel;
class QuendaText;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class QualityPopover;

// The band above the queue: clear the list, choose the quality preset (in a popover) and add
// PDFs. All three are disabled while a run is active; the clear button shows only while the
// queue holds files.
class QueueToolbar : public FilledBand
{
    Q_OBJECT

public:
    QueueToolbar(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent = nullptr);

    bool isQualityPopoverShown() const { return !m_popover.isNull(); }

private:
    void toggleQualityPopover();
    void clearQueue();
    void refresh();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QuendaButton *m_clearButton;
    QuendaText *m_qualityText;
    QuendaButton *m_qualityButton;
    QuendaButtonLabel *m_addLabel;
    QuendaButton *m_addButton;
    QPointer<QualityPopover> m_popover;
};

} // namespace pagrex
