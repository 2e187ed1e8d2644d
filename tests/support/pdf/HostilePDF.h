#pragma once

#include "FixturePDF.h"

#include <filesystem>
#include <string>

// Small PDFs made to hurt a renderer: deep nesting, endless drawing, runaway memory. Written at
// test time with the fixture builder; each page is 612 by 792 points.
namespace fixture {

// A page that draws form 1, where form n draws form n + 1, and the last form's content is
// leafContent: forms nested `depth` deep. Its forms go into the builder.
Page nestedFormsPage(PdfBuilder &builder, int depth, const std::string &leafContent);
// A document of that one page.
void writeNestedForms(const std::filesystem::path &path, int depth, const std::string &leafContent);

// The page draws form 1, whose resources name form 2, whose resources name form 3... `depth`
// forms nested in the resources, though every form draws nothing but form 1 is drawn at all.
void writeNestedResources(const std::filesystem::path &path, int depth);

// A page that draws form 1, where form n draws form n + 1 twice, 40 levels deep, around a
// path that paints nothing: 2^40 runs of it, so the page never finishes, and it holds no
// more memory the longer it runs. Its forms go into the builder.
Page endlessPage(PdfBuilder &builder);
// A document of that one page.
void writeEndlessPage(const std::filesystem::path &path);

// `pages` pages of `count` nested non-rectangular clips around a fill: each clip makes the
// renderer hold a page-sized mask, so that a few hundred bytes ask for gigabytes.
void writeNestedClips(const std::filesystem::path &path, int count, int pages = 1);

// `pages` pages that each draw `depth` nested isolated transparency groups around a fill: the
// renderer holds a page-sized layer for each, a heavy page but a drawable one.
void writeNestedGroups(const std::filesystem::path &path, int depth, int pages);

// A page covered by a JPEG 2000 image of width x height RGB pixels that holds no coded data: a
// few dozen bytes whose decoder still sets out to hold the whole picture, four bytes a sample.
void writeBlankJpxPage(const std::filesystem::path &path, int width, int height);

// `count` nested saves of the graphics state (q) around a fill.
void writeNestedSaves(const std::filesystem::path &path, int count);

} // namespace fixture
