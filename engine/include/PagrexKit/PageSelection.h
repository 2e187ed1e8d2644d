#pragma once

#include <climits>
#include <optional>
#include <string_view>
#include <vector>

namespace pagrex {

// Which pages of a source a flattening keeps: every page, or ranges of page numbers counted
// from 1. The output has the chosen pages once each, in source order, whatever order or overlap
// the ranges were given in. Nothing here throws but std::bad_alloc.
class PageSelection
{
public:
    // first to last, inclusive; last is toEnd for "to the document's last page".
    struct Range
    {
        int first = 1;
        int last = toEnd;
        friend bool operator==(const Range &, const Range &) = default;
    };
    static constexpr int toEnd = INT_MAX;
    // The highest page number a selection may name: the most pages the engine takes from a
    // source (PageLimits.h's largestPageCount).
    static constexpr int largestPageNumber = 100'000;

    // Every page.
    PageSelection() = default;
    // Reads "1-3,7,10-": page numbers and ranges separated by commas, a range's end left out for
    // "to the last page". Nothing for an empty text, a number below 1 or above
    // largestPageNumber, a range that ends before it starts, or anything else.
    static std::optional<PageSelection> parse(std::string_view text);
    // The selection of exactly these ranges, which must be as ranges() gives them: in order,
    // apart, each within 1...largestPageNumber (last may be toEnd); nothing otherwise.
    static std::optional<PageSelection> fromRanges(std::vector<Range> ranges);

    bool isEveryPage() const { return m_ranges.empty(); }
    // Sorted, merged ranges with a gap of at least one page between any two; empty for every page.
    const std::vector<Range> &ranges() const { return m_ranges; }
    // The chosen page indices (from 0) of a document of pageCount pages, in order; nothing when
    // the selection names a page beyond it.
    std::optional<std::vector<int>> indicesIn(int pageCount) const;
    // The page number of the position-th chosen page (from 0), whatever the document's length:
    // what a report of pages done counts. position + 1 for every page.
    int pageNumberAt(int position) const;

    friend bool operator==(const PageSelection &, const PageSelection &) = default;

private:
    std::vector<Range> m_ranges;
};

} // namespace pagrex
