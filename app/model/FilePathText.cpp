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

} // namespace pagrex::FilePathText
