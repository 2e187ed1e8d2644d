#pragma once

#include <vector>

// CCITT Group 4 codes written by hand, for tests that need one-bit pictures whose every code
// they chose: a few T.4/T.6 codes, and the bytes a list of them packs into.
namespace faxcodes {

struct Code
{
    unsigned bits;
    int length;
};

inline constexpr Code vertical0{0x1, 1}, verticalLeft3{0x2, 7}, horizontal{0x1, 3}, pass{0x1, 4};
inline constexpr Code endOfLine{0x1, 12}, extension{0x1, 7};
inline constexpr Code white2{0x7, 4}, white4{0xb, 4}, white5{0x8, 4}, white44{0x2d, 8}, whiteMakeUp256{0x37, 7};
inline constexpr Code black0{0x37, 10}, black1{0x2, 3}, black2{0x3, 2}, black4{0x3, 3};

// The codes one after another, most significant bit first, the last byte padded with zeros.
inline std::vector<unsigned char> packed(const std::vector<Code> &codes)
{
    std::vector<unsigned char> bytes;
    int used = 8;
    for (const Code &code : codes) {
        for (int bit = code.length - 1; bit >= 0; --bit) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= static_cast<unsigned char>(((code.bits >> bit) & 1) << (7 - used));
            ++used;
        }
    }
    return bytes;
}

// A white page of 300 pixels a row: the first row one run of 300 white, the others the same as
// the row above, then the end-of-block mark.
inline std::vector<unsigned char> whitePage300(int rows)
{
    std::vector<Code> codes = {horizontal, whiteMakeUp256, white44, black0};
    for (int row = 1; row < rows; ++row)
        codes.push_back(vertical0);
    codes.push_back(endOfLine);
    codes.push_back(endOfLine);
    return packed(codes);
}

} // namespace faxcodes
