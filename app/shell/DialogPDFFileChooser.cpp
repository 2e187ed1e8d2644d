#include "DialogPDFFileChooser.h"

#include <QFileDialog>

namespace pagrex {

QList<QUrl> DialogPDFFileChooser::choosePDFs(const QString &confirmButtonTitle)
{
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both spellings, since file names are case-sensitive here and the queue accepts either.
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf *.PDF)"));
    dialog.setLabelText(QFileDialog::Accept, confirmButtonTitle);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedUrls();
}

} // namespace pagrex
