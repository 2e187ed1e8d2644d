#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// What a page's one-bit picture says of itself: both sides check it before it goes on, as they
// check a JPEG with JPEGHeader. The picture is CCITT Group 4 (T.6, K -1 in PDF terms) as a PDF
// reader takes it with /Columns and /Rows and its default /EndOfBlock true.
namespace pagrex::FaxG4Stream {

// Decodes the codes of width x height pixels, row by row, and the end-of-block mark that must
// follow the last row; returns the bytes they take, through the byte that holds the mark's
// last bit. Nothing when a code is not one of T.6's, a row's runs do not end exactly at width,
// a change goes backwards, the mark is missing or comes early, or the bytes end first. Bytes
// after the mark are not part of the picture: the length leaves them out. Time grows with the
// bytes and rows, not with width x height.
std::optional<std::size_t> codedLength(const std::vector<unsigned char> &bytes, int width, int height);

} // namespace pagrex::FaxG4Stream
