#pragma once

#include <QString>

namespace pagrex::tests {

// Writes a small valid PDF of pageCount A4 pages, each with a line of text, to path.
void writeTestPdf(const QString &path, int pageCount = 1);

} // namespace pagrex::tests
