#pragma once

#include <QString>

#include <filesystem>

namespace pagrex {

// File paths between the engine, which takes std::filesystem::path, and Qt, which names files
// with QString: in the file system's own encoding, as QFile encodes and decodes file names.
namespace FilePathText {

QString text(const std::filesystem::path &path);
std::filesystem::path path(const QString &text);

} // namespace FilePathText
} // namespace pagrex
