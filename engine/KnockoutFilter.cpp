/*
 * Renders a display list in up to two passes so that knockout groups whose content cannot show
 * through are drawn as ordinary isolated groups. The first pass runs the list into a device that
 * records each transparency group in the order it opens: its knockout flag and whether anything
 * inside it is see-through. A nested group passes that verdict up to its parent when it ends. If
 * some knockout group turns out opaque, a second pass runs the same list into a forwarding device.
 * That device counts begin_group calls to find each group's record and rewrites the group's flags
 * before passing every call on to the draw device. Both passes must see the same sequence of
 * groups, so they share the transform and scissor.
 */
#include "KnockoutFilter.h"

#include <vector>

namespace pagrex {

namespace {

// First pass: decides, group by group in the order the list opens them, whether the group
// holds only opaque, normally blended content and no see-through nested group or soft mask.
struct GroupFacts
{
    // The group's own knockout flag, as the list passed it to begin_group.
    bool knockout;
    // Starts true when the group opens and can only turn false afterwards.
    bool opaque;
};

struct GroupScanDevice
{
    // The fz_device must stay the first member so that the pointer MuPDF hands to each callback
    // can be cast back to this struct; both vectors belong to scanGroups and outlive the run.
    fz_device super;
    std::vector<GroupFacts> *groups; // by opening order
    // Stack of the groups open right now; its back is the group that see-through content is
    // charged to.
    std::vector<size_t> *openGroups; // indices into groups, innermost last
};

// Valid only for devices made by scanGroups, whose allocation begins with the embedded fz_device.
GroupScanDevice *scanner(fz_device *device)
{
    return reinterpret_cast<GroupScanDevice *>(device);
}

// Content drawn outside every group has no group to affect, so an empty stack makes this do
// nothing.
void markSeeThrough(fz_device *device)
{
    GroupScanDevice *scan = scanner(device);
    if (!scan->openGroups->empty())
        (*scan->groups)[scan->openGroups->back()].opaque = false;
}

// Any alpha below 1, for example 0.5, makes the innermost open group see-through; exactly 1 leaves
// it as it is.
void noteAlpha(fz_device *device, float alpha)
{
    if (alpha < 1.0f)
        markSeeThrough(device);
}

// Paths, text, shades and image masks are judged only by their constant alpha; their colour and
// shape do not matter for opacity.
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
    // An RGB image with n = 4 has one component more than its 3-component colour space, which
    // means it has an alpha channel. An image without a colour space counts as having none here.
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
    // Starting a soft mask inside a group makes that group see-through, whatever the mask holds.
    markSeeThrough(d);
}

void scanBeginGroup(fz_context *, fz_device *d, fz_rect, fz_colorspace *, int, int knockout, int blendmode, float alpha)
{
    GroupScanDevice *scan = scanner(d);
    // The new group's alpha and blend mode are tested before it is pushed, so they are charged to
    // its parent. Example: knockout group A holds group B with alpha 0.5. Opening A pushes record
    // 0 (stack [0]). Opening B marks record 0 see-through, then pushes record 1 (stack [0, 1]).
    // B's opaque content leaves record 1 opaque.
    if (alpha < 1.0f || blendmode != FZ_BLEND_NORMAL)
        markSeeThrough(d);
    scan->groups->push_back(GroupFacts{knockout != 0, true});
    scan->openGroups->push_back(scan->groups->size() - 1);
}

void scanEndGroup(fz_context *, fz_device *d)
{
    GroupScanDevice *scan = scanner(d);
    // An end without a matching begin is ignored rather than popping an empty stack.
    if (scan->openGroups->empty())
        return;
    // Read before the pop, because after it markSeeThrough targets the parent.
    const bool opaque = (*scan->groups)[scan->openGroups->back()].opaque;
    scan->openGroups->pop_back();
    if (!opaque)
        markSeeThrough(d); // a see-through child makes its parent see-through
}

// Second pass: forwards every call to the draw device, clearing knockout where the scan allows.
struct ForwardingDevice
{
    // Must stay first so that target() and forwardBeginGroup can cast the callback's device
    // pointer back to this struct.
    fz_device super;
    fz_device *target;
    // The scan's records, owned by the caller of runForwarding and only read here.
    const std::vector<GroupFacts> *groups;
    // Index of the record for the next begin_group call, matching the scan's opening order.
    size_t nextGroup;
};

// Every callback except begin_group needs only the draw device, reached through this cast.
fz_device *target(fz_device *d)
{
    return reinterpret_cast<ForwardingDevice *>(d)->target;
}

void forwardFillPath(fz_context *ctx, fz_device *d, const fz_path *path, int evenOdd, fz_matrix ctm, fz_colorspace *cs,
                     const float *color, float alpha, fz_color_params params)
{
    fz_fill_path(ctx, target(d), path, evenOdd, ctm, cs, color, alpha, params);
}

void forwardStrokePath(fz_context *ctx, fz_device *d, const fz_path *path, const fz_stroke_state *stroke, fz_matrix ctm,
                       fz_colorspace *cs, const float *color, float alpha, fz_color_params params)
{
    fz_stroke_path(ctx, target(d), path, stroke, ctm, cs, color, alpha, params);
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
    // The post-increment uses up one record for each begin_group, even when the flags stay
    // unchanged, so later groups stay aligned with their records.
    const size_t group = forward->nextGroup++;
    // A group beyond the scanned records is forwarded unchanged. Any group recorded as opaque,
    // knockout or not, is forced to isolated and non-knockout.
    if (group < forward->groups->size() && (*forward->groups)[group].opaque) {
        // With only opaque, normally blended content, a knockout group looks the same as an
        // isolated ordinary group; MuPDF composites a non-isolated one with alpha wrongly.
        knockout = 0;
        isolated = 1;
    }
    fz_begin_group(ctx, forward->target, area, cs, isolated, knockout, blendmode, alpha);
}

void forwardEndGroup(fz_context *ctx, fz_device *d)
{
    fz_end_group(ctx, target(d));
}

int forwardBeginTile(fz_context *ctx, fz_device *d, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                     int)
{
    // No tile id: a cached tile would make the list skip its content, and with it some of
    // the groups the scan counted, so later decisions would land on the wrong groups.
    return fz_begin_tile_id(ctx, target(d), area, view, xstep, ystep, ctm, 0);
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

// Runs the list into one of our own devices, closes and drops it; false when MuPDF fails.
bool runIntoOwnedDevice(fz_context *ctx, fz_display_list *list, fz_device *device, fz_matrix transform, fz_rect scissor)
{
    // Volatile so that the value set inside fz_try survives the longjmp that leads to fz_catch.
    volatile bool ran = false;
    fz_try(ctx)
    {
        fz_run_display_list(ctx, list, device, transform, scissor, nullptr);
        // Closing flushes the device before it is dropped; it is skipped when running the list
        // throws.
        fz_close_device(ctx, device);
        ran = true;
    }
    fz_always(ctx)
    {
        // Runs on success and on failure, so the device is dropped exactly once and callers must
        // not use it afterwards.
        fz_drop_device(ctx, device);
    }
    fz_catch(ctx)
    {
        ran = false;
    }
    return ran;
}

bool scanGroups(fz_context *ctx, fz_display_list *list, fz_matrix transform, fz_rect scissor,
                std::vector<GroupFacts> &groups)
{
    // Lives only for the scan; the device points at this stack and at groups, and it is dropped
    // before the function returns.
    std::vector<size_t> openGroups;
    GroupScanDevice *scan = fz_new_derived_device(ctx, GroupScanDevice);
    scan->groups = &groups;
    scan->openGroups = &openGroups;
    // Only drawing, soft-mask and group callbacks are set; clips, tiles and layers do not affect
    // the verdicts and are left unset.
    scan->super.fill_path = scanFillPath;
    scan->super.stroke_path = scanStrokePath;
    scan->super.fill_text = scanFillText;
    scan->super.stroke_text = scanStrokeText;
    scan->super.fill_shade = scanFillShade;
    scan->super.fill_image = scanFillImage;
    scan->super.fill_image_mask = scanFillImageMask;
    scan->super.begin_mask = scanBeginMask;
    scan->super.begin_group = scanBeginGroup;
    scan->super.end_group = scanEndGroup;
    // After a failure, groups may hold records for only part of the list.
    return runIntoOwnedDevice(ctx, list, &scan->super, transform, scissor);
}

bool runForwarding(fz_context *ctx, fz_display_list *list, fz_device *draw, fz_matrix transform, fz_rect scissor,
                   const std::vector<GroupFacts> &groups)
{
    // Beyond the scan's callbacks, clips, masks, tiles, layers and render settings are also
    // forwarded, so the draw device gets the whole call stream; only begin_group changes
    // arguments.
    ForwardingDevice *forward = fz_new_derived_device(ctx, ForwardingDevice);
    forward->target = draw;
    forward->groups = &groups;
    forward->nextGroup = 0;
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
    // Only the forwarding wrapper is closed and dropped here; the draw device stays the caller's
    // to close.
    return runIntoOwnedDevice(ctx, list, &forward->super, transform, scissor);
}

} // namespace

bool runWithoutNeedlessKnockout(fz_context *ctx, fz_display_list *list, fz_device *draw, fz_matrix transform,
                                fz_rect scissor)
{
    std::vector<GroupFacts> groups;
    // A failed scan ends here, before anything reaches the draw device.
    if (!scanGroups(ctx, list, transform, scissor, groups))
        return false;
    bool clearable = false;
    // True as soon as one group is both knockout and opaque. Records {knockout, not opaque} and
    // {not knockout, opaque} give false, and the list then runs unchanged.
    for (const GroupFacts &group : groups)
        clearable = clearable || (group.knockout && group.opaque);
    if (clearable)
        return runForwarding(ctx, list, draw, transform, scissor, groups);

    // Ordinary pages take the plain path and render exactly as MuPDF renders them.
    volatile bool ran = false;
    fz_try(ctx)
    {
        // The draw device is passed straight in and is neither closed nor dropped here.
        fz_run_display_list(ctx, list, draw, transform, scissor, nullptr);
        ran = true;
    }
    fz_catch(ctx)
    {
        ran = false;
    }
    return ran;
}

} // namespace pagrex
