#pragma once

#include "FilledBand.h"

class QuendaButton;
class QuendaButtonLabel;
class QuendaIconButton;
class QuendaText;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;

// The queue page's bottom band: what the queue amounts to and its size on the left; estimate
// and flatten on the right, or cancel while a run is active.
class QueueFooter : public FilledBand
{
    Q_OBJECT

public:
    QueueFooter(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent = nullptr);

private:
    void refresh();
    // Keeps the keyboard's focus in the footer while its actions change under it.
    void keepFocus(bool busy, bool cancellable, bool estimable, bool flattenable);

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QuendaText *m_summary;
    QuendaText *m_sizeLine;
    QuendaButtonLabel *m_cancelLabel;
    QuendaButton *m_cancelButton;
    QuendaIconButton *m_estimateButton;
    QuendaButtonLabel *m_flattenLabel;
    QuendaButton *m_flattenButton;
    QWidget *m_startingAction = nullptr; // estimate or flatten, whichever last held the focus
};

} // namespace pagrex
