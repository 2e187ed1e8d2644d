#pragma once

struct fz_context;
struct pdf_document;
struct pdf_obj;

namespace pagrex {

// How deep the content a page draws may lie inside one another: the forms, patterns, soft
// masks and Type3 glyphs the page invokes are level 1, what those invoke level 2, and so on
// (images and shadings count as a level of their own). MuPDF draws about 85 levels, then its
// exception stack, 256 entries deep, runs out and it leaves the rest out without failing: such
// a page is refused when it is drawn, and one deeper than this before MuPDF loads it.
inline constexpr int maximumContentNesting = 256;

// What the content of a page reaches, as its content streams invoke it (not every entry of
// its resources: documents list shared resources at every level, far more than they draw).
struct ContentReach
{
    // The content nests within maximumContentNesting; false too when the walk fails.
    bool withinLimit = false;
    // A Type3 glyph selects its own font, or one whose glyphs select it: MuPDF would draw it
    // again and again until its exception stack runs out, and fail the page. The font's
    // resources are changed, in memory, to name no font of the cycle, so that the glyph is
    // drawn without its drawing of itself, as other readers break the cycle (a cycle through
    // a form inside a glyph is left as it is: the page fails).
    bool selfDrawingGlyph = false;
    // An image MuPDF cannot load (no width, say), which it would fail the whole page for. Its
    // XObject is turned, in memory, into one MuPDF skips, as other readers skip the image.
    bool unreadableImage = false;
};

// Walks what the page's content streams and its annotations' appearances invoke: `Do`, `sh`,
// pattern fills, soft masks of graphics states and the procedures of Type3 fonts they select,
// each with the resources it is drawn with. Iterative, each object measured once (a cycle of
// forms is cut, as MuPDF cuts it), so that it takes time in proportion to the content. Neither
// a longjmp nor an exception leaves this function. A damaged object counts as absent.
ContentReach measureContent(fz_context *ctx, pdf_document *document, pdf_obj *page) noexcept;

} // namespace pagrex
