// The output writer: numbers that read back as they were given, and a cross-reference stream
// where the classic table's ten-digit offsets would overflow (10 GB outputs).
#include "PDFRasterizer.h"
#include "PDFStreamWriter.h"
#include "PDFTools.h"
#include "PageLimits.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <turbojpeg.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pagrex::PDFStreamWriter;

namespace {

// An 8 x 8 grey picture, made with libjpeg-turbo.
std::vector<unsigned char> greyJPEG()
{
    // Sixty-four samples of mid grey, encoded as a one-channel JPEG at quality 80.
    const std::vector<unsigned char> grey(8 * 8, 128);
    // The unique_ptr with tjDestroy as its deleter frees the compressor on every way out,
    // including the throw.
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    // tjCompress2 allocates the buffer itself when it is null on entry; tjFree releases it once
    // the bytes are copied.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (tjCompress2(encoder.get(), grey.data(), 8, 8, 8, TJPF_GRAY, &buffer, &size, TJSAMP_GRAY, 80, 0) != 0)
        throw std::runtime_error("cannot make the test picture");
    std::vector<unsigned char> bytes(buffer, buffer + size);
    tjFree(buffer);
    return bytes;
}

// A one-page document per size (width, height in points), each page a small grey JPEG,
// written with the given table limit.
void writePages(const fs::path &path, const std::vector<std::pair<double, double>> &sizes,
                std::uint64_t tableOffsetLimit = PDFStreamWriter::largestTableOffset)
{
    const std::vector<unsigned char> jpeg = greyJPEG();
    // O_TRUNC makes each call replace whatever an earlier row wrote at the same path.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    auto writer = PDFStreamWriter::create(descriptor, path, "Pagrex", tableOffsetLimit);
    ::close(descriptor);
    // ASSERT inside a void helper only returns from the helper; the calling test carries on to
    // read the file.
    ASSERT_TRUE(writer);
    for (const auto &[width, height] : sizes)
        writer->addJPEGPage(width, height, 1, 0, jpeg, PDFStreamWriter::Colours::grey, 8, 8);
    writer->finish();
}

// Plain substring test, used to find markers in the written PDF text.
bool holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(PDFStreamWriter, SwitchesToACrossReferenceStreamWhereTheTableCannotHoldAnOffset)
{
    TestFolder folder;
    const std::vector<std::pair<double, double>> letters(3, {612, 792});
    // The catalog comes last, at the largest offset of any object.
    writePages(folder / "probe.pdf", letters);
    const std::size_t catalogOffset = readFile(folder / "probe.pdf").find("1 0 obj\n<< /Type /Catalog");
    ASSERT_NE(catalogOffset, std::string::npos);

    struct Row
    {
        const char *name;
        std::uint64_t limit;
        bool stream;
    };
    const Row rows[] = {
        {"every offset fits", catalogOffset, false},
        {"the catalog's offset does not fit", catalogOffset - 1, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path pdf = folder / "out.pdf";
        writePages(pdf, letters, row.limit);
        const std::string text = readFile(pdf);
        // A classic table begins with an xref line followed by its first subsection, which starts
        // at object 0.
        EXPECT_EQ(holds(text, "\nxref\n0 "), !row.stream);
        EXPECT_EQ(holds(text, "/Type /XRef"), row.stream);
        EXPECT_EQ(holds(text, "/Version /1.5"), row.stream); // streams came with PDF 1.5
        // Read by qpdf, poppler and MuPDF.
        const auto check = pdftools::qpdfCheck(pdf);
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const auto summary = pdftools::summary(pdf);
        EXPECT_EQ(summary.pageCount, 3);
        EXPECT_EQ(summary.creator, "Pagrex");
        EXPECT_EQ(pagrex::PDFRasterizer::inspect(pdf).pageCount, 3);
    }
}

// Widths are float values, and each must be written with as many decimals as it takes to read back
// as the same float. This holds both in the media box and in the cm that scales the picture. 1e-30
// is written out in full, with no exponent.
TEST(PDFStreamWriter, WritesSizesThatReadBackAsTheSameNumbers)
{
    struct Row
    {
        double width;
        const char *written;
    };
    const Row rows[] = {
        {612, "612"},          {612.1f, "612.1"},
        {0.00001f, "0.00001"}, // four decimals made these 0: an empty page
        {0.00004f, "0.00004"}, {1e-30f, "0.000000000000000000000000000001"},
    };
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.written);
        ASSERT_TRUE(pagrex::canWritePageSize(row.width, 792));
        writePages(folder / "out.pdf", {{row.width, 792}});
        const std::string text = readFile(folder / "out.pdf");
        EXPECT_TRUE(holds(text, std::string("/MediaBox [0 0 ") + row.written + " 792]"));
        EXPECT_TRUE(holds(text, std::string("q ") + row.written + " 0 0 792 0 0 cm"));
        // strtof of the written text equals the width as a float, so the text loses nothing.
        EXPECT_EQ(std::strtof(row.written, nullptr), float(row.width));
    }
}

TEST(PDFStreamWriter, RefusesSizesItCannotWrite)
{
    // Zero, negatives, infinity and NaN are refused, along with 1e-50 and 1e39, which a float
    // cannot hold (they round to zero or overflow). Either side of the page is checked.
    for (const double width :
         {0.0, -1.0, 1e-50, 1e39, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(width);
        EXPECT_FALSE(pagrex::canWritePageSize(width, 792));
        EXPECT_FALSE(pagrex::canWritePageSize(792, width));
    }
}
