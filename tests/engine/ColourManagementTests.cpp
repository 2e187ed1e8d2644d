#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "PDFRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>

using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

// Ghostscript's profiles (package ghostscript). Its sRGB and default CMYK profiles are the
// very files MuPDF builds in as the page bitmap's sRGB and DeviceCMYK's default.
const std::filesystem::path profileFolder = "/usr/share/color/icc/ghostscript";

std::string profileBytes(const std::string &name)
{
    const std::filesystem::path path = profileFolder / name;
    if (!std::filesystem::exists(path))
        throw std::runtime_error("missing " + path.string() + " (Debian package ghostscript)");
    return readFile(path);
}

using Profile = std::unique_ptr<void, cmsBool (*)(cmsHPROFILE)>;

Profile openProfile(const std::string &bytes)
{
    Profile profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())), cmsCloseProfile);
    if (!profile)
        throw std::runtime_error("Little CMS cannot read a test profile");
    return profile;
}

// What a colour becomes in the page bitmap, computed by Little CMS with the rendering intent
// MuPDF uses by default: relative colorimetric with black point compensation.
Rgb expectedColour(cmsHPROFILE source, cmsUInt32Number inputFormat, const void *input)
{
    const Profile srgb = openProfile(profileBytes("srgb.icc"));
    cmsHTRANSFORM transform = cmsCreateTransform(source, inputFormat, srgb.get(), TYPE_RGB_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION);
    if (!transform)
        throw std::runtime_error("Little CMS cannot make a test transform");
    cmsUInt16Number rgb[3];
    cmsDoTransform(transform, input, rgb, 1);
    cmsDeleteTransform(transform);
    const auto level = [](cmsUInt16Number value) { return int(std::lround(value / 257.0)); };
    return {level(rgb[0]), level(rgb[1]), level(rgb[2])};
}

Rgb fromCmyk(const std::string &profileName, std::array<double, 4> cmyk)
{
    const Profile profile = openProfile(profileBytes(profileName));
    cmsUInt16Number input[4];
    for (size_t i = 0; i < 4; ++i)
        input[i] = cmsUInt16Number(std::lround(cmyk[i] * 65535));
    return expectedColour(profile.get(), TYPE_CMYK_16, input);
}

Rgb fromRgb(const std::string &profileName, std::array<unsigned char, 3> rgb)
{
    const Profile profile = openProfile(profileBytes(profileName));
    return expectedColour(profile.get(), TYPE_RGB_8, rgb.data());
}

Rgb fromLab(cmsCIELab lab)
{
    const Profile profile(cmsCreateLab4Profile(nullptr), cmsCloseProfile);
    return expectedColour(profile.get(), TYPE_Lab_DBL, &lab);
}

// Flat areas survive JPEG within a level or two; every wrong conversion these cases guard
// against (profile ignored, default profile instead of the embedded one, MuPDF's fallback
// formula) is off by 15 levels or more.
constexpr int tolerance = 3;

struct Patch
{
    double x, y; // fractions of the page from its lower-left corner
    Rgb expected;
};

struct ColourPage
{
    std::string name;
    fixture::Page page;
    std::vector<Patch> patches;
};

std::string reference(int object)
{
    return std::to_string(object) + " 0 R";
}

std::string fillPage(const std::string &colour)
{
    return colour + " 0 0 612 792 re f";
}

const Rgb ordinaryRgb{51, 102, 153};
const Rgb ordinaryGrey{128, 128, 128};

// A DeviceRGB fill on the left half and a DeviceGray fill on the right: what every
// document without colour management shows, and must keep showing.
ColourPage ordinaryPage()
{
    fixture::Page page;
    page.content = "0.2 0.4 0.6 rg 0 0 306 792 re f 0.5 g 306 0 306 792 re f";
    return {"DeviceRGB and DeviceGray fills", page, {{0.25, 0.5, ordinaryRgb}, {0.75, 0.5, ordinaryGrey}}};
}

// Flattens the document at compact and checks each page's patches.
void expectColours(const std::filesystem::path &pdf, const std::vector<ColourPage> &pages)
{
    const std::filesystem::path output = pdf.string() + "-flattened.pdf";
    PDFRasterizer::rebuild(pdf, output, QualityPreset::compact, {}, [] { return false; });
    const std::filesystem::path scratch = pdf.string() + "-pictures";
    std::filesystem::create_directory(scratch);
    const std::vector<JPEGImage> pictures = pagePictures(output, scratch);
    ASSERT_EQ(pictures.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name);
        for (const Patch &patch : pages[i].patches)
            EXPECT_TRUE(colourNear(pictures[i].atPagePosition(patch.x, patch.y), patch.expected, tolerance));
    }
}

// One page per kind of colour the engine must manage, each with the colours Little CMS
// gives for it. The ICC-based cases use profiles other than MuPDF's defaults, so a renderer
// that ignored them would miss.
std::vector<ColourPage> addColourManagedPages(fixture::PdfBuilder &builder)
{
    const int cmykProfile = builder.addStream("/N 4 /Alternate /DeviceCMYK", profileBytes("ps_cmyk.icc"));
    const int rgbProfile = builder.addStream("/N 3 /Alternate /DeviceRGB", profileBytes("rommrgb.icc"));
    const std::string iccCmyk = "[/ICCBased " + reference(cmykProfile) + "]";
    std::vector<ColourPage> pages;

    fixture::Page page;
    page.resources = "/ColorSpace << /CS0 " + iccCmyk + " >>";
    page.content = "/CS0 cs " + fillPage("0.6 0.3 0 0.1 sc");
    pages.push_back({"ICC-based CMYK fill", page, {{0.5, 0.5, fromCmyk("ps_cmyk.icc", {0.6, 0.3, 0, 0.1})}}});

    // Two pixels, drawn over the left and right halves of the page.
    const int image = builder.addStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                                        "/ColorSpace [/ICCBased " +
                                            reference(rgbProfile) + "]",
                                        std::string("\x96\x6e\x50\x5a\x82\x6e", 6));
    page = {};
    page.resources = "/XObject << /Im0 " + reference(image) + " >>";
    page.content = "q 612 0 0 792 0 0 cm /Im0 Do Q";
    pages.push_back(
        {"ICC-based RGB image",
         page,
         {{0.25, 0.5, fromRgb("rommrgb.icc", {150, 110, 80})}, {0.75, 0.5, fromRgb("rommrgb.icc", {90, 130, 110})}}});

    page = {};
    page.content = fillPage("0.6 0.3 0 0.1 k");
    pages.push_back({"DeviceCMYK fill", page, {{0.5, 0.5, fromCmyk("default_cmyk.icc", {0.6, 0.3, 0, 0.1})}}});

    page = {};
    page.resources = "/ColorSpace << /CS0 [/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>] >>";
    page.content = "/CS0 cs " + fillPage("60 30 -40 sc");
    pages.push_back({"Lab fill", page, {{0.5, 0.5, fromLab({60, 30, -40})}}});

    page = {};
    page.resources = "/ColorSpace << /CS0 [/Separation /Spot " + iccCmyk +
                     " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.2 0.7 0.3 0] /N 1 >>] >>";
    page.content = "/CS0 cs " + fillPage("0.5 sc");
    pages.push_back(
        {"Separation with an ICC-based alternate", page, {{0.5, 0.5, fromCmyk("ps_cmyk.icc", {0.1, 0.35, 0.15, 0})}}});

    // Two inks that are cyan and magenta of DeviceCMYK.
    const int cyanMagenta = builder.addStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", "{ 0 0 }");
    page = {};
    page.resources = "/ColorSpace << /CS0 [/DeviceN [/InkA /InkB] /DeviceCMYK " + reference(cyanMagenta) + "] >>";
    page.content = "/CS0 cs " + fillPage("0.2 0.7 sc");
    pages.push_back(
        {"DeviceN with a DeviceCMYK alternate", page, {{0.5, 0.5, fromCmyk("default_cmyk.icc", {0.2, 0.7, 0, 0})}}});

    pages.push_back(ordinaryPage());
    for (const ColourPage &colourPage : pages)
        builder.addPage(colourPage.page);
    return pages;
}

} // namespace

TEST(ColourManagement, PagesAreRenderedThroughTheirProfiles)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    const std::vector<ColourPage> pages = addColourManagedPages(builder);
    builder.write(folder / "colours.pdf");
    expectColours(folder / "colours.pdf", pages);
}

// A CMYK output intent stands in for DeviceCMYK's default profile; an ICC-based colour
// keeps its own profile and DeviceRGB stays as it is.
TEST(ColourManagement, OutputIntentProfileIsUsedForDeviceCmyk)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    const int intentProfile = builder.addStream("/N 4", profileBytes("ps_cmyk.icc"));
    const int ownProfile = builder.addStream("/N 4", profileBytes("default_cmyk.icc"));
    builder.setCatalogEntries("/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier "
                              "(Test) /DestOutputProfile " +
                              reference(intentProfile) + " >>]");
    std::vector<ColourPage> pages;

    fixture::Page page;
    page.content = fillPage("0.6 0.3 0 0.1 k");
    pages.push_back({"DeviceCMYK fill", page, {{0.5, 0.5, fromCmyk("ps_cmyk.icc", {0.6, 0.3, 0, 0.1})}}});

    page = {};
    page.resources = "/ColorSpace << /CS0 [/ICCBased " + reference(ownProfile) + "] >>";
    page.content = "/CS0 cs " + fillPage("0.6 0.3 0 0.1 sc");
    pages.push_back({"ICC-based CMYK fill", page, {{0.5, 0.5, fromCmyk("default_cmyk.icc", {0.6, 0.3, 0, 0.1})}}});

    pages.push_back(ordinaryPage());
    for (const ColourPage &colourPage : pages)
        builder.addPage(colourPage.page);
    builder.write(folder / "intent.pdf");
    expectColours(folder / "intent.pdf", pages);
}

// Every document has a MuPDF context, and with it a Little CMS context, of its own, while
// Little CMS keeps some state for the whole process (its list of contexts, its defaults):
// documents flattened on two threads at once must come out exactly as one flattened alone.
TEST(ColourManagement, ConcurrentRendersAgreeWithASingleRender)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    addColourManagedPages(builder);
    builder.write(folder / "colours.pdf");
    const auto flatten = [&](const std::string &name) {
        const std::filesystem::path output = folder / (name + ".pdf");
        PDFRasterizer::rebuild(folder / "colours.pdf", output, QualityPreset::compact, {}, [] { return false; });
        std::filesystem::create_directory(folder / name);
        return pagePictures(output, folder / name);
    };
    const std::vector<JPEGImage> alone = flatten("alone");

    constexpr int rounds = 3;
    std::vector<std::vector<JPEGImage>> together[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t)
        threads[t] = std::thread([&, t] {
            try {
                for (int round = 0; round < rounds; ++round)
                    together[t].push_back(flatten("thread" + std::to_string(t) + "-" + std::to_string(round)));
            } catch (const std::exception &error) {
                ADD_FAILURE() << "thread " << t << ": " << error.what();
            }
        });
    for (std::thread &thread : threads)
        thread.join();

    for (const auto &runs : together) {
        ASSERT_EQ(runs.size(), size_t(rounds));
        for (const std::vector<JPEGImage> &pictures : runs) {
            ASSERT_EQ(pictures.size(), alone.size());
            for (size_t page = 0; page < alone.size(); ++page)
                EXPECT_EQ(pictures[page].meanDifference(alone[page]), 0.0) << "page " << page + 1;
        }
    }
}
