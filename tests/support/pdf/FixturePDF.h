#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The tests' one PDF writer: small documents built object by object at test time.
namespace fixture {

// One page of a fixture document. Boxes and content are PDF syntax, written as given.
struct Page
{
    std::string mediaBox = "[0 0 612 792]"; // empty: inherited from the page tree
    std::string cropBox; // empty: none
    int rotate = 0;
    std::string content; // content stream operators
    std::string resources; // entries of the resource dictionary
    std::vector<int> annotations; // object numbers
    std::string entries; // further entries of the page dictionary, as given
};

// Builds a small PDF object by object with an exact cross-reference table. Object 1 is the
// catalog and object 2 the page tree; both are written by bytes().
class PdfBuilder
{
public:
    // Adds an indirect object and returns its number.
    int addObject(const std::string &body);
    int addStream(const std::string &dictionaryEntries, const std::string &data);
    // The number the next object added will get, for objects that name themselves.
    int nextObjectNumber() const;
    // Extra entries of the page tree node, for inherited attributes.
    void setPageTreeEntries(const std::string &entries);
    // Extra entries of the catalog, for document-wide settings such as output intents.
    void setCatalogEntries(const std::string &entries);
    void addPage(const Page &page);
    // Broken trees: the page tree node's /Kids and /Count as given (PDF syntax) instead of the
    // pages added, and the catalog's /Pages pointing at another object than that node.
    void setPageTreeKids(const std::string &kids, int count);
    void setPageTreeRoot(int object);
    // The object numbers of the pages added, in order.
    const std::vector<int> &pages() const { return m_pages; }
    // The whole file.
    std::string bytes() const;
    void write(const std::filesystem::path &path) const;

private:
    std::vector<std::string> m_objects; // bodies of objects 3, 4, ...
    std::vector<int> m_pages;
    std::string m_pageTreeEntries;
    std::string m_catalogEntries;
    std::string m_kids; // empty: the pages added
    int m_count = 0;
    int m_root = 2;
};

// Writes a document made of the given pages; pageTreeEntries go to the page tree node.
void writeDocument(const std::filesystem::path &path, const std::vector<Page> &pages,
                   const std::string &pageTreeEntries = {});

// A page of width by height points filled with one colour ("r g b").
Page filledPage(const std::string &colour, int width = 612, int height = 792);

// One filled page per size (width, height in points), red and blue by turns, so that pages
// can be told apart.
std::vector<Page> filledPages(const std::vector<std::pair<int, int>> &sizes);

// A document of pageCount filled pages of width by height points.
void writeFilledDocument(const std::filesystem::path &path, int pageCount, int width = 612, int height = 792);

// Writes the document encrypted with AES-256 by qpdf, through a plain copy beside it that is
// removed. With an empty user password the file opens without asking; the owner password
// only guards its restrictions.
void writeEncryptedDocument(const std::filesystem::path &path, const std::vector<Page> &pages,
                            const std::string &userPassword, const std::string &ownerPassword);

} // namespace fixture
