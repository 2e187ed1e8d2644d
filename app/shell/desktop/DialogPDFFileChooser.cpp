#include "DialogPDFFileChooser.h"

#include "FileListFormat.h"
#include "PDFFolderContents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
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
        // Qt renames the button "Open" while a folder is selected, after any handler of the
        // change; it still adds, so it takes its title back once Qt is done.
        const auto keepTitle = [this] { setLabelText(QFileDialog::Accept, m_confirmButtonTitle); };
        connect(this, &QFileDialog::currentChanged, this, keepTitle, Qt::QueuedConnection);
        if (m_nameField)
            connect(m_nameField, &QLineEdit::textChanged, this, keepTitle, Qt::QueuedConnection);
    }

    void accept() override
    {
        // Qt leaves a selected folder out of the selected files: the list's selection has it.
        QStringList chosen = selectedFiles();
        if (chosen.isEmpty())
            chosen = selectedInList();
        const bool fromNameField = m_nameField && m_nameField->hasFocus();
        const bool allExist = !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), [](const QString &path) {
            return QFileInfo::exists(path);
        });
        if (!fromNameField && allExist) {
            m_chosen = chosen;
            QDialog::accept();
        } else {
            QFileDialog::accept();
        }
    }

    // What the user took: the files, or the folders the button added.
    QList<QUrl> chosenUrls() const
    {
        if (m_chosen.isEmpty())
            return selectedUrls();
        QList<QUrl> urls;
        for (const QString &path : m_chosen)
            urls.append(QUrl::fromLocalFile(path));
        return urls;
    }

private:
    // The entries selected in whichever view (list or details) shows the folder.
    QStringList selectedInList() const
    {
        QStringList paths;
        for (const char *name : {"listView", "treeView"}) {
            const auto *view = findChild<QAbstractItemView *>(QLatin1String(name));
            if (!view || !view->isVisible() || !view->selectionModel())
                continue;
            for (const QModelIndex &row : view->selectionModel()->selectedRows())
                paths.append(row.data(QFileSystemModel::FilePathRole).toString());
        }
        return paths;
    }

    QStringList m_chosen;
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
    return PDFFolderContents::expanded(dialog.chosenUrls());
}

} // namespace pagrex
