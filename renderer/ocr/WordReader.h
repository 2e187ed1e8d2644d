#pragma once

#include "RecognisedWords.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace pagrex {

// Reads the words on grey page bitmaps with Tesseract, in the languages received from the
// engine (LanguageData.h), on any number of page workers at once: each read takes a recogniser
// of its own from a pool, which grows to as many as read at the same time. Nothing is opened:
// the language data is in memory.
class WordReader
{
public:
    // languages: Tesseract's names, the first the main one; at least one.
    explicit WordReader(const std::vector<std::string> &languages);
    ~WordReader();
    WordReader(const WordReader &) = delete;
    WordReader &operator=(const WordReader &) = delete;

    // The words of a width x height bitmap of one byte a pixel (rows of stride bytes, from the
    // top) drawn at dpi, in reading order, with boxes inside the bitmap as high as their line
    // (at least), and text that passes
    // RecognisedWords::isWordText (a word that would not is left out, or cut at a character
    // within largestWordBytes). Throws std::bad_alloc when memory runs out, and
    // std::runtime_error when Tesseract cannot be set up or fails on the page.
    std::vector<RecognisedWords::Word> words(const unsigned char *grey, int width, int height, int stride, int dpi);

private:
    struct Recogniser;
    std::unique_ptr<Recogniser> taken();
    void giveBack(std::unique_ptr<Recogniser> recogniser);

    std::string m_languages; // as Tesseract takes them: "eng+ita"
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Recogniser>> m_idle;
};

} // namespace pagrex
