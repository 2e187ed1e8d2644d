/*
 * Opens the recognition data of each named language in recognitionDataFolder() as a regular file,
 * checking every name before its file is opened. Names and files are kept in two vectors whose
 * entries match by index. The files stay open as long as the object does, so sendTo can pass their
 * descriptors to a renderer at any time.
 */
#include "LanguageFiles.h"

#include "RecognisedWords.h"
#include "TextRecognition.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pagrex::PDFRasterizer {

LanguageFiles::LanguageFiles(const std::vector<std::string> &languages)
{
    const fs::path folder = recognitionDataFolder();
    // The count is checked before any file is opened, so the error names the folder and not one
    // file.
    if (languages.size() > RecognisedWords::largestLanguageCount)
        throw fs::filesystem_error("too many languages to read text in", folder,
                                   std::make_error_code(std::errc::invalid_argument));
    for (const std::string &name : languages) {
        const fs::path path = folder / (name + ".traineddata");
        // A repeat is found among the names already accepted: with {"eng", "eng"}, the second
        // "eng" is found and throws.
        if (!RecognisedWords::isLanguageName(name) || std::find(m_names.begin(), m_names.end(), name) != m_names.end())
            throw fs::filesystem_error("not a language to read text in", path,
                                       std::make_error_code(std::errc::invalid_argument));
        std::unique_ptr<RegularFile> file = RegularFile::open(path);
        if (!file)
            throw fs::filesystem_error("no data to read text in this language", path,
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        // Both vectors grow only after the open succeeds, so entry i of m_names always names the
        // file in entry i of m_files.
        m_names.push_back(name);
        m_files.push_back(std::move(file));
    }
}

void LanguageFiles::sendTo(RendererProcess &renderer) const
{
    std::vector<RendererProcess::Language> languages;
    for (std::size_t index = 0; index < m_names.size(); ++index)
        languages.push_back({m_names[index], m_files[index]->descriptor()});
    renderer.sendLanguages(languages);
}

} // namespace pagrex::PDFRasterizer
