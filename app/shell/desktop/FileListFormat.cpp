/*
 * Rewrites the display text of the size, type and modified columns from the file-system model
 * under the dialog, using the default QLocale and a translated folder name; names and every other
 * role pass through unchanged.
 */
#include "FileListFormat.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLocale>

namespace pagrex {

namespace {

// The columns of QFileSystemModel.
enum Column { name, size, type, modified };

} // namespace

QVariant FileListFormat::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Any role other than display text, the name column, or a source model that is not a
    // QFileSystemModel gets the source's own value.
    if (!files || role != Qt::DisplayRole || index.column() == name)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
    // Folders show an empty size; a file of 1536 bytes reads as formattedDataSize writes it in the
    // default locale, such as 1.50 KiB.
    case size: return folder ? QVariant(QString()) : QVariant(QLocale().formattedDataSize(files->size(source)));
    case type:
        return folder ? QVariant(QCoreApplication::translate("QFileDialog", "Folder"))
                      : QIdentityProxyModel::data(index, role);
    case modified: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default: return QIdentityProxyModel::data(index, role);
    }
}

} // namespace pagrex
