#pragma once

#include <QString>
#include <QUrl>

#include <filesystem>

namespace pagrex {

// File paths between the engine, which takes std::filesystem::path, and Qt, which names files
// with QString: in the file system's own encoding, as QFile encodes and decodes file names.
namespace FilePathText {

QString text(const std::filesystem::path &path);
std::filesystem::path path(const QString &text);
// The path a local file URL names. File managers also write this machine as the host
// "localhost" (file://localhost/home/...), which names the same file as an empty host.
QString localPath(const QUrl &url);

} // namespace FilePathText
} // namespace pagrex
