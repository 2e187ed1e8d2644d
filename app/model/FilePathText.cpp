/*
 * Converts between std::filesystem::path and QString through QFile's file-name encoding, and turns
 * file URLs into local paths.
 */
#include "FilePathText.h"

#include <QFile>

namespace pagrex::FilePathText {

QString text(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path path(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

QString localPath(const QUrl &url)
{
    // toLocalFile would keep a localhost host, as in //localhost/home/a.pdf; clearing it gives
    // /home/a.pdf.
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return url.toLocalFile();
    QUrl local = url;
    local.setHost(QString());
    return local.toLocalFile();
}

} // namespace pagrex::FilePathText
