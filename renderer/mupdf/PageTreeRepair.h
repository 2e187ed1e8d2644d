#pragma once

struct fz_context;
struct pdf_document;

namespace pagrex {

// Gives the document, in memory, a page tree MuPDF can serve where the file's own cannot: a
// root that is a page itself, a /Count that disagrees with the pages below it, a node that
// lists one of its ancestors. The pages are those a walk of the tree finds, in the tree's
// order (a page named twice comes twice, a node met again on its own path is skipped), or,
// when the walk finds none, every /Type /Page object in object number order, as forgiving
// readers draw them. Each page keeps what it inherited, copied onto itself. A usable tree, and
// one that names more pages than the engine takes, is left as it is. Neither a longjmp nor an
// exception leaves this function; a repair that fails leaves the catalog's tree in place.
void repairPageTree(fz_context *ctx, pdf_document *document) noexcept;

} // namespace pagrex
