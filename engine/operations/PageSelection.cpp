/*
 * Parses and holds page ranges, counted from 1, that are sorted with gaps between them; toEnd
 * marks a range that runs to the document's end. indicesIn turns them into page indices, counted
 * from 0, for a document of known size. pageNumberAt maps an output position back to its source
 * page, with no ranges meaning every page.
 */
#include "PageSelection.h"

#include <algorithm>
#include <charconv>

namespace pagrex {

namespace {

using Range = PageSelection::Range;

// A page number of the whole text, or nothing.
std::optional<int> pageNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars allows no spaces or plus sign, and must reach the text's end, so " 3", "+3" and
    // "3a" fail, as do 0, negatives and numbers over largestPageNumber.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1 ||
        number > PageSelection::largestPageNumber)
        return std::nullopt;
    return number;
}

std::optional<Range> range(std::string_view item)
{
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        const std::optional<int> page = pageNumber(item);
        if (!page)
            return std::nullopt;
        return Range{*page, *page};
    }
    // Only the first dash splits: "3-" runs to the end, while "-3", "5-2" and "2-3-4" fail.
    const std::optional<int> first = pageNumber(item.substr(0, dash));
    const std::string_view lastText = item.substr(dash + 1);
    const std::optional<int> last = lastText.empty() ? PageSelection::toEnd : pageNumber(lastText);
    if (!first || !last || *last < *first)
        return std::nullopt;
    return Range{*first, *last};
}

bool withinLimits(const Range &range)
{
    return range.first >= 1 && range.first <= range.last && range.first <= PageSelection::largestPageNumber &&
           (range.last <= PageSelection::largestPageNumber || range.last == PageSelection::toEnd);
}

} // namespace

std::optional<PageSelection> PageSelection::parse(std::string_view text)
{
    std::vector<Range> ranges;
    for (;;) {
        const std::size_t comma = text.find(',');
        // The text is split on commas with no trimming, so an empty text or an empty item between
        // commas fails.
        const std::optional<Range> item = range(text.substr(0, comma));
        if (!item)
            return std::nullopt;
        ranges.push_back(*item);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // Sorting by first page lets one pass merge: "5-7,1-3,4" becomes the single range 1-7.
    std::sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
    PageSelection selection;
    for (const Range &item : ranges) {
        // Overlapping and touching ranges become one: each page comes out once.
        if (!selection.m_ranges.empty() && item.first <= selection.m_ranges.back().last + 1LL)
            selection.m_ranges.back().last = std::max(selection.m_ranges.back().last, item.last);
        else
            selection.m_ranges.push_back(item);
    }
    return selection;
}

std::optional<PageSelection> PageSelection::fromRanges(std::vector<Range> ranges)
{
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        // Nothing is sorted or merged here: ranges must already ascend with at least one page
        // between them, so 1-3 followed by 4-5 is refused.
        if (!withinLimits(ranges[index]) || (index > 0 && ranges[index].first <= ranges[index - 1].last + 1LL))
            return std::nullopt;
    }
    PageSelection selection;
    selection.m_ranges = std::move(ranges);
    return selection;
}

std::optional<std::vector<int>> PageSelection::indicesIn(int pageCount) const
{
    std::vector<int> indices;
    if (isEveryPage()) {
        for (int index = 0; index < pageCount; ++index)
            indices.push_back(index);
        return indices;
    }
    for (const Range &item : m_ranges) {
        // A range that starts past the document, or ends past it without toEnd, fails the whole
        // selection; with 5 pages, "4-" gives indices 3 and 4.
        if (item.first > pageCount || (item.last != toEnd && item.last > pageCount))
            return std::nullopt;
        for (int page = item.first; page <= std::min(item.last, pageCount); ++page)
            indices.push_back(page - 1);
    }
    return indices;
}

int PageSelection::pageNumberAt(int position) const
{
    long long remaining = position;
    for (const Range &item : m_ranges) {
        // An open range is as long as whatever position remains: with ranges 2-3 and 6-, position
        // 4 leaves 2 after the first range and gives page 8.
        const long long length = item.last == toEnd ? remaining + 1 : item.last - item.first + 1LL;
        if (remaining < length)
            return int(item.first + remaining);
        remaining -= length;
    }
    // Every page; or past the selection's end, where no page is reported.
    return m_ranges.empty() ? position + 1 : 0;
}

} // namespace pagrex
