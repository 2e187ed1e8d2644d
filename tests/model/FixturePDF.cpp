/*
 * Builds a small, well-formed PDF in memory, one object at a time. Each object's byte offset is
 * recorded as it is written, and the cross-reference table at the end is made from those offsets,
 * so the table always matches the bytes before it. Every page points at the single shared content
 * stream.
 */
#include "FixturePDF.h"

#include <vector>

QByteArray fixturePDF(int pageCount, int width, int height)
{
    QByteArray pdf("%PDF-1.4\n");
    std::vector<qsizetype> offsets;
    // Object numbers are 1-based and come from the count of offsets after the push, so the first
    // call writes object 1 and the order of calls fixes each object's number.
    auto object = [&](const QByteArray &body) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };

    // Objects: 1 catalog, 2 page tree, 3 the shared content stream, then one per page.
    QByteArray kids;
    // Pages are objects 4 and up because 1 to 3 are written first; two pages give the kids "4 0 R
    // 5 0 R ".
    for (int page = 0; page < pageCount; ++page)
        kids += QByteArray::number(page + 4) + " 0 R ";
    const QByteArray content("0.2 0.4 0.8 rg 20 20 100 100 re f");
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    for (int page = 0; page < pageCount; ++page) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " " +
               QByteArray::number(height) + "] /Contents 3 0 R >>");
    }

    const qsizetype xref = pdf.size();
    // Entry 0 is the free-list head, so the table has one entry more than there are objects; one
    // page gives four objects and "0 5".
    pdf += "xref\n0 " + QByteArray::number(qsizetype(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size()) + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
