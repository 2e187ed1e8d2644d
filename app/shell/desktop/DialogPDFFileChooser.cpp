#include "DialogPDFFileChooser.h"

#include <QFileDialog>

namespace pagrex {

QList<QUrl> DialogPDFFileChooser::choosePDFs(const QString &confirmButtonTitle)
{
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // By type, which every dialog matches without regard to case (Report.Pdf too), as the queue does.
    dialog.setMimeTypeFilters({QStringLiteral("application/pdf")});
    dialog.setLabelText(QFileDialog::Accept, confirmButtonTitle);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedUrls();
}

} // namespace pagrex
