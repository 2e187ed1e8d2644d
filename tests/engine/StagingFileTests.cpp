// The hidden staging file: readable by its owner only and held while it is written, the
// output given the source's permissions within the umask, and the staging files a crash
// left removed by the next run into the same folder while those of live runs stay.
#include "FixturePDF.h"
#include "PDFRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

mode_t permissionsOf(const fs::path &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// An open file with an exclusive flock on it, as a live run holds its staging file.
class HeldFile
{
public:
    explicit HeldFile(const fs::path &path)
        : m_descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600))
    {
        ::flock(m_descriptor, LOCK_EX);
    }
    ~HeldFile() { ::close(m_descriptor); }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

private:
    int m_descriptor;
};

// Whether some open file holds a flock on the file: a fresh open cannot take one.
bool isHeld(const fs::path &path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    {}
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

fs::path stagingFileIn(const TestFolder &folder)
{
    for (const std::string &name : folder.names()) {
        if (name.rfind(".Pagrex-staging-", 0) == 0)
            return folder / name;
    }
    return {};
}

void flatten(const fs::path &source, const fs::path &output, const pagrex::ProgressCallback &progress = {})
{
    PDFRasterizer::rebuild(source, output, QualityPreset::compact, progress, [] { return false; });
}

} // namespace

TEST(StagingFile, IsReadableByItsOwnerOnlyAndHeldWhileWritten)
{
    TestFolder source, output;
    fixture::writeFilledDocument(source / "in.pdf", 2);
    fs::permissions(source / "in.pdf", fs::perms(0644));
    int checked = 0;
    flatten(source / "in.pdf", output / "out.pdf", [&](const pagrex::PDFProcessingProgress &) {
        const fs::path staging = stagingFileIn(output);
        ASSERT_FALSE(staging.empty());
        EXPECT_EQ(permissionsOf(staging), 0600u);
        EXPECT_TRUE(isHeld(staging));
        ++checked;
    });
    EXPECT_EQ(checked, 3);
}

TEST(StagingFile, TheOutputTakesTheSourcePermissionsWithinTheUmask)
{
    struct Row
    {
        mode_t source;
        mode_t umask;
        mode_t output;
    };
    const Row rows[] = {
        {0600, 022, 0600}, // a private file stays private
        {0640, 022, 0640}, {0644, 022, 0644}, {0666, 022, 0644}, // never more than the umask allows
        {0644, 077, 0600}, {0400, 022, 0400},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << std::oct << "source " << row.source << ", umask " << row.umask);
        TestFolder folder;
        fixture::writeFilledDocument(folder / "in.pdf", 1);
        fs::permissions(folder / "in.pdf", fs::perms(row.source));
        const ScopedUmask umask(row.umask);
        flatten(folder / "in.pdf", folder / "out.pdf");
        EXPECT_EQ(permissionsOf(folder / "out.pdf"), row.output);
    }
}

TEST(StagingFile, TheNextRunRemovesAbandonedOnesAndKeepsLiveOnes)
{
    TestFolder source, output;
    fixture::writeFilledDocument(source / "in.pdf", 1);
    // Left by a run that died: nobody holds it.
    writeFile(output / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000A.pdf", "%PDF-1.4\n");
    // Being written by a live run.
    const HeldFile live(output / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000B.pdf");
    // Not staging files, whatever they hold.
    writeFile(output / ".Pagrex-staging-notes.txt", "");
    writeFile(output / "Pagrex-staging-visible.pdf", "");
    fs::create_directory(output / ".Pagrex-staging-folder.pdf");
    fs::create_symlink(source / "in.pdf", output / ".Pagrex-staging-link.pdf");

    flatten(source / "in.pdf", output / "out.pdf");

    EXPECT_EQ(output.names(), (std::vector<std::string>{
                                  ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000B.pdf",
                                  ".Pagrex-staging-folder.pdf",
                                  ".Pagrex-staging-link.pdf",
                                  ".Pagrex-staging-notes.txt",
                                  "Pagrex-staging-visible.pdf",
                                  "out.pdf",
                              }));
    EXPECT_TRUE(fs::exists(source / "in.pdf"));
}

TEST(StagingFile, AnotherUsersAbandonedOneStays)
{
    // Only the superuser can make a file another user's, and only the superuser could remove it
    // from a folder where the sticky bit protects it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to give a file to another user";
    TestFolder source, output;
    fixture::writeFilledDocument(source / "in.pdf", 1);
    fs::permissions(output.path(), fs::perms(01777)); // a shared folder, as /tmp
    const fs::path othersOwn = output / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000C.pdf";
    const fs::path ourOwn = output / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000D.pdf";
    writeFile(othersOwn, "%PDF-1.4\n");
    writeFile(ourOwn, "%PDF-1.4\n");
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(othersOwn.c_str(), nobody, nobody), 0);

    flatten(source / "in.pdf", output / "out.pdf");

    EXPECT_EQ(output.names(), (std::vector<std::string>{othersOwn.filename().string(), "out.pdf"}));
}
