#pragma once

#include "RecognisedWords.h"

#include <string>
#include <vector>

// The invisible text over a page's picture: each recognised word written in text rendering mode
// 3 (neither filled nor stroked), in the order it was read, over the box it was read in, so that
// viewers highlight the right place when they find it, copy it in order and read it aloud.
//
// One font serves every script: the glyphless font (GlyphlessFont.h) as a CID font with
// Identity-H encoding, whose character codes are the text's UTF-16 code units (characters beyond
// the Basic Multilingual Plane become U+FFFD), and a ToUnicode map that gives each code back as
// itself. Nothing is drawn, so no glyph needs to look like its character.
namespace pagrex::TextLayer {

// The name pages give the font in their resources.
inline constexpr std::string_view fontName = "F0";

// Content stream operators that lay the words, read on a bitmap of this size spread over the
// whole page of width x height units, over the page; empty without words. Text is written as
// hexadecimal strings: nothing in it can end them early.
std::string content(const std::vector<RecognisedWords::Word> &words, BitmapSize bitmap, double width, double height);

// The font's objects, the first (the font pages name) numbered `first` and the others after it:
// each one's dictionary, and stream where it has one, without "obj" and "endobj".
std::vector<std::string> fontObjects(int first);

} // namespace pagrex::TextLayer
