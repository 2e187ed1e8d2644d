#include "PageTreeRepair.h"

#include "MuPDFCalls.h"
#include "PageLimits.h"

#include <unordered_set>
#include <vector>

namespace pagrex {

namespace {

// A node of the tree as MuPDF's page lookup tells them apart: a node with kids (by its /Type,
// or by kids and no media box where it has none), or anything else, which it counts as a page.
bool isTreeNode(fz_context *ctx, pdf_obj *node) noexcept
{
    return caught(ctx, false, [&] {
        pdf_obj *type = pdf_dict_get(ctx, node, PDF_NAME(Type));
        if (type)
            return bool(pdf_name_eq(ctx, type, PDF_NAME(Pages)));
        return pdf_dict_get(ctx, node, PDF_NAME(Kids)) && !pdf_dict_get(ctx, node, PDF_NAME(MediaBox));
    });
}

bool isPage(fz_context *ctx, pdf_obj *object) noexcept
{
    return caught(ctx, false, [&] {
        return pdf_is_dict(ctx, object) &&
               bool(pdf_name_eq(ctx, pdf_dict_get(ctx, object, PDF_NAME(Type)), PDF_NAME(Page)));
    });
}

int lengthOf(fz_context *ctx, pdf_obj *array) noexcept
{
    return caught(ctx, 0, [&] { return pdf_array_len(ctx, array); });
}

pdf_obj *kidAt(fz_context *ctx, pdf_obj *kids, int index) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_array_get(ctx, kids, index); });
}

pdf_obj *resolved(fz_context *ctx, pdf_obj *object) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_resolve_indirect(ctx, object); });
}

// The pages found, each held until the walk is done with it.
class Pages
{
public:
    explicit Pages(fz_context *ctx)
        : m_ctx(ctx)
    {}
    ~Pages()
    {
        for (pdf_obj *page : m_pages)
            pdf_drop_obj(m_ctx, page);
    }
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    void add(pdf_obj *page)
    {
        m_pages.reserve(m_pages.size() + 1); // before the reference is taken: no leak if it throws
        m_pages.push_back(pdf_keep_obj(m_ctx, page));
    }
    const std::vector<pdf_obj *> &list() const { return m_pages; }
    bool tooMany() const { return m_pages.size() > std::size_t(largestPageCount); }

private:
    fz_context *m_ctx;
    std::vector<pdf_obj *> m_pages;
};

enum class Walk { consistent, inconsistent, abandoned };

// Kids a walk visits at most: a node may be named many times over, and each time its kids are
// walked again, so that a few nodes can stand for more pages than the engine takes.
constexpr long long largestWalk = 8LL * largestPageCount;

// The tree's pages in order, depth first and iteratively. Inconsistent when the tree disagrees
// with itself (a /Count that is not the pages below, a kid that is not a dictionary, a node on
// its own path) or is not a tree at all; abandoned past largestWalk.
Walk walkTree(fz_context *ctx, pdf_obj *root, Pages &pages)
{
    if (!resolved(ctx, root))
        return Walk::inconsistent;
    if (!isTreeNode(ctx, root)) {
        pages.add(root);
        return Walk::inconsistent;
    }
    struct Frame
    {
        pdf_obj *node;
        pdf_obj *kids;
        int next;
        std::size_t pagesBefore;
    };
    bool consistent = true;
    std::vector<Frame> path;
    std::unordered_set<pdf_obj *> onPath;
    const auto enter = [&](pdf_obj *node) {
        path.push_back(Frame{
            node, caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_dict_get(ctx, node, PDF_NAME(Kids)); }),
            0, pages.list().size()});
        onPath.insert(resolved(ctx, node));
    };
    enter(root);
    for (long long visits = 0; !path.empty(); ++visits) {
        if (visits > largestWalk || pages.tooMany())
            return Walk::abandoned;
        Frame &frame = path.back();
        if (frame.next == lengthOf(ctx, frame.kids)) {
            const int count = caught(ctx, -1, [&] { return pdf_dict_get_int(ctx, frame.node, PDF_NAME(Count)); });
            consistent = consistent && std::size_t(count) == pages.list().size() - frame.pagesBefore;
            onPath.erase(resolved(ctx, frame.node));
            path.pop_back();
            continue;
        }
        pdf_obj *kid = kidAt(ctx, frame.kids, frame.next++);
        pdf_obj *object = resolved(ctx, kid);
        if (!caught(ctx, false, [&] { return bool(pdf_is_dict(ctx, object)); }) || onPath.count(object)) {
            consistent = false;
        } else if (isTreeNode(ctx, kid)) {
            enter(kid);
        } else {
            pages.add(kid);
        }
    }
    return consistent ? Walk::consistent : Walk::inconsistent;
}

// Every /Type /Page object of the file, in object number order.
void scanObjects(fz_context *ctx, pdf_document *document, Pages &pages)
{
    const int objectCount = caught(ctx, 0, [&] { return pdf_xref_len(ctx, document); });
    for (int number = 1; number < objectCount && !pages.tooMany(); ++number) {
        pdf_obj *reference =
            caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_new_indirect(ctx, document, number, 0); });
        if (isPage(ctx, reference))
            pages.add(reference);
        pdf_drop_obj(ctx, reference);
    }
}

// Points the catalog at a new tree node whose kids are the pages. Throws MuPDF's errors.
void installTree(fz_context *ctx, pdf_document *document, pdf_obj *catalog, const std::vector<pdf_obj *> &pages)
{
    pdf_obj *const inherited[] = {PDF_NAME(MediaBox), PDF_NAME(CropBox), PDF_NAME(Rotate), PDF_NAME(Resources)};
    pdf_obj *volatile tree = nullptr;
    fz_try(ctx)
    {
        changeInMemory(ctx, document, [&] {
            tree = pdf_add_new_dict(ctx, document, 3);
            pdf_dict_put(ctx, tree, PDF_NAME(Type), PDF_NAME(Pages));
            pdf_dict_put_int(ctx, tree, PDF_NAME(Count), int64_t(pages.size()));
            pdf_obj *kids = pdf_dict_put_array(ctx, tree, PDF_NAME(Kids), int(pages.size()));
            for (pdf_obj *page : pages) {
                for (pdf_obj *key : inherited) {
                    if (!pdf_dict_get(ctx, page, key)) {
                        pdf_obj *volatile value = nullptr;
                        fz_try(ctx)
                        {
                            value = pdf_dict_get_inheritable(ctx, page, key);
                        }
                        fz_catch(ctx)
                        {
                            value = nullptr; // parents in a cycle: nothing to inherit
                        }
                        if (value)
                            pdf_dict_put(ctx, page, key, value);
                    }
                }
                pdf_dict_put(ctx, page, PDF_NAME(Parent), tree);
                pdf_array_push(ctx, kids, page);
            }
            pdf_dict_put(ctx, catalog, PDF_NAME(Pages), tree);
        });
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, tree);
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
}

} // namespace

void repairPageTree(fz_context *ctx, pdf_document *document) noexcept
{
    try {
        pdf_obj *catalog = caught(ctx, static_cast<pdf_obj *>(nullptr),
                                  [&] { return pdf_dict_get(ctx, pdf_trailer(ctx, document), PDF_NAME(Root)); });
        if (!caught(ctx, false, [&] { return bool(pdf_is_dict(ctx, catalog)); }))
            return;
        pdf_obj *root =
            caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_dict_get(ctx, catalog, PDF_NAME(Pages)); });
        Pages pages(ctx);
        const Walk walk = walkTree(ctx, root, pages);
        const int declared = caught(ctx, -1, [&] { return pdf_count_pages(ctx, document); });
        if (walk == Walk::abandoned || (walk == Walk::consistent && std::size_t(declared) == pages.list().size()))
            return;
        if (pages.list().empty())
            scanObjects(ctx, document, pages);
        if (pages.list().empty() || pages.tooMany())
            return;
        fz_try(ctx)
        {
            installTree(ctx, document, catalog, pages.list());
        }
        fz_catch(ctx)
        {
            // The tree stays as the file has it; its pages fail as they did.
        }
    } catch (...) {
        // No memory for the walk's records: the tree stays as it is.
    }
}

} // namespace pagrex
