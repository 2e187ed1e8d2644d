/*
 * Writes a small PDF by hand, without a PDF library. It builds each object body in order, then
 * joins them into one byte string and records the byte offset at which each object starts. Those
 * offsets feed a cross-reference table, and the trailer points at that table. Objects 1 to 3 are
 * fixed; after them, every page takes two numbers, the page and then its content stream. With
 * pageCount 2, for example, the pages are objects 4 and 6 and their contents are 5 and 7.
 */
#include "TestPdf.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace pagrex::tests {

void writeTestPdf(const QString &path, int pageCount)
{
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
    QList<QByteArray> objects;
    QByteArray kids;
    for (int page = 0; page < pageCount; ++page)
        kids += QByteArray::number(4 + 2 * page) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    for (int page = 0; page < pageCount; ++page) {
        const QByteArray content = "BT /F1 24 Tf 72 720 Td (Page " + QByteArray::number(page + 1) + ") Tj ET";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
                   "/Contents " +
                       QByteArray::number(5 + 2 * page) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before appending, so it points at the "N 0 obj" line that the xref
        // entry must locate.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free-list head, so the table counts one more than the objects, and /Size
    // matches it.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace pagrex::tests
