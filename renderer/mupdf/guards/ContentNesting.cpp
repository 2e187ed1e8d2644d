#include "ContentNesting.h"

#include "MuPDFCalls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace pagrex {

// The walk's own records are C++ objects; MuPDF is only called through caught(), which
// catches its every failure, so that no longjmp crosses a C++ frame.

namespace {

// What the walk draws: a content stream (or a Type3 font's procedures) with its resources.
enum class Kind { page, form, type3 };

struct Node
{
    Kind kind;
    pdf_obj *object; // the page, form, pattern or font, as its holder names it (streams open by reference)
    pdf_obj *resources;
    pdf_obj *identity; // the object itself, the same however it is named
    bool operator<(const Node &other) const
    {
        return std::tie(identity, resources, kind) < std::tie(other.identity, other.resources, other.kind);
    }
};

constexpr int leafHeight = 1; // an image, a shading: a level with nothing below

pdf_obj *entry(fz_context *ctx, pdf_obj *dictionary, pdf_obj *key) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_dict_get(ctx, dictionary, key); });
}

pdf_obj *named(fz_context *ctx, pdf_obj *resources, pdf_obj *category, const char *name) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr),
                  [&] { return pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, category), name); });
}

pdf_obj *resolved(fz_context *ctx, pdf_obj *object) noexcept
{
    return caught(ctx, static_cast<pdf_obj *>(nullptr), [&] { return pdf_resolve_indirect(ctx, object); });
}

Node node(fz_context *ctx, Kind kind, pdf_obj *object, pdf_obj *resources) noexcept
{
    return Node{kind, object, resources, resolved(ctx, object)};
}

bool isName(fz_context *ctx, pdf_obj *object, pdf_obj *name) noexcept
{
    return caught(ctx, false, [&] { return bool(pdf_name_eq(ctx, object, name)); });
}

bool isDictionary(fz_context *ctx, pdf_obj *object) noexcept
{
    return caught(ctx, false, [&] { return bool(pdf_is_dict(ctx, object)); });
}

// What a form, pattern or font is drawn with: its own resources, else those it is drawn from.
pdf_obj *resourcesFor(fz_context *ctx, pdf_obj *holder, pdf_obj *inherited) noexcept
{
    pdf_obj *own = entry(ctx, holder, PDF_NAME(Resources));
    return isDictionary(ctx, own) ? resolved(ctx, own) : inherited;
}

// The name MuPDF skips an XObject for (an unknown subtype), given to images it cannot load.
constexpr const char *leftOutSubtype = "PagrexLeftOut";
// The key a Type3 font whose cycle was cut gets, so that every page drawing it says so.
constexpr const char *cutMark = "PagrexCutCycle";

// The content streams of a node, one after another.
class Streams
{
public:
    Streams(fz_context *ctx, pdf_document *document, const Node &node)
        : m_ctx(ctx)
        , m_document(document)
        , m_node(node)
    {
        if (node.kind == Kind::type3) {
            m_procedures = entry(ctx, node.object, PDF_NAME(CharProcs));
            m_count = caught(ctx, 0, [&] { return pdf_dict_len(ctx, m_procedures); });
        } else {
            m_count = 1;
        }
    }

    // The next stream, opened; null once there is none. The caller drops it.
    fz_stream *next()
    {
        while (m_index < m_count) {
            const int index = m_index++;
            fz_stream *stream = caught(ctx(), static_cast<fz_stream *>(nullptr), [&] {
                if (m_node.kind == Kind::page)
                    return pdf_open_contents_stream(ctx(), m_document,
                                                    pdf_dict_get(ctx(), m_node.object, PDF_NAME(Contents)));
                if (m_node.kind == Kind::type3)
                    return pdf_open_stream(ctx(), pdf_dict_get_val(ctx(), m_procedures, index));
                return pdf_open_stream(ctx(), m_node.object);
            });
            if (stream)
                return stream;
        }
        return nullptr;
    }

private:
    fz_context *ctx() const { return m_ctx; }

    fz_context *m_ctx;
    pdf_document *m_document;
    Node m_node;
    pdf_obj *m_procedures = nullptr;
    int m_count = 0;
    int m_index = 0;
};

class ContentWalk
{
public:
    ContentWalk(fz_context *ctx, pdf_document *document)
        : m_ctx(ctx)
        , m_document(document)
    {}

    // The levels below the page, as far as maximumContentNesting + 1.
    ContentReach measure(pdf_obj *page)
    {
        pdf_obj *resources = resolved(ctx(), caught(ctx(), static_cast<pdf_obj *>(nullptr), [&] {
                                          return pdf_dict_get_inheritable(ctx(), page, PDF_NAME(Resources));
                                      }));
        enter(node(ctx(), Kind::page, page, resources));
        addAppearances(page, resources);
        while (!m_path.empty()) {
            if (int(m_path.size()) - 1 > maximumContentNesting)
                return m_reach;
            Frame &frame = m_path.back();
            if (frame.next == frame.children.size()) {
                leave();
                continue;
            }
            const Node child = frame.children[frame.next++];
            const auto known = m_height.find(child);
            if (known == m_height.end()) {
                enter(child);
            } else if (known->second == onPath) {
                noteCycle(child);
            } else {
                frame.height = std::max(frame.height, known->second + 1);
            }
        }
        m_reach.withinLimit = m_pageHeight <= maximumContentNesting;
        return m_reach;
    }

private:
    static constexpr int onPath = -1;

    struct Frame
    {
        Node node;
        std::vector<Node> children; // each once, however often the content invokes it
        std::set<Node> invoked;
        std::size_t next = 0;
        int height = 0; // levels below this one, as far as measured
    };

    fz_context *ctx() const { return m_ctx; }

    void enter(const Node &node)
    {
        m_height[node] = onPath;
        m_path.push_back(Frame{node, {}, {}, 0, 0});
        readChildren(m_path.back());
    }

    void leave()
    {
        const Frame done = std::move(m_path.back());
        m_path.pop_back();
        m_height[done.node] = done.height;
        if (m_path.empty())
            m_pageHeight = std::max(m_pageHeight, done.height);
        else
            m_path.back().height = std::max(m_path.back().height, done.height + 1);
    }

    static void addChild(Frame &frame, const Node &child)
    {
        if (frame.invoked.insert(child).second)
            frame.children.push_back(child);
    }

    // A node drawn from inside itself. MuPDF cuts a cycle of forms; one that a Type3 font's
    // glyphs close it follows until its exception stack runs out, so that is cut here.
    void noteCycle(const Node &node)
    {
        const Node &reader = m_path.back().node;
        if (node.kind == Kind::type3 && reader.kind == Kind::type3 && cutCycle(reader, node.identity))
            m_reach.selfDrawingGlyph = true;
    }

    // Gives the font whose glyphs are read resources of its own without the fonts that resolve
    // to `closing`, and a mark that later pages find. Those glyphs then select a font MuPDF
    // cannot find, which it skips.
    bool cutCycle(const Node &reader, pdf_obj *closing)
    {
        return caught(ctx(), false, [&] {
            changeInMemory(ctx(), m_document, [&] {
                pdf_obj *resources = pdf_copy_dict(ctx(), reader.resources);
                pdf_obj *fonts = nullptr;
                fz_try(ctx())
                {
                    fonts = pdf_copy_dict(ctx(), pdf_dict_get(ctx(), resources, PDF_NAME(Font)));
                    for (int i = pdf_dict_len(ctx(), fonts) - 1; i >= 0; --i) {
                        if (pdf_resolve_indirect(ctx(), pdf_dict_get_val(ctx(), fonts, i)) == closing)
                            pdf_dict_del(ctx(), fonts, pdf_dict_get_key(ctx(), fonts, i));
                    }
                    pdf_dict_put(ctx(), resources, PDF_NAME(Font), fonts);
                    pdf_dict_put(ctx(), reader.object, PDF_NAME(Resources), resources);
                    pdf_dict_puts(ctx(), reader.object, cutMark, PDF_TRUE);
                }
                fz_always(ctx())
                {
                    pdf_drop_obj(ctx(), fonts);
                    pdf_drop_obj(ctx(), resources);
                }
                fz_catch(ctx())
                {
                    fz_rethrow(ctx());
                }
            });
            return true;
        });
    }

    // An appearance is a form drawn on the page: one level down.
    void addAppearances(pdf_obj *page, pdf_obj *pageResources)
    {
        Frame &frame = m_path.back();
        pdf_obj *annotations = entry(ctx(), page, PDF_NAME(Annots));
        const int count = caught(ctx(), 0, [&] { return pdf_array_len(ctx(), annotations); });
        const auto add = [&](pdf_obj *form) {
            if (caught(ctx(), false, [&] { return bool(pdf_is_stream(ctx(), form)); }))
                addChild(frame, node(ctx(), Kind::form, form, resourcesFor(ctx(), form, pageResources)));
        };
        for (int i = 0; i < count; ++i) {
            pdf_obj *normal = caught(ctx(), static_cast<pdf_obj *>(nullptr), [&] {
                return pdf_dict_getp(ctx(), pdf_array_get(ctx(), annotations, i), "AP/N");
            });
            if (caught(ctx(), false, [&] { return bool(pdf_is_stream(ctx(), normal)); })) {
                add(normal);
                continue;
            }
            const int states = caught(ctx(), 0, [&] { return pdf_dict_len(ctx(), normal); });
            for (int state = 0; state < states; ++state)
                add(caught(ctx(), static_cast<pdf_obj *>(nullptr),
                           [&] { return pdf_dict_get_val(ctx(), normal, state); }));
        }
    }

    void readChildren(Frame &frame)
    {
        Streams streams(ctx(), m_document, frame.node);
        while (fz_stream *stream = streams.next()) {
            try {
                readStream(stream, frame);
            } catch (...) {
                fz_drop_stream(ctx(), stream);
                throw;
            }
            fz_drop_stream(ctx(), stream);
        }
    }

    // The operators of one content stream that draw further content.
    void readStream(fz_stream *stream, Frame &frame)
    {
        pdf_lexbuf buffer;
        if (!caught(ctx(), false, [&] {
                pdf_lexbuf_init(ctx(), &buffer, PDF_LEXBUF_SMALL);
                return true;
            }))
            return;
        struct Buffer
        {
            fz_context *ctx;
            pdf_lexbuf *buffer;
            ~Buffer() { pdf_lexbuf_fin(ctx, buffer); }
        } held{ctx(), &buffer};
        char name[256] = {};
        int failures = 0;
        for (;;) {
            const pdf_token token = caught(ctx(), PDF_TOK_ERROR, [&] { return pdf_lex(ctx(), stream, &buffer); });
            if (token == PDF_TOK_EOF || token == PDF_TOK_ENDSTREAM)
                return;
            if (token == PDF_TOK_ERROR) {
                // MuPDF's interpreter also gives up on a stream after a few syntax errors.
                if (++failures > 10)
                    return;
                continue;
            }
            if (token == PDF_TOK_NAME) {
                std::strncpy(name, buffer.scratch, sizeof name - 1);
            } else if (token == PDF_TOK_KEYWORD) {
                if (std::strcmp(buffer.scratch, "ID") == 0)
                    skipInlineImage(stream);
                else if (name[0])
                    invoke(frame, buffer.scratch, name);
                name[0] = 0;
            }
        }
    }

    // The bytes of an inline image, up to the EI that ends them.
    void skipInlineImage(fz_stream *stream)
    {
        int before = ' ', last = ' ';
        for (;;) {
            const int byte = caught(ctx(), EOF, [&] { return fz_read_byte(ctx(), stream); });
            if (byte == EOF)
                return;
            if (before == 'E' && last == 'I' && std::strchr(" \t\r\n\f", byte))
                return;
            before = last;
            last = byte;
        }
    }

    void invoke(Frame &frame, const char *op, const char *name)
    {
        pdf_obj *resources = frame.node.resources;
        if (std::strcmp(op, "Do") == 0) {
            pdf_obj *xobject = named(ctx(), resources, PDF_NAME(XObject), name);
            pdf_obj *subtype = entry(ctx(), xobject, PDF_NAME(Subtype));
            if (isName(ctx(), subtype, PDF_NAME(Form)))
                addChild(frame, node(ctx(), Kind::form, xobject, resourcesFor(ctx(), xobject, resources)));
            else if (isName(ctx(), subtype, PDF_NAME(Image)))
                checkImage(frame, xobject);
            else if (caught(ctx(), false,
                            [&] { return std::strcmp(pdf_to_name(ctx(), subtype), leftOutSubtype) == 0; }))
                m_reach.unreadableImage = true;
        } else if (std::strcmp(op, "scn") == 0 || std::strcmp(op, "SCN") == 0) {
            pdf_obj *pattern = named(ctx(), resources, PDF_NAME(Pattern), name);
            const int type = caught(ctx(), 0, [&] { return pdf_dict_get_int(ctx(), pattern, PDF_NAME(PatternType)); });
            if (type == 1)
                addChild(frame, node(ctx(), Kind::form, pattern, resourcesFor(ctx(), pattern, resources)));
            else if (type == 2)
                frame.height = std::max(frame.height, leafHeight);
        } else if (std::strcmp(op, "sh") == 0) {
            frame.height = std::max(frame.height, leafHeight);
        } else if (std::strcmp(op, "Tf") == 0) {
            pdf_obj *font = named(ctx(), resources, PDF_NAME(Font), name);
            if (!isName(ctx(), entry(ctx(), font, PDF_NAME(Subtype)), PDF_NAME(Type3)))
                return;
            addChild(frame, node(ctx(), Kind::type3, font, resourcesFor(ctx(), font, resources)));
            if (caught(ctx(), false, [&] { return pdf_dict_gets(ctx(), font, cutMark) != nullptr; }))
                m_reach.selfDrawingGlyph = true;
        } else if (std::strcmp(op, "gs") == 0) {
            pdf_obj *mask = entry(
                ctx(), entry(ctx(), named(ctx(), resources, PDF_NAME(ExtGState), name), PDF_NAME(SMask)), PDF_NAME(G));
            if (caught(ctx(), false, [&] { return bool(pdf_is_stream(ctx(), mask)); }))
                addChild(frame, node(ctx(), Kind::form, mask, resourcesFor(ctx(), mask, resources)));
        }
    }

    // An image is a level of its own. One MuPDF cannot load is made one it skips.
    void checkImage(Frame &frame, pdf_obj *xobject)
    {
        frame.height = std::max(frame.height, leafHeight);
        if (!m_checkedImages.insert(resolved(ctx(), xobject)).second)
            return;
        int failure = 0;
        if (loads(xobject, failure) || failure == FZ_ERROR_MEMORY || failure == FZ_ERROR_ABORT ||
            failure == FZ_ERROR_TRYLATER)
            return; // out of memory or stopped: the page fails, and the image is not to blame
        if (caught(ctx(), false, [&] {
                changeInMemory(ctx(), m_document, [&] {
                    pdf_dict_put_drop(ctx(), xobject, PDF_NAME(Subtype), pdf_new_name(ctx(), leftOutSubtype));
                });
                return true;
            }))
            m_reach.unreadableImage = true;
    }

    // Whether MuPDF loads the image; failure holds its error code when it does not.
    bool loads(pdf_obj *xobject, int &failure) noexcept
    {
        volatile bool loaded = false;
        fz_try(ctx())
        {
            fz_drop_image(ctx(), pdf_load_image(ctx(), m_document, xobject));
            loaded = true;
        }
        fz_catch(ctx())
        {
            failure = fz_caught(ctx());
        }
        return loaded;
    }

    fz_context *m_ctx;
    pdf_document *m_document;
    std::vector<Frame> m_path;
    std::map<Node, int> m_height; // measured, or onPath
    std::set<pdf_obj *> m_checkedImages;
    int m_pageHeight = 0;
    ContentReach m_reach;
};

} // namespace

ContentReach measureContent(fz_context *ctx, pdf_document *document, pdf_obj *page) noexcept
{
    try {
        return ContentWalk(ctx, document).measure(page);
    } catch (...) {
        // No memory for the walk's records: the page could not be drawn either.
        return ContentReach{};
    }
}

} // namespace pagrex
