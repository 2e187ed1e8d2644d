/*
 * Checks and resolves the --ocr language list. isLanguageList judges its shape, which the
 * command-line parser also uses to tell a list from a file. recognitionFor splits the list on '+'
 * or ',' and keeps each name only when installed language data has it.
 */
#include "RecognitionOption.h"

#include "CommandLine.h"

#include <algorithm>

namespace pagrex::cli {

namespace {

bool isSeparator(char c)
{
    return c == '+' || c == ',';
}

} // namespace

bool isLanguageList(std::string_view text)
{
    bool afterName = false;
    for (const char c : text) {
        // A separator must follow a name, so "+eng", "eng++ita" and "eng+" all fail; an empty text
        // ends with afterName false and fails too.
        if (isSeparator(c)) {
            if (!afterName)
                return false;
            afterName = false;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            afterName = true;
        } else {
            return false;
        }
    }
    return afterName;
}

TextRecognition recognitionFor(std::string_view list)
{
    // An empty list means --ocr was given alone, so the default languages are used.
    if (list.empty())
        return defaultTextRecognition("");
    if (!isLanguageList(list))
        throw UsageError("--ocr needs languages such as eng or eng+ita, not '" + std::string(list) + "'");
    const std::vector<std::string> installed = installedRecognitionLanguages();
    TextRecognition recognition;
    while (!list.empty()) {
        // For the last name, find_first_of gives npos, which min clamps to the size; remove_prefix
        // then empties the list and the loop ends.
        const std::size_t end = std::min(list.find_first_of("+,"), list.size());
        const std::string name(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
        if (std::find(installed.begin(), installed.end(), name) == installed.end()) {
            std::string names;
            for (const std::string &language : installed)
                names += (names.empty() ? "" : ", ") + language;
            throw UsageError("no installed language data for '" + name + "' in " + recognitionDataFolder().string() +
                             " (installed: " + (names.empty() ? "none" : names) + ")");
        }
        // A repeated name such as in "eng+eng" is kept once, in the order first seen.
        if (std::find(recognition.languages.begin(), recognition.languages.end(), name) == recognition.languages.end())
            recognition.languages.push_back(name);
    }
    return recognition;
}

} // namespace pagrex::cli
