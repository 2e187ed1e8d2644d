#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary directory, removed with everything in it.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

    // Names of the items directly inside, hidden ones included, sorted.
    std::vector<std::string> names() const;
    bool holdsStagingFile() const;

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::filesystem::path &path);
void writeFile(const std::filesystem::path &path, const std::string &contents);
