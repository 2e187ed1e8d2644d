/*
 * Writes small PDF files by hand so that tests can build both valid and deliberately broken
 * structure. Object 1 is always the catalog and object 2 the page tree; every object added through
 * addObject, addStream or addPage is numbered from 3 in order of addition. bytes lays out the
 * header, the bodies, the cross-reference table and the trailer with computed offsets. The free
 * functions build whole documents from Page values, and writeEncryptedDocument hands one to qpdf
 * for encryption.
 */
#include "FixturePDF.h"

#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char **environ;

namespace fixture {

namespace {

constexpr int catalogObject = 1;
constexpr int pageTreeObject = 2;
constexpr int firstFreeObject = 3;

std::string reference(int object)
{
    return std::to_string(object) + " 0 R";
}

// Runs a program found on PATH; throws unless it exits with 0.
void runProgram(const std::vector<std::string> &arguments)
{
    // The pointers point into arguments' strings, which stay alive until the child has been
    // spawned and waited for.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // posix_spawnp searches PATH for the program. Spawn failure, a wait failure, death by a signal
    // and a nonzero exit all throw.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed on " + arguments.back());
}

} // namespace

int PdfBuilder::addObject(const std::string &body)
{
    m_objects.push_back(body);
    // Example: the first object added gets number 3, and the second gets 4.
    return firstFreeObject + int(m_objects.size()) - 1;
}

int PdfBuilder::nextObjectNumber() const
{
    return firstFreeObject + int(m_objects.size());
}

int PdfBuilder::addStream(const std::string &dictionaryEntries, const std::string &data)
{
    // /Length counts only data. The newline before endstream is the end-of-line marker the format
    // puts after the stream bytes.
    return addObject("<< " + dictionaryEntries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                     "\nendstream");
}

void PdfBuilder::setPageTreeEntries(const std::string &entries)
{
    m_pageTreeEntries = entries;
}

void PdfBuilder::setCatalogEntries(const std::string &entries)
{
    m_catalogEntries = entries;
}

void PdfBuilder::addPage(const Page &page)
{
    // Every page names object 2 as its parent, whatever kids the page tree is later given.
    std::string body = "<< /Type /Page /Parent " + reference(pageTreeObject);
    if (!page.mediaBox.empty())
        body += " /MediaBox " + page.mediaBox;
    if (!page.cropBox.empty())
        body += " /CropBox " + page.cropBox;
    if (page.rotate != 0)
        body += " /Rotate " + std::to_string(page.rotate);
    body += " /Resources << " + page.resources + " >>";
    // The content stream is added first, so it takes the object number just before the page's own.
    body += " /Contents " + reference(addStream("", page.content));
    if (!page.annotations.empty()) {
        body += " /Annots [";
        for (int annotation : page.annotations)
            body += " " + reference(annotation);
        body += " ]";
    }
    if (!page.entries.empty())
        body += " " + page.entries;
    // m_pages keeps page object numbers in the order the pages were added.
    m_pages.push_back(addObject(body + " >>"));
}

void PdfBuilder::setPageTreeKids(const std::string &kids, int count)
{
    m_kids = kids;
    m_count = count;
}

void PdfBuilder::setPageTreeRoot(int object)
{
    m_root = object;
}

std::string PdfBuilder::bytes() const
{
    std::string kids = m_kids;
    int count = m_count;
    // Without explicit kids, the tree lists every added page in order, and /Count is the page
    // count.
    if (kids.empty()) {
        for (int page : m_pages)
            kids += reference(page) + " ";
        count = int(m_pages.size());
    }
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages " + reference(m_root) + " " + m_catalogEntries + " >>",
        "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(count) + " " + m_pageTreeEntries + " >>",
    };
    // The bodies' positions become their object numbers: index i is written as object i + 1.
    bodies.insert(bodies.end(), m_objects.begin(), m_objects.end());

    // The second line is a comment of bytes above 127, which the PDF format recommends so that
    // transfers treat the file as binary.
    std::string file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Each offset is the byte position of the object's "N 0 obj" line, which is what the
        // cross-reference table records.
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const size_t xrefOffset = file.size();
    // Entry 0 is the head of the free list, with generation 65535. With one page there are four
    // bodies (catalog, tree, content, page), so the table has 5 entries.
    file += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[32];
        // Each entry is exactly 20 bytes: ten offset digits, a space, five generation digits, a
        // space, n, a space and a newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root " + reference(catalogObject) +
            " >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
    return file;
}

void PdfBuilder::write(const std::filesystem::path &path) const
{
    std::ofstream out(path, std::ios::binary);
    out << bytes();
    if (!out)
        throw std::runtime_error("cannot write fixture " + path.string());
}

void writeDocument(const std::filesystem::path &path, const std::vector<Page> &pages,
                   const std::string &pageTreeEntries)
{
    PdfBuilder builder;
    builder.setPageTreeEntries(pageTreeEntries);
    for (const Page &page : pages)
        builder.addPage(page);
    builder.write(path);
}

Page filledPage(const std::string &colour, int width, int height)
{
    const std::string size = std::to_string(width) + " " + std::to_string(height);
    Page page;
    page.mediaBox = "[0 0 " + size + "]";
    page.content = colour + " rg 0 0 " + size + " re f";
    return page;
}

std::vector<Page> filledPages(const std::vector<std::pair<int, int>> &sizes)
{
    std::vector<Page> pages;
    for (const auto &[width, height] : sizes)
        pages.push_back(filledPage(pages.size() % 2 == 0 ? "1 0 0" : "0 0 1", width, height));
    return pages;
}

void writeFilledDocument(const std::filesystem::path &path, int pageCount, int width, int height)
{
    // The document has pageCount pages of the same size.
    writeDocument(path, filledPages(std::vector(size_t(pageCount), std::pair(width, height))));
}

void writeEncryptedDocument(const std::filesystem::path &path, const std::vector<Page> &pages,
                            const std::string &userPassword, const std::string &ownerPassword)
{
    const std::filesystem::path plain = path.string() + ".plain";
    writeDocument(plain, pages);
    // qpdf reads the plain file and writes an encrypted copy to path with a 256-bit key. The last
    // argument, path, is what runProgram names if this fails.
    runProgram({"qpdf", "--encrypt", userPassword, ownerPassword, "256", "--", plain.string(), path.string()});
    // The unencrypted copy is deleted only after qpdf succeeds.
    std::filesystem::remove(plain);
}

} // namespace fixture
