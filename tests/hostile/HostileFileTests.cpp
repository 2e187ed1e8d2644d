// Hostile files through pagrex-cli, run as a child process under a memory limit: each ends in
// a clean message (or a correct file) within ctest's time limit, keeps its memory within the
// renderer's one budget however many workers draw it, never crashes, and leaves nothing behind
// but the source.
#include "ChildProcess.h"
#include "FixturePDF.h"
#include "HostilePDF.h"
#include "MemoryBudget.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <turbojpeg.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// Room for the renderer's budget, a big stack and the program: a runaway past the budget
// fails inside the child instead of taking the machine.
constexpr ChildLimits limits{std::size_t(3) << 30};
// Room for eight workers' big stacks as well, which are address space: the renderer's own cap
// is the one that holds then.
constexpr ChildLimits eightWorkers{std::size_t(8) << 30};
// What a run's processes may hold at most together: the renderer's budget, which counts every
// block it holds, plus what lies outside it: the programs' code and data, thread stacks, what
// glibc's arenas keep at their tops, and the command-line program. Without the budget, the runs
// below would reach the address limit.
constexpr long memoryBoundKiB = long((pagrex::MemoryBudget::processBytes + (std::size_t(128) << 20)) / 1024);

const std::string cannotRender = "Pagrex could not render page 1.";
const std::string unreadable = "The selected file is not a readable PDF.";
const std::string cancelled = "The PDF operation was cancelled.";

class HostileFiles : public testing::Test
{
protected:
    ChildProcess start(const std::vector<std::string> &arguments, const ChildLimits &childLimits = limits)
    {
        std::vector<std::string> command = {PAGREX_CLI};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return ChildProcess(command, childLimits, m_tmpdir.path(), m_scratch.path());
    }
    ChildExit run(const std::vector<std::string> &arguments, const ChildLimits &childLimits = limits)
    {
        return start(arguments, childLimits).wait();
    }

    // Checks that a run failed cleanly with the message on its one file, within the memory
    // bound, leaving the folder and the temporary directory as they were.
    void expectCleanFailure(const ChildExit &exit, const fs::path &file, const std::string &message,
                            const std::vector<std::string> &folderNames)
    {
        EXPECT_EQ(exit.signal, 0);
        EXPECT_EQ(exit.exitCode, 1);
        EXPECT_EQ(exit.errors, "pagrex-cli: " + file.string() + ": " + message + "\n");
        EXPECT_EQ(exit.output, "");
        EXPECT_LE(exit.peakMemoryKiB, memoryBoundKiB);
        EXPECT_EQ(m_folder.names(), folderNames);
        EXPECT_EQ(m_tmpdir.names(), std::vector<std::string>{});
    }

    TestFolder m_folder; // where the hostile files are and outputs would go
    TestFolder m_tmpdir; // the child's TMPDIR, where nothing may appear
    TestFolder m_scratch; // the child's standard output and error
};

// The first half of a JPEG picture of width x height pixels: a damaged image as scanners and
// broken downloads leave them.
std::string truncatedJpeg(int width, int height)
{
    const std::vector<unsigned char> pixels(std::size_t(width) * height * 3, 90);
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (tjCompress2(encoder.get(), pixels.data(), width, width * 3, height, TJPF_RGB, &buffer, &size, TJSAMP_420, 80,
                    0) != 0)
        throw std::runtime_error("cannot make the fixture's JPEG");
    std::string bytes(reinterpret_cast<const char *>(buffer), size / 2);
    tjFree(buffer);
    return bytes;
}

// Waits until a staging file shows in the folder, when the run is inside its first page, or
// until the child has ended without one.
void waitForStagingFile(const TestFolder &folder, const ChildProcess &child)
{
    while (!folder.holdsStagingFile() && !child.hasEnded())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Waits until the child has the file open, when it is drawing it or about to, or until it has
// ended without.
void waitForReading(const ChildProcess &child, const fs::path &file)
{
    while (!child.holdsOpen(file) && !child.hasEnded())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Waits until the child has started its renderer, while the child runs; the renderer's pid.
pid_t waitForRenderer(const ChildProcess &child)
{
    for (;;) {
        const std::vector<pid_t> renderers = child.children();
        if (!renderers.empty())
            return renderers.front();
        if (child.hasEnded())
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The lines of /proc/PID/status that start with these names.
std::vector<std::string> statusLines(pid_t pid, const std::vector<std::string> &names)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::vector<std::string> found;
    for (std::string line; std::getline(status, line);) {
        for (const std::string &name : names) {
            if (line.rfind(name + ":", 0) == 0)
                found.push_back(line);
        }
    }
    return found;
}

// Deflate of `bytes` zero bytes, made in pieces: a bomb of gigabytes from a few megabytes.
std::string deflatedZeros(std::size_t bytes)
{
    z_stream stream = {};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot start zlib");
    const std::vector<unsigned char> zeros(std::size_t(1) << 20, 0);
    std::string out;
    std::vector<unsigned char> buffer(std::size_t(1) << 16);
    std::size_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<unsigned char *>(zeros.data());
        stream.avail_in = uInt(piece);
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char *>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

} // namespace

TEST_F(HostileFiles, EndInACleanErrorWithinTheMemoryBudget)
{
    struct Case
    {
        const char *name;
        void (*write)(const fs::path &);
        const char *quality;
        std::string message;
    };
    const Case cases[] = {
        // MuPDF's page loading recursed 52,000 frames deep into an 8 MB stack, then crashed.
        {"100,000 nested forms",
         [](const fs::path &pdf) { fixture::writeNestedForms(pdf, 100'000, "0 0 1 rg 0 0 9 9 re f"); }, "compact",
         cannotRender},
        // MuPDF leaves out what lies deeper than its exception stack: a blank page, unless refused.
        {"forms nested past what MuPDF draws",
         [](const fs::path &pdf) { fixture::writeNestedForms(pdf, 100, "0 0 1 rg 0 0 9 9 re f"); }, "compact",
         cannotRender},
        {"resources nested past the limit", [](const fs::path &pdf) { fixture::writeNestedResources(pdf, 100'000); },
         "compact", cannotRender},
        // Each clip holds a page-sized mask: gigabytes from a few kilobytes.
        {"1,000 nested clips at compact", [](const fs::path &pdf) { fixture::writeNestedClips(pdf, 1000); }, "compact",
         cannotRender},
        {"1,000 nested clips at high", [](const fs::path &pdf) { fixture::writeNestedClips(pdf, 1000); }, "high",
         cannotRender},
        // Within the pixel limit but longer than a JPEG's side.
        {"a page 40,000 by 100 points at compact",
         [](const fs::path &pdf) { fixture::writeDocument(pdf, {fixture::filledPage("0 0 1", 40000, 100)}); },
         "compact", "Page 1 would require 32,000,001 pixels and is too large to process safely."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pdf = m_folder / "hostile.pdf";
        c.write(pdf);
        for (const char *command : {"flatten", "estimate"}) {
            SCOPED_TRACE(command);
            expectCleanFailure(run({command, "--quality", c.quality, pdf.string()}), pdf, c.message, {"hostile.pdf"});
        }
        fs::remove(pdf);
    }
}

TEST_F(HostileFiles, PagesAsDeepAsMuPDFDrawsNeedNoStackOfTheCaller)
{
    // Drawing 80 nested forms takes MuPDF between 128 and 256 KB of stack: a program that drew
    // on its own threads crashed under `ulimit -s 64`. The engine's threads have their own size.
    const fs::path pdf = m_folder / "deep.pdf";
    fixture::writeNestedForms(pdf, 80, "0 0 1 rg 0 0 612 792 re f");
    const ChildExit exit = run({"flatten", pdf.string()}, ChildLimits{limits.addressSpaceBytes, 64 << 10});
    EXPECT_EQ(exit.signal, 0);
    EXPECT_EQ(exit.exitCode, 0) << exit.errors;
    EXPECT_EQ(m_folder.names(), (std::vector<std::string>{"deep-flattened.pdf", "deep.pdf"}));
}

TEST_F(HostileFiles, AMillionNestedSavesFlattenWithinTheMemoryBudget)
{
    const fs::path pdf = m_folder / "saves.pdf";
    fixture::writeNestedSaves(pdf, 1'000'000);
    const ChildExit exit = run({"flatten", "--quality", "compact", pdf.string()});
    EXPECT_EQ(exit.exitCode, 0) << exit.errors;
    EXPECT_LE(exit.peakMemoryKiB, memoryBoundKiB);
    EXPECT_EQ(m_folder.names(), (std::vector<std::string>{"saves-flattened.pdf", "saves.pdf"}));
}

TEST_F(HostileFiles, OnlyRegularFilesAreRead)
{
    // Each opened by the engine would block its open or feed MuPDF's repair forever.
    ASSERT_EQ(::mkfifo((m_folder / "fifo.pdf").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_folder / "zero.pdf");
    fs::create_symlink("/dev/urandom", m_folder / "random.pdf");
    fs::create_directory(m_folder / "folder.pdf");
    const std::vector<std::string> names = {"fifo.pdf", "folder.pdf", "random.pdf", "zero.pdf"};
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        for (const char *command : {"inspect", "flatten", "estimate"}) {
            SCOPED_TRACE(command);
            expectCleanFailure(run({command, (m_folder / name).string()}), m_folder / name, unreadable, names);
        }
    }
}

TEST_F(HostileFiles, APageThatNeverEndsStopsOnASignal)
{
    // 2^40 runs of a path that paints nothing: no memory grows, only a stop can end the page.
    const fs::path pdf = m_folder / "endless.pdf";
    fixture::writeEndlessPage(pdf);
    struct Case
    {
        const char *command;
        int signal;
    };
    const Case cases[] = {
        {"flatten", SIGINT},
        {"flatten", SIGTERM},
        {"flatten", SIGHUP}, // the terminal closed
        {"estimate", SIGINT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + strsignal(c.signal));
        ChildProcess child = start({c.command, pdf.string()});
        // A flatten shows its staging file before its first page; an estimate writes nothing.
        if (c.command == std::string("flatten"))
            waitForStagingFile(m_folder, child);
        else
            waitForReading(child, pdf);
        child.sendSignal(c.signal);
        const ChildExit exit = child.wait();
        EXPECT_EQ(exit.signal, 0);
        EXPECT_EQ(exit.exitCode, 130);
        EXPECT_EQ(exit.errors, "pagrex-cli: " + pdf.string() + ": " + cancelled + "\n");
        EXPECT_EQ(m_folder.names(), std::vector<std::string>{"endless.pdf"});
        EXPECT_EQ(m_tmpdir.names(), std::vector<std::string>{});
    }
}

TEST_F(HostileFiles, ADamagedImageLeavesNoLibraryMessagesOnStandardError)
{
    // libjpeg warns about the missing data on standard error unless told not to.
    const fs::path pdf = m_folder / "damaged.pdf";
    fixture::PdfBuilder builder;
    const int image = builder.addStream("/Type /XObject /Subtype /Image /Width 300 /Height 300 /ColorSpace /DeviceRGB "
                                        "/BitsPerComponent 8 /Filter /DCTDecode",
                                        truncatedJpeg(300, 300));
    fixture::Page page;
    page.resources = "/XObject << /I " + std::to_string(image) + " 0 R >>";
    page.content = "q 300 0 0 300 100 100 cm /I Do Q";
    builder.addPage(page);
    builder.write(pdf);
    for (const char *command : {"flatten", "estimate"}) {
        SCOPED_TRACE(command);
        const ChildExit exit = run({command, pdf.string()});
        EXPECT_EQ(exit.exitCode, 0);
        EXPECT_EQ(exit.errors, "");
        EXPECT_NE(exit.output, "");
    }
}

TEST_F(HostileFiles, TinyPageSizesAreWrittenAsTheyAre)
{
    // Four decimals wrote these as 0: an empty page, reported as saved.
    for (const char *width : {"0.00001", "0.00004"}) {
        SCOPED_TRACE(width);
        fixture::Page page = fixture::filledPage("0 0 1");
        page.mediaBox = std::string("[0 0 ") + width + " 792]";
        const fs::path pdf = m_folder / "tiny.pdf";
        fixture::writeDocument(pdf, {page});
        const ChildExit exit = run({"flatten", pdf.string()});
        ASSERT_EQ(exit.exitCode, 0) << exit.errors;
        const std::string output = readFile(m_folder / "tiny-flattened.pdf");
        EXPECT_NE(output.find(std::string("/MediaBox [0 0 ") + width + " 792]"), std::string::npos);
        EXPECT_NE(output.find(std::string("q ") + width + " 0 0 792 0 0 cm"), std::string::npos);
        fs::remove(pdf);
        fs::remove(m_folder / "tiny-flattened.pdf");
    }
}

TEST_F(HostileFiles, AbandonedStagingFilesGoAndLiveOnesStay)
{
    // A live run, held inside its endless first page with its staging file beside the source.
    fixture::writeEndlessPage(m_folder / "endless.pdf");
    ChildProcess live = start({"flatten", (m_folder / "endless.pdf").string()});
    waitForStagingFile(m_folder, live);
    const std::vector<std::string> liveNames = m_folder.names();
    // What a crash left: a staging file that nobody holds.
    writeFile(m_folder / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-000000000000.pdf", "%PDF-1.4\n");
    fixture::writeFilledDocument(m_folder / "small.pdf", 1);

    const ChildExit next = run({"flatten", (m_folder / "small.pdf").string()});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    std::vector<std::string> expected = liveNames; // the live staging file among them
    expected.insert(expected.end(), {"small-flattened.pdf", "small.pdf"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(m_folder.names(), expected);

    live.sendSignal(SIGINT);
    EXPECT_EQ(live.wait().exitCode, 130);
    EXPECT_EQ(m_folder.names(), (std::vector<std::string>{"endless.pdf", "small-flattened.pdf", "small.pdf"}));
}

TEST_F(HostileFiles, TheRendererIsSandboxedAndItsDeathFailsOnlyItsFile)
{
    fixture::writeEndlessPage(m_folder / "endless.pdf");
    fixture::writeFilledDocument(m_folder / "next.pdf", 2);
    ChildProcess child = start({"flatten", (m_folder / "endless.pdf").string(), (m_folder / "next.pdf").string()});
    const pid_t renderer = waitForRenderer(child);
    ASSERT_NE(renderer, 0);
    // Locked down before the source is read: wait until the endless page has begun.
    waitForStagingFile(m_folder, child);
    EXPECT_EQ(statusLines(renderer, {"NoNewPrivs", "Seccomp"}),
              (std::vector<std::string>{"NoNewPrivs:\t1", "Seccomp:\t2"}));

    ::kill(renderer, SIGKILL);
    const ChildExit exit = child.wait();
    EXPECT_EQ(exit.signal, 0);
    EXPECT_EQ(exit.exitCode, 1);
    EXPECT_EQ(exit.errors,
              "pagrex-cli: " + (m_folder / "endless.pdf").string() + ": The PDF stopped the renderer on page 1.\n");
    EXPECT_EQ(m_folder.names(), (std::vector<std::string>{"endless.pdf", "next-flattened.pdf", "next.pdf"}));
    EXPECT_NE(exit.output.find("next-flattened.pdf"), std::string::npos);
}

TEST_F(HostileFiles, ADecompressionBombEndsWithinTheMemoryCap)
{
    // 768 MB of image samples behind under a megabyte of deflate. MuPDF decodes the picture
    // at the size it is drawn, a row at a time, so the file flattens; whatever it had to hold
    // is bounded by the document budget, and the renderer's address space by its cap.
    fixture::PdfBuilder builder;
    const int image = builder.addStream("/Type /XObject /Subtype /Image /Width 16000 /Height 16000 /ColorSpace "
                                        "/DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                                        deflatedZeros(std::size_t(16000) * 16000 * 3));
    fixture::Page page;
    page.resources = "/XObject << /I " + std::to_string(image) + " 0 R >>";
    page.content = "q 612 0 0 792 0 0 cm /I Do Q";
    builder.addPage(page);
    const fs::path pdf = m_folder / "bomb.pdf";
    builder.write(pdf);
    for (const char *command : {"estimate", "flatten"}) {
        SCOPED_TRACE(command);
        const ChildExit exit = run({command, "--quality", "compact", pdf.string()});
        EXPECT_EQ(exit.exitCode, 0) << exit.errors;
        EXPECT_LE(exit.peakMemoryKiB, memoryBoundKiB);
        EXPECT_EQ(m_tmpdir.names(), std::vector<std::string>{});
    }
    EXPECT_EQ(m_folder.names(), (std::vector<std::string>{"bomb-flattened.pdf", "bomb.pdf"}));
}

TEST_F(HostileFiles, EightWorkersOnEightHostilePagesStayWithinOneBudget)
{
    // Each worker had a budget of its own: 400 nested clips on each of eight pages took 10 GB.
    const fs::path pdf = m_folder / "hostile.pdf";
    fixture::writeNestedClips(pdf, 400, 8);
    expectCleanFailure(run({"flatten", "--jobs", "8", pdf.string()}, eightWorkers), pdf, cannotRender, {"hostile.pdf"});
}

TEST_F(HostileFiles, AJpxImageThatWouldTakeGigabytesEndsWithinTheBudget)
{
    // libopenjp2 takes its memory from malloc, outside MuPDF's allocator: the decoder set out
    // to hold 16384 x 16384 x 3 samples of four bytes, 3 GiB, and drew the page with them.
    const fs::path pdf = m_folder / "hostile.pdf";
    fixture::writeBlankJpxPage(pdf, 16384, 16384);
    for (const char *command : {"flatten", "estimate"}) {
        SCOPED_TRACE(command);
        expectCleanFailure(run({command, "--jobs", "8", pdf.string()}, eightWorkers), pdf, cannotRender,
                           {"hostile.pdf"});
    }
}

TEST_F(HostileFiles, PagesThatFitTheBudgetAloneFlattenWithEightWorkersAsWithOne)
{
    // Each page holds some 700 MB of transparency layers: drawn side by side they need more
    // than the budget, so the pages refused memory are drawn again alone, and come out the same.
    std::vector<std::string> outputs;
    for (const char *jobs : {"1", "8"}) {
        SCOPED_TRACE(jobs);
        const fs::path folder = m_folder / (std::string("jobs-") + jobs);
        fs::create_directory(folder);
        fixture::writeNestedGroups(folder / "heavy.pdf", 45, 4);
        const ChildExit exit = run({"flatten", "--jobs", jobs, (folder / "heavy.pdf").string()}, eightWorkers);
        EXPECT_EQ(exit.exitCode, 0) << exit.errors;
        EXPECT_LE(exit.peakMemoryKiB, memoryBoundKiB);
        outputs.push_back(readFile(folder / "heavy-flattened.pdf"));
    }
    EXPECT_FALSE(outputs.front().empty());
    EXPECT_TRUE(outputs.front() == outputs.back());
}
