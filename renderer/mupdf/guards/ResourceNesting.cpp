#include "ResourceNesting.h"

#include "MuPDFCalls.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace pagrex {

// The walk's own records are C++ objects; MuPDF is only called through caught(), which
// catches its every failure, so that no longjmp crosses a C++ frame.

namespace {

// The length of an array or dictionary; 0 for anything else or when it cannot be read.
int lengthOf(fz_context *ctx, pdf_obj *object) noexcept
{
    return caught(ctx, 0,
                  [&] { return pdf_is_array(ctx, object) ? pdf_array_len(ctx, object) : pdf_dict_len(ctx, object); });
}

// The resource dictionary of a form or pattern; null when there is none or it cannot be read.
pdf_obj *resourcesOf(fz_context *ctx, pdf_obj *holder) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] {
        pdf_obj *resources = pdf_dict_get(ctx, holder, PDF_NAME(Resources));
        return pdf_is_dict(ctx, resources) ? resources : nullptr;
    });
}

// A page's resources may be inherited from the page tree.
pdf_obj *pageResources(fz_context *ctx, pdf_obj *page) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] {
        pdf_obj *resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        return pdf_is_dict(ctx, resources) ? resources : nullptr;
    });
}

// The resource holders of one resource dictionary, in the order MuPDF visits them when it
// loads a page: tiling patterns first, then XObjects.
struct Entries
{
    pdf_obj *patterns = nullptr;
    pdf_obj *xobjects = nullptr;
    int patternCount = 0;
    int count = 0;
};

Entries entriesOf(fz_context *ctx, pdf_obj *resources) noexcept
{
    Entries entries;
    entries.patterns = caught(ctx, entries.patterns, [&] { return pdf_dict_get(ctx, resources, PDF_NAME(Pattern)); });
    entries.xobjects = caught(ctx, entries.xobjects, [&] { return pdf_dict_get(ctx, resources, PDF_NAME(XObject)); });
    entries.patternCount = lengthOf(ctx, entries.patterns);
    entries.count = entries.patternCount + lengthOf(ctx, entries.xobjects);
    return entries;
}

pdf_obj *entryAt(fz_context *ctx, const Entries &entries, int index) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] {
        return index < entries.patternCount ? pdf_dict_get_val(ctx, entries.patterns, index)
                                            : pdf_dict_get_val(ctx, entries.xobjects, index - entries.patternCount);
    });
}

// The resource dictionaries of the page's annotation appearances: of each /AP /N, a form or
// a dictionary of forms by state.
std::vector<pdf_obj *> appearanceResources(fz_context *ctx, pdf_obj *page)
{
    std::vector<pdf_obj *> found;
    const auto add = [&](pdf_obj *form) {
        if (pdf_obj *resources = resourcesOf(ctx, form))
            found.push_back(resources);
    };
    pdf_obj *annotations =
        caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_dict_get(ctx, page, PDF_NAME(Annots)); });
    for (int i = 0, count = lengthOf(ctx, annotations); i < count; ++i) {
        pdf_obj *normal = caught(ctx, static_cast<pdf_obj *>(nullptr),
                                 [&] { return pdf_dict_getp(ctx, pdf_array_get(ctx, annotations, i), "AP/N"); });
        if (caught(ctx, 0, [&] { return pdf_is_stream(ctx, normal); })) {
            add(normal);
            continue;
        }
        for (int state = 0, states = lengthOf(ctx, normal); state < states; ++state)
            add(caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_dict_get_val(ctx, normal, state); }));
    }
    return found;
}

// Depth first through the resource dictionaries, iteratively: the stack holds the path from
// the first dictionary down, one frame a level, so it never grows past the limit.
class NestingWalk
{
public:
    explicit NestingWalk(fz_context *ctx)
        : m_ctx(ctx)
    {}

    // Whether the dictionary, at the given level, nests within the limit.
    bool withinLimit(pdf_obj *resources, int level)
    {
        if (!resources)
            return true;
        if (const auto known = m_height.find(resources); known != m_height.end())
            return level + known->second <= maximumResourceNesting; // the path is empty: never onPath
        if (level > maximumResourceNesting)
            return false;
        enter(resources);
        while (!m_path.empty()) {
            Frame &frame = m_path.back();
            const int frameLevel = level + int(m_path.size()) - 1;
            if (frame.next == frame.entries.count) {
                leave();
                continue;
            }
            pdf_obj *holder = entryAt(m_ctx, frame.entries, frame.next++);
            if (!holder)
                continue;
            // The form, pattern or image is one level down; what its resources hold, further.
            if (frameLevel + 1 > maximumResourceNesting)
                return false;
            pdf_obj *nested = resourcesOf(m_ctx, holder);
            if (!nested) {
                frame.height = std::max(frame.height, 1);
                continue;
            }
            const auto known = m_height.find(nested);
            if (known == m_height.end()) {
                enter(nested);
            } else if (known->second != onPath) { // on the path: a cycle, which MuPDF cuts too
                frame.height = std::max(frame.height, known->second + 1);
                if (frameLevel + frame.height > maximumResourceNesting)
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr int onPath = -1;

    struct Frame
    {
        pdf_obj *resources;
        Entries entries;
        int next = 0;
        int height = 0; // levels below this one, as far as measured
    };

    void enter(pdf_obj *resources)
    {
        m_height[resources] = onPath;
        m_path.push_back(Frame{resources, entriesOf(m_ctx, resources)});
    }

    void leave()
    {
        const Frame done = m_path.back();
        m_path.pop_back();
        m_height[done.resources] = done.height;
        if (!m_path.empty())
            m_path.back().height = std::max(m_path.back().height, done.height + 1);
    }

    fz_context *m_ctx;
    std::vector<Frame> m_path;
    std::unordered_map<pdf_obj *, int> m_height; // by dictionary: measured, or onPath
};

} // namespace

bool resourcesNestWithinLimit(fz_context *ctx, pdf_obj *page) noexcept
{
    try {
        NestingWalk walk(ctx);
        if (!walk.withinLimit(pageResources(ctx, page), 0))
            return false;
        // An appearance is a form drawn on the page: its resources are one level down.
        for (pdf_obj *resources : appearanceResources(ctx, page)) {
            if (!walk.withinLimit(resources, 1))
                return false;
        }
        return true;
    } catch (...) {
        // No memory for the walk's records: the page could not be drawn either.
        return false;
    }
}

} // namespace pagrex
