#include "DrawFilter.h"

#include "PathParts.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace pagrex {

namespace {

// Standard containers in the memory of the document's context, so that the scan's records
// count against the same memory as the rest of the page. A refusal throws std::bad_alloc.
template <typename T> class ContextMemory
{
public:
    using value_type = T;

    explicit ContextMemory(fz_context *ctx) noexcept
        : m_ctx(ctx)
    {}
    template <typename U>
    ContextMemory(const ContextMemory<U> &other) noexcept
        : m_ctx(other.context())
    {}

    T *allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        void *block = fz_malloc_no_throw(m_ctx, count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *block, std::size_t) noexcept { fz_free(m_ctx, block); }
    fz_context *context() const noexcept { return m_ctx; }
    friend bool operator==(const ContextMemory &a, const ContextMemory &b) { return a.m_ctx == b.m_ctx; }

private:
    fz_context *m_ctx;
};

// First pass: decides, group by group in the order the list opens them, whether the group
// holds only opaque, normally blended content and no see-through nested group or soft mask.
struct GroupFacts
{
    bool knockout;
    bool opaque;
};

using GroupList = std::vector<GroupFacts, ContextMemory<GroupFacts>>;

// What the scan learns. It outlives the scanning device, which is gone when the run ends.
struct GroupScan
{
    explicit GroupScan(fz_context *ctx)
        : groups(ContextMemory<GroupFacts>(ctx))
        , openGroups(ContextMemory<size_t>(ctx))
    {}

    GroupList groups; // by opening order
    std::vector<size_t, ContextMemory<size_t>> openGroups; // indices into groups, innermost last
    bool failed = false; // a record could not be kept: the decisions would be wrong
};

struct GroupScanDevice
{
    fz_device super;
    GroupScan *scan;
};

GroupScan *scanner(fz_device *device)
{
    return reinterpret_cast<GroupScanDevice *>(device)->scan;
}

void markSeeThrough(fz_device *device)
{
    GroupScan *scan = scanner(device);
    if (!scan->openGroups.empty())
        scan->groups[scan->openGroups.back()].opaque = false;
}

void noteAlpha(fz_device *device, float alpha)
{
    if (alpha < 1.0f)
        markSeeThrough(device);
}

void scanFillPath(fz_context *, fz_device *d, const fz_path *, int, fz_matrix, fz_colorspace *, const float *,
                  float alpha, fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanStrokePath(fz_context *, fz_device *d, const fz_path *, const fz_stroke_state *, fz_matrix, fz_colorspace *,
                    const float *, float alpha, fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanFillText(fz_context *, fz_device *d, const fz_text *, fz_matrix, fz_colorspace *, const float *, float alpha,
                  fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanStrokeText(fz_context *, fz_device *d, const fz_text *, const fz_stroke_state *, fz_matrix, fz_colorspace *,
                    const float *, float alpha, fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanFillShade(fz_context *, fz_device *d, fz_shade *, fz_matrix, float alpha, fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanFillImage(fz_context *ctx, fz_device *d, fz_image *image, fz_matrix, float alpha, fz_color_params)
{
    const bool hasAlpha = image->colorspace && image->n > fz_colorspace_n(ctx, image->colorspace);
    if (image->mask || image->use_colorkey || hasAlpha)
        markSeeThrough(d);
    noteAlpha(d, alpha);
}

void scanFillImageMask(fz_context *, fz_device *d, fz_image *, fz_matrix, fz_colorspace *, const float *, float alpha,
                       fz_color_params)
{
    noteAlpha(d, alpha);
}

void scanBeginMask(fz_context *, fz_device *d, fz_rect, int, fz_colorspace *, const float *, fz_color_params)
{
    markSeeThrough(d);
}

void scanBeginGroup(fz_context *, fz_device *d, fz_rect, fz_colorspace *, int, int knockout, int blendmode,
                    float alpha) noexcept
{
    GroupScan *scan = scanner(d);
    if (alpha < 1.0f || blendmode != FZ_BLEND_NORMAL)
        markSeeThrough(d);
    try {
        scan->groups.push_back(GroupFacts{knockout != 0, true});
        scan->openGroups.push_back(scan->groups.size() - 1);
    } catch (...) {
        // An exception must not unwind through MuPDF's C frames: the run checks the flag.
        scan->failed = true;
    }
}

void scanEndGroup(fz_context *, fz_device *d)
{
    GroupScan *scan = scanner(d);
    if (scan->openGroups.empty())
        return;
    const bool opaque = scan->groups[scan->openGroups.back()].opaque;
    scan->openGroups.pop_back();
    if (!opaque)
        markSeeThrough(d); // a see-through child makes its parent see-through
}

// Second pass: forwards every call to the draw device, clearing knockout where the scan allows
// and drawing paths of far-apart parts part by part outside groups (where a knockout would
// treat the parts as separate objects).
struct ForwardingDevice
{
    fz_device super;
    fz_device *target;
    const GroupList *groups; // null when no group changes
    size_t nextGroup;
    int openGroups;
};

fz_device *target(fz_device *d)
{
    return reinterpret_cast<ForwardingDevice *>(d)->target;
}

bool inGroup(fz_device *d)
{
    return reinterpret_cast<ForwardingDevice *>(d)->openGroups > 0;
}

void forwardFillPath(fz_context *ctx, fz_device *d, const fz_path *path, int evenOdd, fz_matrix ctm, fz_colorspace *cs,
                     const float *color, float alpha, fz_color_params params)
{
    if (inGroup(d))
        fz_fill_path(ctx, target(d), path, evenOdd, ctm, cs, color, alpha, params);
    else
        fillPathInParts(ctx, target(d), path, evenOdd, ctm, cs, color, alpha, params);
}

void forwardStrokePath(fz_context *ctx, fz_device *d, const fz_path *path, const fz_stroke_state *stroke, fz_matrix ctm,
                       fz_colorspace *cs, const float *color, float alpha, fz_color_params params)
{
    if (inGroup(d))
        fz_stroke_path(ctx, target(d), path, stroke, ctm, cs, color, alpha, params);
    else
        strokePathInParts(ctx, target(d), path, stroke, ctm, cs, color, alpha, params);
}

void forwardClipPath(fz_context *ctx, fz_device *d, const fz_path *path, int evenOdd, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_path(ctx, target(d), path, evenOdd, ctm, scissor);
}

void forwardClipStrokePath(fz_context *ctx, fz_device *d, const fz_path *path, const fz_stroke_state *stroke,
                           fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_path(ctx, target(d), path, stroke, ctm, scissor);
}

void forwardFillText(fz_context *ctx, fz_device *d, const fz_text *text, fz_matrix ctm, fz_colorspace *cs,
                     const float *color, float alpha, fz_color_params params)
{
    fz_fill_text(ctx, target(d), text, ctm, cs, color, alpha, params);
}

void forwardStrokeText(fz_context *ctx, fz_device *d, const fz_text *text, const fz_stroke_state *stroke, fz_matrix ctm,
                       fz_colorspace *cs, const float *color, float alpha, fz_color_params params)
{
    fz_stroke_text(ctx, target(d), text, stroke, ctm, cs, color, alpha, params);
}

void forwardClipText(fz_context *ctx, fz_device *d, const fz_text *text, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_text(ctx, target(d), text, ctm, scissor);
}

void forwardClipStrokeText(fz_context *ctx, fz_device *d, const fz_text *text, const fz_stroke_state *stroke,
                           fz_matrix ctm, fz_rect scissor)
{
    fz_clip_stroke_text(ctx, target(d), text, stroke, ctm, scissor);
}

void forwardIgnoreText(fz_context *ctx, fz_device *d, const fz_text *text, fz_matrix ctm)
{
    fz_ignore_text(ctx, target(d), text, ctm);
}

void forwardFillShade(fz_context *ctx, fz_device *d, fz_shade *shade, fz_matrix ctm, float alpha,
                      fz_color_params params)
{
    fz_fill_shade(ctx, target(d), shade, ctm, alpha, params);
}

void forwardFillImage(fz_context *ctx, fz_device *d, fz_image *image, fz_matrix ctm, float alpha,
                      fz_color_params params)
{
    fz_fill_image(ctx, target(d), image, ctm, alpha, params);
}

void forwardFillImageMask(fz_context *ctx, fz_device *d, fz_image *image, fz_matrix ctm, fz_colorspace *cs,
                          const float *color, float alpha, fz_color_params params)
{
    fz_fill_image_mask(ctx, target(d), image, ctm, cs, color, alpha, params);
}

void forwardClipImageMask(fz_context *ctx, fz_device *d, fz_image *image, fz_matrix ctm, fz_rect scissor)
{
    fz_clip_image_mask(ctx, target(d), image, ctm, scissor);
}

void forwardPopClip(fz_context *ctx, fz_device *d)
{
    fz_pop_clip(ctx, target(d));
}

void forwardBeginMask(fz_context *ctx, fz_device *d, fz_rect area, int luminosity, fz_colorspace *cs,
                      const float *backdrop, fz_color_params params)
{
    fz_begin_mask(ctx, target(d), area, luminosity, cs, backdrop, params);
}

void forwardEndMask(fz_context *ctx, fz_device *d)
{
    fz_end_mask(ctx, target(d));
}

void forwardBeginGroup(fz_context *ctx, fz_device *d, fz_rect area, fz_colorspace *cs, int isolated, int knockout,
                       int blendmode, float alpha)
{
    ForwardingDevice *forward = reinterpret_cast<ForwardingDevice *>(d);
    ++forward->openGroups;
    const size_t group = forward->nextGroup++;
    if (forward->groups && group < forward->groups->size() && (*forward->groups)[group].opaque) {
        // With only opaque, normally blended content, a knockout group looks the same as an
        // isolated ordinary group; MuPDF composites a non-isolated one with alpha wrongly.
        knockout = 0;
        isolated = 1;
    }
    fz_begin_group(ctx, forward->target, area, cs, isolated, knockout, blendmode, alpha);
}

void forwardEndGroup(fz_context *ctx, fz_device *d)
{
    --reinterpret_cast<ForwardingDevice *>(d)->openGroups;
    fz_end_group(ctx, target(d));
}

int forwardBeginTile(fz_context *ctx, fz_device *d, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                     int id)
{
    // No tile id where groups change: a cached tile would make the list skip its content, and
    // with it some of the groups the scan counted, so later decisions would land on the wrong
    // groups.
    const bool changesGroups = reinterpret_cast<ForwardingDevice *>(d)->groups != nullptr;
    return fz_begin_tile_id(ctx, target(d), area, view, xstep, ystep, ctm, changesGroups ? 0 : id);
}

void forwardEndTile(fz_context *ctx, fz_device *d)
{
    fz_end_tile(ctx, target(d));
}

void forwardRenderFlags(fz_context *ctx, fz_device *d, int set, int clear)
{
    fz_render_flags(ctx, target(d), set, clear);
}

void forwardSetDefaultColorspaces(fz_context *ctx, fz_device *d, fz_default_colorspaces *colorspaces)
{
    fz_set_default_colorspaces(ctx, target(d), colorspaces);
}

void forwardBeginLayer(fz_context *ctx, fz_device *d, const char *name)
{
    fz_begin_layer(ctx, target(d), name);
}

void forwardEndLayer(fz_context *ctx, fz_device *d)
{
    fz_end_layer(ctx, target(d));
}

// The two device makers throw MuPDF's errors: they are called inside runIntoNewDevice's try.
fz_device *newScanDevice(fz_context *ctx, GroupScan &scan)
{
    GroupScanDevice *device = fz_new_derived_device(ctx, GroupScanDevice);
    device->scan = &scan;
    fz_device &d = device->super;
    d.fill_path = scanFillPath;
    d.stroke_path = scanStrokePath;
    d.fill_text = scanFillText;
    d.stroke_text = scanStrokeText;
    d.fill_shade = scanFillShade;
    d.fill_image = scanFillImage;
    d.fill_image_mask = scanFillImageMask;
    d.begin_mask = scanBeginMask;
    d.begin_group = scanBeginGroup;
    d.end_group = scanEndGroup;
    return &device->super;
}

fz_device *newForwardingDevice(fz_context *ctx, fz_device *draw, const GroupList *groups)
{
    ForwardingDevice *forward = fz_new_derived_device(ctx, ForwardingDevice);
    forward->target = draw;
    forward->groups = groups;
    forward->nextGroup = 0;
    forward->openGroups = 0;
    fz_device &f = forward->super;
    f.fill_path = forwardFillPath;
    f.stroke_path = forwardStrokePath;
    f.clip_path = forwardClipPath;
    f.clip_stroke_path = forwardClipStrokePath;
    f.fill_text = forwardFillText;
    f.stroke_text = forwardStrokeText;
    f.clip_text = forwardClipText;
    f.clip_stroke_text = forwardClipStrokeText;
    f.ignore_text = forwardIgnoreText;
    f.fill_shade = forwardFillShade;
    f.fill_image = forwardFillImage;
    f.fill_image_mask = forwardFillImageMask;
    f.clip_image_mask = forwardClipImageMask;
    f.pop_clip = forwardPopClip;
    f.begin_mask = forwardBeginMask;
    f.end_mask = forwardEndMask;
    f.begin_group = forwardBeginGroup;
    f.end_group = forwardEndGroup;
    f.begin_tile = forwardBeginTile;
    f.end_tile = forwardEndTile;
    f.render_flags = forwardRenderFlags;
    f.set_default_colorspaces = forwardSetDefaultColorspaces;
    f.begin_layer = forwardBeginLayer;
    f.end_layer = forwardEndLayer;
    return &forward->super;
}

// Runs the list into the device that newDevice() makes (inside the try, so that a failure to
// make it is caught too), then closes and drops it. False when MuPDF fails.
template <typename NewDevice>
bool runIntoNewDevice(fz_context *ctx, fz_display_list *list, fz_matrix transform, fz_rect scissor, fz_cookie *cookie,
                      NewDevice newDevice)
{
    fz_device *volatile device = nullptr;
    volatile bool ran = false;
    fz_try(ctx)
    {
        device = newDevice();
        fz_run_display_list(ctx, list, device, transform, scissor, cookie);
        fz_close_device(ctx, device);
        ran = true;
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, device);
    }
    fz_catch(ctx)
    {
        ran = false;
    }
    return ran;
}

} // namespace

bool runIntoDrawDevice(fz_context *ctx, fz_display_list *list, fz_device *draw, fz_matrix transform, fz_rect scissor,
                       fz_cookie *cookie) noexcept
{
    // The scan's records are C++ objects: MuPDF is only called through the helpers above,
    // which catch its every failure, so that no longjmp leaves them behind.
    GroupScan scan(ctx);
    if (!runIntoNewDevice(ctx, list, transform, scissor, cookie, [ctx, &scan] { return newScanDevice(ctx, scan); }) ||
        scan.failed)
        return false;
    const bool clearable = std::any_of(scan.groups.begin(), scan.groups.end(),
                                       [](const GroupFacts &group) { return group.knockout && group.opaque; });
    const GroupList *changes = clearable ? &scan.groups : nullptr;
    return runIntoNewDevice(ctx, list, transform, scissor, cookie,
                            [ctx, draw, changes] { return newForwardingDevice(ctx, draw, changes); });
}

} // namespace pagrex
