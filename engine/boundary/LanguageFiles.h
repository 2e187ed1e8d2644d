#pragma once

#include "RegularFile.h"
#include "RendererProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace pagrex::PDFRasterizer {

// The data of the languages a renderer reads words in, opened here (regular files only) from
// recognitionDataFolder(), so that the renderer gets descriptors and never a path.
class LanguageFiles
{
public:
    // Opens each language's data. Throws std::filesystem::filesystem_error when a name is not a
    // language name, is named twice, there are more than largestLanguageCount, or the data is
    // not there.
    explicit LanguageFiles(const std::vector<std::string> &languages);

    // Tells a renderer started for render which languages to read words in: none when there
    // are none.
    void sendTo(RendererProcess &renderer) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<RegularFile>> m_files;
};

} // namespace pagrex::PDFRasterizer
