/*
 * Ties a message box to the view model's error message. Each change of the message either fills
 * and opens the alert or closes it when the message is gone. Any finish of the dialog clears the
 * message in the model.
 */
#include "ErrorAlert.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"

#include <QPushButton>

namespace pagrex {

ErrorAlert::ErrorAlert(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent)
    : QMessageBox(parent)
    , m_model(model)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("errorAlert"));
    setIcon(QMessageBox::Warning);
    // Window-modal and shown with open(), so it blocks input to its parent window without a nested
    // event loop.
    setWindowModality(Qt::WindowModal);
    m_okButton = addButton(QString(), QMessageBox::RejectRole);
    m_okButton->setObjectName(QStringLiteral("errorAlertOK"));
    setEscapeButton(m_okButton);

    // finished fires on every close, including the done() in refresh, so clearing can also run on
    // an already-empty message.
    connect(this, &QDialog::finished, &model, &PDFProcessingViewModel::clearErrorMessage);
    connect(&model, &PDFProcessingViewModel::errorMessageChanged, this, &ErrorAlert::refresh);
    connect(&settings, &AppSettings::languageChanged, this, &ErrorAlert::refreshTexts);
    refreshTexts();
}

void ErrorAlert::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const QString title = L10n::text(QStringLiteral("error_title"), language);
    setWindowTitle(title);
    setText(title);
    m_okButton->setText(L10n::text(QStringLiteral("ok"), language));
}

void ErrorAlert::refresh()
{
    const std::optional<QString> &message = m_model.errorMessage();
    if (!message) {
        // Gone without the user: put the alert away quietly.
        if (isVisible())
            done(QDialog::Rejected);
        return;
    }
    setInformativeText(*message);
    if (!isVisible())
        open();
}

} // namespace pagrex
