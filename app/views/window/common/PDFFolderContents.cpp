/*
 * Turns each local folder in a list of URLs into the PDF files beneath it, and leaves every other
 * URL as it is and in its place. `expanded` builds one collator and, for each folder, calls
 * `appendPDFs`. `appendPDFs` walks the tree depth first, taking a folder's own PDFs before it
 * descends into its subfolders. `sortByName` orders both lists with that collator, so the order of
 * the result comes from the collator and not from the file system.
 */
#include "PDFFolderContents.h"

#include "FilePathText.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace pagrex::PDFFolderContents {

namespace {

void sortByName(QFileInfoList &entries, const QCollator &collator)
{
    // Orders by file name alone. Two entries that compare equal can come out in either order,
    // because std::sort is not stable.
    std::sort(entries.begin(), entries.end(), [&collator](const QFileInfo &a, const QFileInfo &b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
}

// Appends the PDFs beneath `folder`, its own first.
void appendPDFs(const QString &folder, const QCollator &collator, QList<QUrl> &pdfs)
{
    const QDir dir(folder);
    // Without QDir::Hidden, hidden entries are left out; without System, sockets and devices.
    QFileInfoList files = dir.entryInfoList(QDir::Files);
    QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortByName(files, collator);
    sortByName(subfolders, collator);
    for (const QFileInfo &file : files) {
        // Example: "Scan.PDF" and "scan.pdf" both pass, because the suffix is compared without
        // regard to case. "notes.txt" does not pass, and neither does a file named "pdf" that has
        // no dot.
        if (file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
            pdfs.append(QUrl::fromLocalFile(file.filePath()));
    }
    for (const QFileInfo &subfolder : subfolders) {
        // A link to a folder is skipped, so a link that points back up the tree cannot make this
        // recursion endless.
        if (!subfolder.isSymLink())
            appendPDFs(subfolder.filePath(), collator, pdfs);
    }
}

} // namespace

QList<QUrl> expanded(const QList<QUrl> &urls)
{
    // The C locale's collation compares code points, numbers included: English's stands in.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QUrl> result;
    for (const QUrl &url : urls) {
        // A URL that is not local gives an empty path, and so does a local URL that localPath
        // cannot turn into a path. Either one is passed through unchanged.
        const QString path = url.isLocalFile() ? FilePathText::localPath(url) : QString();
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            result.append(url);
            continue;
        }
        QList<QUrl> pdfs;
        appendPDFs(path, collator, pdfs);
        // A folder with no PDFs anywhere beneath it is kept as its own URL and is not dropped.
        if (pdfs.isEmpty())
            result.append(url);
        else
            result.append(pdfs);
    }
    return result;
}

} // namespace pagrex::PDFFolderContents
