#include "PathParts.h"

#include <algorithm>

namespace pagrex {

namespace {

// Paths of more parts than this are drawn whole: grouping parts takes a comparison per pair.
constexpr int mostParts = 64;

// What the first walk learns: each part's box on the device. Plain data only, in MuPDF's
// memory: MuPDF's exceptions jump over this code.
struct Layout
{
    fz_matrix ctm;
    fz_rect boxes[mostParts];
    int cluster[mostParts]; // parts whose boxes meet, directly or through others, share one
    int count;
    bool unsplittable; // too many parts, or a segment before the first move
};

void startPart(void *arg)
{
    Layout *layout = static_cast<Layout *>(arg);
    if (layout->count == mostParts)
        layout->unsplittable = true;
    else
        layout->boxes[layout->count++] = fz_empty_rect;
}

void include(void *arg, float x, float y)
{
    Layout *layout = static_cast<Layout *>(arg);
    if (layout->count == 0) {
        layout->unsplittable = true;
        return;
    }
    if (layout->unsplittable)
        return;
    fz_rect &box = layout->boxes[layout->count - 1];
    box = fz_include_point_in_rect(box, fz_transform_point_xy(x, y, layout->ctm));
}

// Curves lie within their control points, which bound them.
constexpr fz_path_walker partMeasurer = {
    [](fz_context *, void *arg, float x, float y) {
        startPart(arg);
        include(arg, x, y);
    },
    [](fz_context *, void *arg, float x, float y) { include(arg, x, y); },
    [](fz_context *, void *arg, float x1, float y1, float x2, float y2, float x3, float y3) {
        include(arg, x1, y1);
        include(arg, x2, y2);
        include(arg, x3, y3);
    },
    [](fz_context *, void *) {},
    [](fz_context *, void *arg, float x1, float y1, float x2, float y2) {
        include(arg, x1, y1);
        include(arg, x2, y2);
    },
    [](fz_context *, void *arg, float x2, float y2, float x3, float y3) {
        include(arg, x2, y2);
        include(arg, x3, y3);
    },
    [](fz_context *, void *arg, float x1, float y1, float x3, float y3) {
        include(arg, x1, y1);
        include(arg, x3, y3);
    },
    [](fz_context *, void *arg, float x0, float y0, float x1, float y1) {
        startPart(arg);
        include(arg, x0, y0);
        include(arg, x1, y0);
        include(arg, x1, y1);
        include(arg, x0, y1);
    },
};

// The second walk copies the parts of one cluster, every segment as it is, so that the copy
// is the very path MuPDF would have drawn for them.
struct ClusterCopy
{
    const Layout *layout;
    int wanted;
    int part; // the part being walked, from 0
    fz_path *path;
};

fz_path *copyTarget(void *arg, bool startsPart)
{
    ClusterCopy *copy = static_cast<ClusterCopy *>(arg);
    if (startsPart)
        ++copy->part;
    return copy->layout->cluster[copy->part - 1] == copy->wanted ? copy->path : nullptr;
}

constexpr fz_path_walker clusterCopier = {
    [](fz_context *ctx, void *arg, float x, float y) {
        if (fz_path *path = copyTarget(arg, true))
            fz_moveto(ctx, path, x, y);
    },
    [](fz_context *ctx, void *arg, float x, float y) {
        if (fz_path *path = copyTarget(arg, false))
            fz_lineto(ctx, path, x, y);
    },
    [](fz_context *ctx, void *arg, float x1, float y1, float x2, float y2, float x3, float y3) {
        if (fz_path *path = copyTarget(arg, false))
            fz_curveto(ctx, path, x1, y1, x2, y2, x3, y3);
    },
    [](fz_context *ctx, void *arg) {
        if (fz_path *path = copyTarget(arg, false))
            fz_closepath(ctx, path);
    },
    [](fz_context *ctx, void *arg, float x1, float y1, float x2, float y2) {
        if (fz_path *path = copyTarget(arg, false))
            fz_quadto(ctx, path, x1, y1, x2, y2);
    },
    [](fz_context *ctx, void *arg, float x2, float y2, float x3, float y3) {
        if (fz_path *path = copyTarget(arg, false))
            fz_curvetov(ctx, path, x2, y2, x3, y3);
    },
    [](fz_context *ctx, void *arg, float x1, float y1, float x3, float y3) {
        if (fz_path *path = copyTarget(arg, false))
            fz_curvetoy(ctx, path, x1, y1, x3, y3);
    },
    [](fz_context *ctx, void *arg, float x0, float y0, float x1, float y1) {
        if (fz_path *path = copyTarget(arg, true))
            fz_rectto(ctx, path, x0, y0, x1, y1);
    },
};

fz_irect unite(fz_irect a, fz_irect b)
{
    if (fz_is_empty_irect(a))
        return b;
    if (fz_is_empty_irect(b))
        return a;
    return fz_make_irect(std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1));
}

double area(fz_irect box)
{
    return fz_is_empty_irect(box) ? 0.0 : double(box.x1 - box.x0) * double(box.y1 - box.y0);
}

bool meet(fz_irect a, fz_irect b)
{
    return !fz_is_empty_irect(fz_intersect_irect(a, b));
}

// Groups the parts whose pixels may meet into clusters, each drawn as one path. The pixel
// boxes grow by two pixels on each side: one for anti-aliasing, one for MuPDF's rounding and
// its widening of hairlines. Returns the number of clusters, or 0 when drawing the path whole
// is as good: a single cluster, or clusters covering a quarter of the path's box or more.
int clusterParts(fz_context *ctx, Layout *layout, const fz_stroke_state *stroke)
{
    if (layout->unsplittable || layout->count < 2)
        return 0;
    fz_irect boxes[mostParts];
    for (int i = 0; i < layout->count; ++i) {
        // Every part has a point at least, so its box is valid, though lines give no area.
        const fz_rect box = fz_adjust_rect_for_stroke(ctx, layout->boxes[i], stroke, layout->ctm);
        boxes[i] = fz_expand_irect(fz_round_rect(box), 2);
        layout->cluster[i] = i;
    }
    // Merges until no two clusters meet: a cluster's box grows as it takes parts in.
    int clusters = layout->count;
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < layout->count; ++i) {
            for (int j = i + 1; j < layout->count; ++j) {
                if (layout->cluster[i] != i || layout->cluster[j] != j || !meet(boxes[i], boxes[j]))
                    continue;
                boxes[i] = unite(boxes[i], boxes[j]);
                for (int k = 0; k < layout->count; ++k) {
                    if (layout->cluster[k] == j)
                        layout->cluster[k] = i;
                }
                --clusters;
                merged = true;
            }
        }
    }
    if (clusters < 2)
        return 0;
    fz_irect whole = fz_empty_irect;
    double clustersArea = 0.0;
    for (int i = 0; i < layout->count; ++i) {
        if (layout->cluster[i] == i) {
            whole = unite(whole, boxes[i]);
            clustersArea += area(boxes[i]);
        }
    }
    return 4.0 * clustersArea < area(whole) ? clusters : 0;
}

// Calls draw(path) once, or draw(cluster) for each cluster of far-apart parts.
template <typename Draw>
void drawInParts(fz_context *ctx, const fz_path *path, const fz_stroke_state *stroke, fz_matrix ctm, Draw draw)
{
    Layout *layout = fz_malloc_struct(ctx, Layout);
    ClusterCopy *copy = fz_malloc_struct(ctx, ClusterCopy);
    fz_try(ctx)
    {
        layout->ctm = ctm;
        fz_walk_path(ctx, path, &partMeasurer, layout);
        if (clusterParts(ctx, layout, stroke) == 0) {
            draw(path);
        } else {
            for (int wanted = 0; wanted < layout->count; ++wanted) {
                if (layout->cluster[wanted] != wanted)
                    continue;
                *copy = ClusterCopy{layout, wanted, 0, fz_new_path(ctx)};
                fz_walk_path(ctx, path, &clusterCopier, copy);
                draw(copy->path);
                fz_drop_path(ctx, copy->path);
                copy->path = nullptr;
            }
        }
    }
    fz_always(ctx)
    {
        fz_drop_path(ctx, copy->path);
        fz_free(ctx, copy);
        fz_free(ctx, layout);
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
}

} // namespace

void fillPathInParts(fz_context *ctx, fz_device *target, const fz_path *path, int evenOdd, fz_matrix ctm,
                     fz_colorspace *colorspace, const float *color, float alpha, fz_color_params params)
{
    drawInParts(ctx, path, nullptr, ctm, [&](const fz_path *part) {
        fz_fill_path(ctx, target, part, evenOdd, ctm, colorspace, color, alpha, params);
    });
}

void strokePathInParts(fz_context *ctx, fz_device *target, const fz_path *path, const fz_stroke_state *stroke,
                       fz_matrix ctm, fz_colorspace *colorspace, const float *color, float alpha,
                       fz_color_params params)
{
    if (stroke->dash_len > 0) {
        // Dashed paths are drawn whole: where a dash pattern restarts is the stroker's business.
        fz_stroke_path(ctx, target, path, stroke, ctm, colorspace, color, alpha, params);
        return;
    }
    drawInParts(ctx, path, stroke, ctm, [&](const fz_path *part) {
        fz_stroke_path(ctx, target, part, stroke, ctm, colorspace, color, alpha, params);
    });
}

} // namespace pagrex
