#pragma once

#include <QByteArray>
#include <QString>

namespace pagrex::test {

// Writes bytes to the file at path; ends the test program when it cannot.
void writeFixtureFile(const QString &path, const QByteArray &bytes);
// A PDF of pageCount filled pages of width by height points (fixture::writeFilledDocument).
void writeFixturePDF(const QString &path, int pageCount = 1, int width = 612, int height = 792);
// A one-page PDF that opens without a password but is encrypted with an owner password.
void writeEncryptedFixturePDF(const QString &path);

} // namespace pagrex::test
