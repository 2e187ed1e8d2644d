#pragma once

#include <filesystem>
#include <string>
#include <vector>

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
};

// Builds a small PDF object by object and writes it with an exact cross-reference table.
// Object 1 is the catalog and object 2 the page tree; both are written by write().
class PdfBuilder
{
public:
    // Adds an indirect object and returns its number.
    int addObject(const std::string &body);
    int addStream(const std::string &dictionaryEntries, const std::string &data);
    // Extra entries of the page tree node, for inherited attributes.
    void setPageTreeEntries(const std::string &entries);
    void addPage(const Page &page);
    void write(const std::filesystem::path &path) const;

private:
    std::vector<std::string> m_objects; // bodies of objects 3, 4, ...
    std::vector<int> m_pages;
    std::string m_pageTreeEntries;
};

// Writes a document made of the given pages; pageTreeEntries go to the page tree node.
void writeDocument(const std::filesystem::path &path, const std::vector<Page> &pages,
                   const std::string &pageTreeEntries = {});

// A Letter page filled with one colour ("r g b"), so pages can be told apart.
Page filledPage(const std::string &colour);

// A document of pageCount filled Letter pages.
void writeFilledDocument(const std::filesystem::path &path, int pageCount);

} // namespace fixture
