#pragma once

#include "PDFFileChooser.h"

class QWidget;

namespace pagrex {

// The model's file chooser as a modal file dialog over the main window.
class DialogPDFFileChooser : public PDFFileChooser
{
public:
    // parent: the window the dialog is modal to; may be null.
    explicit DialogPDFFileChooser(QWidget *parent)
        : m_parent(parent)
    {}

    QList<QUrl> choosePDFs(const QString &confirmButtonTitle) override;

private:
    QWidget *m_parent;
};

} // namespace pagrex
