#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace pagrex {

// Lets the user pick PDF files. The application shell supplies the real dialog; tests
// supply a fake, so the model never depends on widgets.
class PDFFileChooser
{
public:
    virtual ~PDFFileChooser() = default;

    // Shows a modal chooser of PDF documents only, several files at once, no folders, with
    // confirmButtonTitle on its confirm button. Returns the chosen file URLs; none when the
    // user cancels.
    virtual QList<QUrl> choosePDFs(const QString &confirmButtonTitle) = 0;
};

} // namespace pagrex
