/*
 * Qt-facing wrappers for writing test fixtures. They turn QString paths into filesystem paths and
 * call the fixture builders. Any failure, whether a failed write or an exception from a builder,
 * ends the test program through qFatal instead of returning.
 */
#include "FixtureFiles.h"

#include "FixturePDF.h"

#include <QFile>

#include <exception>

namespace pagrex::test {

namespace {

std::filesystem::path filePath(const QString &path)
{
    // encodeName gives the path in the local 8-bit encoding that the operating system's file calls
    // take.
    return QFile::encodeName(path).toStdString();
}

} // namespace

void writeFixtureFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate keeps the tail of an older, longer file from surviving a shorter write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

void writeFixturePDF(const QString &path, int pageCount, int width, int height)
{
    try {
        fixture::writeFilledDocument(filePath(path), pageCount, width, height);
    } catch (const std::exception &error) {
        qFatal("%s", error.what());
    }
}

void writeEncryptedFixturePDF(const QString &path)
{
    try {
        // One Letter-size page, with an owner password set.
        fixture::writeEncryptedDocument(filePath(path), fixture::filledPages({{612, 792}}), "", "owner-secret");
    } catch (const std::exception &error) {
        qFatal("%s", error.what());
    }
}

} // namespace pagrex::test
