#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pagrex {

// Whether a rebuild gives its pages searchable text, and in which languages: an invisible layer
// of the words the renderer reads from each page's own picture (never from the source's text),
// placed over the words it read, so that search, copy and screen readers find them. No
// languages: no recognition, and the output is exactly what it is without it.
struct TextRecognition
{
    // Tesseract's names of installed language data ("eng", "ita"), the first the main one.
    std::vector<std::string> languages;

    bool isOn() const { return !languages.empty(); }
    friend bool operator==(const TextRecognition &, const TextRecognition &) = default;
};

// The folder of Tesseract's language data: $TESSDATA_PREFIX when set, as Tesseract reads it,
// else where Debian installs it (/usr/share/tesseract-ocr/5/tessdata).
std::filesystem::path recognitionDataFolder();

// The languages whose data is installed there, sorted by name; the orientation data (osd),
// which is no language, is left out. Empty when the folder cannot be read.
std::vector<std::string> installedRecognitionLanguages();

// The languages of wanted whose data is installed, in wanted's order, each once: a choice made
// earlier may name data since removed, and only installed names can be opened.
std::vector<std::string> installedRecognitionLanguages(const std::vector<std::string> &wanted);

// English, then the interface language when it is another and installed ("ita" for "it").
// interfaceLanguage: an ISO 639-1 code such as "en" or "it", or empty.
TextRecognition defaultTextRecognition(const std::string &interfaceLanguage);

} // namespace pagrex
