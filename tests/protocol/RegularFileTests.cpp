// Opening the source once more for another page worker: the very file that was opened, read
// from its own position.
#include "RegularFile.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string readAll(std::FILE *stream)
{
    std::string text;
    char buffer[64];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, stream))
        text.append(buffer, count);
    return text;
}

} // namespace

TEST(RegularFile, ReopenedIsTheSameFileWithAPositionOfItsOwn)
{
    TestFolder folder;
    writeFile(folder / "source.pdf", "%PDF-1.4 first");
    const auto opened = pagrex::RegularFile::open(folder / "source.pdf");
    ASSERT_TRUE(opened);
    char start[4] = {};
    ASSERT_EQ(std::fread(start, 1, 3, opened->stream()), 3u);
    // Another file now bears the name.
    writeFile(folder / "other.pdf", "%PDF-1.4 second");
    std::filesystem::rename(folder / "other.pdf", folder / "source.pdf");

    const auto again = opened->reopened();
    ASSERT_TRUE(again);
    EXPECT_EQ(readAll(again->stream()), "%PDF-1.4 first");
    EXPECT_EQ(readAll(opened->stream()), "F-1.4 first");
    EXPECT_EQ(again->permissions(), opened->permissions());
}
