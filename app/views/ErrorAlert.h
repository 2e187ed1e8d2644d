#pragma once

#include <QMessageBox>

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;

// Shows the model's message for the user while there is one, window-modal over the window
// without blocking it. Dismissing it by any means clears the message; a new message opens it again.
class ErrorAlert : public QMessageBox
{
    Q_OBJECT

public:
    ErrorAlert(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent);

    QAbstractButton *okButton() const { return m_okButton; }

private:
    void refresh();
    void refreshTexts();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QAbstractButton *m_okButton;
};

} // namespace pagrex
