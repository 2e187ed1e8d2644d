// colour-difference REFERENCE IMAGE: the mean CIE76 colour difference (Delta E*ab) between
// two renderings of one page, over the pixels that are inked in the reference.
//
// Both images are binary PPM (P6) or JPEG, read as sRGB and converted to CIELAB (D50) by
// Little CMS. A reference pixel is inked when it lies more than Delta E 5 from paper white
// (L* 100, a* 0, b* 0): faint anti-aliasing and blank paper do not dilute the mean. The
// images are compared over their common top-left area, since renderers round the page
// size differently by a pixel.
//
// Prints "MEAN INKED TOTAL": the mean difference, the number of inked pixels, and the
// number of pixels compared.
#include <lcms2.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double inkedDistanceFromWhite = 5.0;

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // packed, rows from the top
};

std::string readFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Image decodeJpeg(const std::string &bytes, const char *path)
{
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.data()));
    Image image;
    int subsampling = 0;
    int colourspace = 0;
    if (!decoder || tjDecompressHeader3(decoder.get(), data, bytes.size(), &image.width, &image.height, &subsampling,
                                        &colourspace) != 0)
        throw std::runtime_error(std::string("not a JPEG: ") + path);
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    if (tjDecompress2(decoder.get(), data, bytes.size(), image.rgb.data(), image.width, 0, image.height, TJPF_RGB, 0) !=
        0)
        throw std::runtime_error(std::string("cannot decode ") + path);
    return image;
}

// Binary PPM: "P6", width, height and maximum value separated by white space (with
// comments), one white-space byte, then the samples.
Image decodePpm(const std::string &bytes, const char *path)
{
    size_t at = 2;
    auto number = [&] {
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#')
                at = bytes.find('\n', at);
            else
                ++at;
        }
        size_t end = at;
        while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
            ++end;
        if (end == at)
            throw std::runtime_error(std::string("bad PPM header: ") + path);
        const int value = std::stoi(bytes.substr(at, end - at));
        at = end;
        return value;
    };
    Image image;
    image.width = number();
    image.height = number();
    if (number() != 255)
        throw std::runtime_error(std::string("only 8-bit PPM is read: ") + path);
    ++at;
    const size_t size = size_t(image.width) * size_t(image.height) * 3;
    if (bytes.size() - at < size)
        throw std::runtime_error(std::string("truncated PPM: ") + path);
    image.rgb.assign(bytes.begin() + at, bytes.begin() + at + size);
    return image;
}

Image readImage(const char *path)
{
    const std::string bytes = readFile(path);
    if (bytes.size() > 2 && bytes[0] == 'P' && bytes[1] == '6')
        return decodePpm(bytes, path);
    return decodeJpeg(bytes, path);
}

// The Lab values of the top-left width x height area of an sRGB image.
std::vector<cmsCIELab> toLab(const Image &image, int width, int height)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform =
        cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    if (!transform)
        throw std::runtime_error("Little CMS cannot make an sRGB to Lab transform");
    std::vector<cmsCIELab> result(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        cmsDoTransform(transform, image.rgb.data() + size_t(y) * size_t(image.width) * 3,
                       result.data() + size_t(y) * size_t(width), cmsUInt32Number(width));
    cmsDeleteTransform(transform);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " REFERENCE IMAGE   (binary PPM or JPEG, sRGB)\n";
        return 2;
    }
    try {
        const Image reference = readImage(argv[1]);
        const Image image = readImage(argv[2]);
        const int width = std::min(reference.width, image.width);
        const int height = std::min(reference.height, image.height);
        const std::vector<cmsCIELab> referenceLab = toLab(reference, width, height);
        const std::vector<cmsCIELab> imageLab = toLab(image, width, height);

        const cmsCIELab white = {100.0, 0.0, 0.0};
        double sum = 0;
        size_t inked = 0;
        for (size_t i = 0; i < referenceLab.size(); ++i) {
            if (cmsDeltaE(&referenceLab[i], &white) <= inkedDistanceFromWhite)
                continue;
            sum += cmsDeltaE(&referenceLab[i], &imageLab[i]);
            ++inked;
        }
        std::printf("%.2f %zu %zu\n", inked ? sum / double(inked) : 0.0, inked, referenceLab.size());
        return 0;
    } catch (const std::exception &error) {
        std::cerr << argv[0] << ": " << error.what() << "\n";
        return 1;
    }
}
