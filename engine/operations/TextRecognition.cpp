/*
 * Finds Tesseract's language data and chooses languages from it. The folder comes from the
 * environment or a built-in default, and its .traineddata files give the installed names. Both the
 * filter for a saved choice and the default choice read that list again on each call.
 */
#include "TextRecognition.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace pagrex {

namespace {

constexpr std::string_view dataSuffix = ".traineddata";

} // namespace

fs::path recognitionDataFolder()
{
    // An empty TESSDATA_PREFIX counts as unset.
    if (const char *prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix)
        return prefix;
    return PAGREX_TESSDATA_FOLDER;
}

std::vector<std::string> installedRecognitionLanguages()
{
    std::vector<std::string> languages;
    std::error_code error;
    // An error in opening or stepping ends the scan with what was found so far, so a missing
    // folder gives an empty list.
    for (fs::directory_iterator entry(recognitionDataFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // A file named only ".traineddata" is skipped, as it has no name before the suffix.
        if (name.ends_with(dataSuffix) && name.size() > dataSuffix.size() && name != "osd.traineddata")
            languages.push_back(name.substr(0, name.size() - dataSuffix.size()));
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::vector<std::string> installedRecognitionLanguages(const std::vector<std::string> &wanted)
{
    const std::vector<std::string> installed = installedRecognitionLanguages();
    std::vector<std::string> kept;
    for (const std::string &language : wanted) {
        // binary_search relies on the sorted list; a name wanted twice is kept once, at its first
        // place.
        if (std::binary_search(installed.begin(), installed.end(), language) &&
            std::find(kept.begin(), kept.end(), language) == kept.end())
            kept.push_back(language);
    }
    return kept;
}

TextRecognition defaultTextRecognition(const std::string &interfaceLanguage)
{
    // The interface languages and Tesseract's names for them.
    static const std::map<std::string, std::string> names = {{"en", "eng"}, {"it", "ita"}};
    TextRecognition recognition{{"eng"}};
    const auto found = names.find(interfaceLanguage);
    const std::vector<std::string> installed = installedRecognitionLanguages();
    // English always comes first; "it" adds "ita" only when it is installed, while "en", an empty
    // code or an unknown one leaves English alone.
    if (found != names.end() && found->second != "eng" &&
        std::find(installed.begin(), installed.end(), found->second) != installed.end())
        recognition.languages.push_back(found->second);
    return recognition;
}

} // namespace pagrex
