// The one-bit picture reader both processes check pictures with: the length of codes that make
// exactly the picture's rows and end in the end-of-block mark, and nothing for codes that make
// another size, break a row, go backwards or end early. MuPDF's encoder is tried against it in
// the renderer's tests.
#include "FaxG4Codes.h"
#include "FaxG4Stream.h"

#include <gtest/gtest.h>

using pagrex::FaxG4Stream::codedLength;
using namespace faxcodes;
using Bytes = std::vector<unsigned char>;

namespace {

// One row of the table: a named code sequence, the picture size it is decoded against, and whether
// codedLength must accept it.
struct Case
{
    const char *name;
    std::vector<Code> codes;
    int width;
    int height;
    bool valid;
};

// Two end-of-line codes make the end-of-block mark. A single end-of-line code, as in "one
// end-of-line mark", is refused.
const std::vector<Code> end = {endOfLine, endOfLine};

// Takes the first list by value, so it can append to that copy and return it.
std::vector<Code> joined(std::vector<Code> codes, const std::vector<Code> &more)
{
    codes.insert(codes.end(), more.begin(), more.end());
    return codes;
}

// In each row the run lengths must add up to the width exactly. For example, white 256 + white 44
// + black 0 fills 300 pixels, while white 4 + black 4 = 8 is refused for widths 7 and 9.
const Case cases[] = {
    {"two white rows", joined({vertical0, vertical0}, end), 8, 2, true},
    {"white, then black, by runs", joined({horizontal, white4, black4}, end), 8, 1, true},
    {"the same row twice, the second from the first", joined({horizontal, white4, black4, vertical0, vertical0}, end),
     8, 2, true},
    {"a row passing a black run of the row above",
     joined({horizontal, white2, black2, vertical0, pass, vertical0}, end), 8, 2, true},
    {"a 300-pixel row of make-up and terminating codes", joined({horizontal, whiteMakeUp256, white44, black0}, end),
     300, 1, true},
    {"runs longer than the row", joined({horizontal, white4, black4}, end), 7, 1, false},
    {"runs shorter than the row", joined({horizontal, white4, black4}, end), 9, 1, false},
    {"a row short", joined({vertical0, vertical0}, end), 8, 3, false},
    {"a row over", joined({vertical0, vertical0}, end), 8, 1, false},
    {"a change left of the last", joined({horizontal, white4, black4, horizontal, white5, black1, verticalLeft3}, end),
     8, 2, false},
    {"a pass with nothing to pass", joined({pass}, end), 8, 1, false},
    {"an extension code", joined({extension, vertical0}, end), 8, 1, false},
    {"one end-of-line mark", {vertical0, endOfLine}, 8, 1, false},
    {"no end mark", {vertical0}, 8, 1, false},
};

} // namespace

TEST(FaxG4Stream, TakesExactlyThePicturesRowsAndItsEndMark)
{
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const Bytes bytes = packed(row.codes);
        const std::optional<std::size_t> length = codedLength(bytes, row.width, row.height);
        // A valid row is measured as every one of its packed bytes, and an invalid row gives no
        // length at all.
        if (row.valid)
            EXPECT_EQ(length, bytes.size());
        else
            EXPECT_EQ(length, std::nullopt);
    }
}

TEST(FaxG4Stream, LeavesOutWhatFollowsTheEndMark)
{
    Bytes bytes = whitePage300(400);
    const std::size_t coded = bytes.size();
    // 100 bytes of 0xFF after the end mark are ignored; the length stays the size of the coded
    // page alone.
    bytes.resize(coded + 100, 0xFF);
    EXPECT_EQ(codedLength(bytes, 300, 400), coded);
}

TEST(FaxG4Stream, RefusesCodesCutAnywhereShortOfTheirEnd)
{
    const Bytes whole = whitePage300(40);
    // Every prefix is refused, from the empty one up to one byte short of the whole.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(codedLength(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)), 300, 40), std::nullopt);
    }
}

TEST(FaxG4Stream, RefusesSizesNoPictureHas)
{
    const Bytes codes = packed(joined({vertical0}, end));
    // Valid codes are still refused when the picture would have zero columns or zero rows.
    EXPECT_EQ(codedLength(codes, 0, 1), std::nullopt);
    EXPECT_EQ(codedLength(codes, 8, 0), std::nullopt);
}
