#include "WordReader.h"

#include "LanguageData.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <stdexcept>

namespace pagrex {

namespace {

using RecognisedWords::Word;

// A word's text as Tesseract gives it, cut to whole characters within largestWordBytes; empty
// when it is not text a word may hold.
std::string wordText(const char *text)
{
    std::string word(text ? text : "");
    if (word.size() > RecognisedWords::largestWordBytes) {
        std::size_t end = RecognisedWords::largestWordBytes;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            --end;
        word.resize(end);
    }
    return RecognisedWords::isWordText(word) ? word : std::string();
}

} // namespace

struct WordReader::Recogniser
{
    tesseract::TessBaseAPI api;
};

WordReader::WordReader(const std::vector<std::string> &languages)
{
    for (const std::string &language : languages)
        m_languages += (m_languages.empty() ? "" : "+") + language;
}

WordReader::~WordReader() = default;

std::unique_ptr<WordReader::Recogniser> WordReader::taken()
{
    // One set-up at a time: Tesseract's parameters are partly process-wide while it reads them.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_idle.empty()) {
        std::unique_ptr<Recogniser> recogniser = std::move(m_idle.back());
        m_idle.pop_back();
        return recogniser;
    }
    auto recogniser = std::make_unique<Recogniser>();
    // No data path: every file Tesseract asks for comes from memory, by name.
    if (recogniser->api.Init(nullptr, 0, m_languages.c_str(), tesseract::OEM_LSTM_ONLY, nullptr, 0, nullptr, nullptr,
                             false, &LanguageData::readLanguageFile) != 0)
        throw std::runtime_error("cannot set up text recognition");
    recogniser->api.SetPageSegMode(tesseract::PSM_AUTO);
    return recogniser;
}

void WordReader::giveBack(std::unique_ptr<Recogniser> recogniser)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_idle.push_back(std::move(recogniser));
}

std::vector<Word> WordReader::words(const unsigned char *grey, int width, int height, int stride, int dpi)
{
    // A recogniser that threw is dropped with its state, whatever that is.
    std::unique_ptr<Recogniser> recogniser = taken();
    tesseract::TessBaseAPI &api = recogniser->api;
    api.SetImage(grey, width, height, 1, stride);
    api.SetSourceResolution(dpi);
    if (api.Recognize(nullptr) != 0)
        throw std::runtime_error("text recognition failed");
    std::vector<Word> words;
    const std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
    const auto level = tesseract::RIL_WORD;
    // Every word of a line gets the line's height, so that it is laid at one size on one
    // baseline with the others, and readers of the text see one line where the page has one.
    int lineTop = 0, lineBottom = 0;
    if (iterator && !iterator->Empty(level)) {
        do {
            int left = 0, top = 0, right = 0, bottom = 0;
            if (iterator->IsAtBeginningOf(tesseract::RIL_TEXTLINE) &&
                !iterator->BoundingBox(tesseract::RIL_TEXTLINE, &left, &lineTop, &right, &lineBottom))
                continue;
            const std::unique_ptr<char[]> text(iterator->GetUTF8Text(level));
            Word word;
            word.text = wordText(text.get());
            if (word.text.empty() || !iterator->BoundingBox(level, &left, &top, &right, &bottom))
                continue;
            top = std::min(top, lineTop);
            bottom = std::max(bottom, lineBottom);
            word.box = {std::max(0, left), std::max(0, top), std::min(width, right), std::min(height, bottom)};
            if (word.box.x0 < word.box.x1 && word.box.y0 < word.box.y1)
                words.push_back(std::move(word));
        } while (iterator->Next(level));
    }
    api.Clear();
    giveBack(std::move(recogniser));
    return words;
}

} // namespace pagrex
