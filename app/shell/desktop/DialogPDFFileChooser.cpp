#include "DialogPDFFileChooser.h"

#include "FileListFormat.h"
#include "PDFFolderContents.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace pagrex {

namespace {

// Qt's file dialog that also takes folders: the confirm button adds what is selected, folders
// included, while Enter in the list or in the name field still opens a folder, as it always has.
class PDFFileDialog : public QFileDialog
{
public:
    PDFFileDialog(QWidget *parent, const QString &confirmButtonTitle)
        : QFileDialog(parent)
        , m_confirmButtonTitle(confirmButtonTitle)
        , m_nameField(findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
    {
        setLabelText(QFileDialog::Accept, confirmButtonTitle);
        // Qt renames the button "Open" while a folder is selected; it still adds, so it keeps its title.
        if (m_nameField) {
            connect(m_nameField, &QLineEdit::textChanged, this,
                    [this] { setLabelText(QFileDialog::Accept, m_confirmButtonTitle); });
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        const bool fromNameField = m_nameField && m_nameField->hasFocus();
        const bool allExist = !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), [](const QString &path) {
            return QFileInfo::exists(path);
        });
        if (!fromNameField && allExist)
            QDialog::accept();
        else
            QFileDialog::accept();
    }

private:
    QString m_confirmButtonTitle;
    QLineEdit *m_nameField;
};

} // namespace

QList<QUrl> DialogPDFFileChooser::choosePDFs(const QString &confirmButtonTitle)
{
    PDFFileDialog dialog(m_parent, confirmButtonTitle);
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    // Named as the command that opened it.
    dialog.setWindowTitle(confirmButtonTitle);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // By type, which every dialog matches without regard to case (Report.Pdf too), as the queue
    // does; the type's description comes in the application's language.
    dialog.setMimeTypeFilters({QStringLiteral("application/pdf")});
    dialog.setProxyModel(new FileListFormat(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return PDFFolderContents::expanded(dialog.selectedUrls());
}

} // namespace pagrex
