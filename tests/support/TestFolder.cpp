/*
 * Creates a private temporary folder with mkdtemp and removes it recursively on destruction. It
 * also offers sorted listings and whole-file binary read and write helpers.
 */
#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pagrex-engine-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place inside pattern's buffer, so pattern holds the created
    // path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_path = pattern;
}

TestFolder::~TestFolder()
{
    std::error_code ignored;
    // This restores owner rights on the folder itself before removal, in case a test took them
    // away. Errors are collected rather than thrown, because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TestFolder::names() const
{
    std::vector<std::string> result;
    for (const auto &entry : std::filesystem::directory_iterator(m_path))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

bool TestFolder::holdsStagingFile() const
{
    const auto all = names();
    // A leftover name beginning with .Pagrex-staging- makes this true.
    return std::any_of(all.begin(), all.end(),
                       [](const std::string &name) { return name.starts_with(".Pagrex-staging-"); });
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // A file that cannot be opened yields an empty string rather than an exception.
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::filesystem::path &path, const std::string &contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // The stream's state is checked only after writing, so a failure to open and a failure to
    // write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
