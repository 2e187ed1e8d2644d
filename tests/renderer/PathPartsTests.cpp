// Paths drawn part by part must give exactly the pixels of the path drawn whole, and be split
// only where their parts lie far apart (and never when dashed).
#include "PathParts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The pixmap is side by side pixels, so every shape below is built to lie within 0..200 at the
// identity matrix.
constexpr int side = 200;

// Lets the unique_ptr drop the MuPDF context when the test ends, including after an early ASSERT
// return.
struct ContextCloser
{
    void operator()(fz_context *ctx) const { fz_drop_context(ctx); }
};
using Context = std::unique_ptr<fz_context, ContextCloser>;

// One scenario, drawn whole and in parts: build fills an empty path, stroked picks stroking over
// filling, and ctm maps the path's points to the pixmap's pixels.
struct Case
{
    std::string name;
    std::function<void(fz_context *, fz_path *)> build;
    bool stroked;
    float lineWidth;
    float alpha;
    fz_matrix ctm;
    // A whole drawing always reaches the device as one path, so only the drawing in parts is
    // checked against this count.
    int expectedDraws; // how many paths reach the device
    bool dashed = false;
};

// Four 5-point horizontal ticks starting at (5,5), (190,5), (5,190) and (190,190), each its own
// subpath and at least 180 points from the next.
void cropMarks(fz_context *ctx, fz_path *path)
{
    for (const float x : {5.f, 190.f}) {
        for (const float y : {5.f, 190.f}) {
            fz_moveto(ctx, path, x, y);
            fz_lineto(ctx, path, x + 5, y);
        }
    }
}

// A circle with a cross through it in two corners of the page: the cross and circle of a
// corner meet, the two corners do not.
void registrationMarks(fz_context *ctx, fz_path *path)
{
    // at is both the x and the y of a mark's centre; each circle of radius 6 is closed from cubic,
    // v, y and quadratic segments, so splitting meets every kind of curve command.
    for (const float at : {20.f, 180.f}) {
        fz_moveto(ctx, path, at - 10, at);
        fz_lineto(ctx, path, at + 10, at);
        fz_moveto(ctx, path, at + 6, at);
        fz_curveto(ctx, path, at + 6, at + 4, at + 4, at + 6, at, at + 6);
        fz_curvetov(ctx, path, at - 6, at + 4, at - 6, at);
        fz_curvetoy(ctx, path, at - 6, at - 4, at, at - 6);
        fz_quadto(ctx, path, at + 6, at - 6, at + 6, at);
        fz_closepath(ctx, path);
    }
}

// Two nested squares, a separate rectangle and an open triangle; the nested squares overlap, so
// the expected split is three paths, not four.
void spreadSquares(fz_context *ctx, fz_path *path)
{
    fz_rectto(ctx, path, 10, 10, 20, 20);
    fz_rectto(ctx, path, 12, 12, 18, 18); // a hole with even-odd filling, a second layer without
    fz_rectto(ctx, path, 170, 170, 185, 190);
    fz_moveto(ctx, path, 100, 180);
    fz_lineto(ctx, path, 110, 195);
    fz_lineto(ctx, path, 90, 195);
}

// Two marks a pixel apart: anti-aliasing may blend them, so they stay one path.
void closeMarks(fz_context *ctx, fz_path *path)
{
    // At width 1 the two strokes cover y 9.5..10.5 and 11..12, half a pixel apart.
    fz_moveto(ctx, path, 10, 10);
    fz_lineto(ctx, path, 190, 10);
    fz_moveto(ctx, path, 10, 11.5f);
    fz_lineto(ctx, path, 190, 11.5f);
}

// super must stay the first field: the callbacks receive the fz_device pointer and cast it back to
// the whole struct.
struct CountingDevice
{
    fz_device super;
    fz_device *target;
    int draws;
};

// Counts each fill that reaches this device and forwards it unchanged to the draw device, so the
// pixels are those of drawing directly.
void countFill(fz_context *ctx, fz_device *d, const fz_path *path, int evenOdd, fz_matrix ctm, fz_colorspace *cs,
               const float *color, float alpha, fz_color_params params)
{
    auto *device = reinterpret_cast<CountingDevice *>(d);
    ++device->draws;
    fz_fill_path(ctx, device->target, path, evenOdd, ctm, cs, color, alpha, params);
}

void countStroke(fz_context *ctx, fz_device *d, const fz_path *path, const fz_stroke_state *stroke, fz_matrix ctm,
                 fz_colorspace *cs, const float *color, float alpha, fz_color_params params)
{
    auto *device = reinterpret_cast<CountingDevice *>(d);
    ++device->draws;
    fz_stroke_path(ctx, device->target, path, stroke, ctm, cs, color, alpha, params);
}

// pixels holds the pixmap's raw samples, compared byte for byte between the two drawings.
struct Drawing
{
    std::string pixels;
    int draws = 0;
};

// The case drawn on white, whole or in parts; MuPDF's failures fail the test.
Drawing draw(fz_context *ctx, const Case &c, bool inParts)
{
    Drawing drawing;
    // These are set inside fz_try, which jumps back on an error, and read in fz_always; volatile
    // keeps their values valid after that jump.
    fz_pixmap *volatile pixmap = nullptr;
    fz_device *volatile draw = nullptr;
    fz_device *volatile counter = nullptr;
    fz_path *volatile path = nullptr;
    fz_stroke_state *volatile stroke = nullptr;
    fz_try(ctx)
    {
        // RGB with no alpha channel, so each pixel is 3 bytes; 255 in every byte makes the page
        // white.
        pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), side, side, nullptr, 0);
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        // An identity device matrix leaves the case's ctm as the only transform.
        draw = fz_new_draw_device(ctx, fz_identity, pixmap);
        // draws is not set here; it starts from the zeroed memory the derived device is allocated
        // in.
        CountingDevice *counting = fz_new_derived_device(ctx, CountingDevice);
        counter = &counting->super;
        counting->target = draw;
        // Only fills and strokes are counted, the only two calls the drawing makes.
        counter->fill_path = countFill;
        counter->stroke_path = countStroke;
        path = fz_new_path(ctx);
        c.build(ctx, path);
        // Room for two dash entries is reserved; the dash stays off unless dash_len is set below.
        stroke = fz_new_stroke_state_with_dash_len(ctx, 2);
        stroke->linewidth = c.lineWidth;
        if (c.dashed) {
            stroke->dash_len = 2;
            // One unit on, one unit off.
            stroke->dash_list[0] = stroke->dash_list[1] = 1;
        }
        const float color[3] = {0.8f, 0.1f, 0.3f};
        // Fills use even-odd (1), so the inner square of spreadSquares becomes a hole.
        if (c.stroked && inParts)
            pagrex::strokePathInParts(ctx, counter, path, stroke, c.ctm, fz_device_rgb(ctx), color, c.alpha,
                                      fz_default_color_params);
        else if (c.stroked)
            fz_stroke_path(ctx, counter, path, stroke, c.ctm, fz_device_rgb(ctx), color, c.alpha,
                           fz_default_color_params);
        else if (inParts)
            pagrex::fillPathInParts(ctx, counter, path, 1, c.ctm, fz_device_rgb(ctx), color, c.alpha,
                                    fz_default_color_params);
        else
            fz_fill_path(ctx, counter, path, 1, c.ctm, fz_device_rgb(ctx), color, c.alpha, fz_default_color_params);
        // The counter is closed first, then the draw device, whose pixmap is read only after both.
        fz_close_device(ctx, counter);
        fz_close_device(ctx, draw);
        drawing.draws = reinterpret_cast<CountingDevice *>(counter)->draws;
        // stride times side covers the whole pixmap: 600 bytes a row here, 120000 in all.
        drawing.pixels.assign(reinterpret_cast<const char *>(fz_pixmap_samples(ctx, pixmap)),
                              std::size_t(fz_pixmap_stride(ctx, pixmap)) * side);
    }
    fz_always(ctx)
    {
        fz_drop_stroke_state(ctx, stroke);
        fz_drop_path(ctx, path);
        fz_drop_device(ctx, counter);
        fz_drop_device(ctx, draw);
        fz_drop_pixmap(ctx, pixmap);
    }
    fz_catch(ctx)
    {
        // Records the failure and returns an empty Drawing, which then also fails the "nothing
        // drawn" check below.
        ADD_FAILURE() << fz_caught_message(ctx);
    }
    return drawing;
}

} // namespace

TEST(PathParts, drawsFarApartPartsOneByOneWithTheSamePixels)
{
    // Rotates by 30 degrees, then shifts; the case under it must match whole and in parts under a
    // turned matrix too.
    const fz_matrix turned = fz_concat(fz_rotate(30), fz_translate(60, -40));
    // Width 0 is a hairline; at width 150 the crop marks' strokes overlap and stay one path;
    // dashed marks are never split, so 1.
    const Case cases[] = {
        {"crop marks", cropMarks, true, 0.5f, 1, fz_identity, 4},
        {"hairline crop marks", cropMarks, true, 0, 1, fz_identity, 4},
        {"see-through crop marks", cropMarks, true, 1, 0.5f, fz_identity, 4},
        {"registration marks", registrationMarks, true, 1, 1, fz_identity, 2},
        {"turned registration marks", registrationMarks, true, 1, 1, turned, 2},
        {"filled registration marks", registrationMarks, false, 0, 1, fz_identity, 2},
        {"squares and a triangle", spreadSquares, false, 0, 0.7f, fz_identity, 3},
        {"marks a pixel apart", closeMarks, true, 1, 1, fz_identity, 1},
        {"thick crop marks", cropMarks, true, 150, 1, fz_identity, 1},
        {"dashed crop marks", cropMarks, true, 1, 1, fz_identity, 1, true},
    };
    // No custom allocator or locks; one context serves every case.
    Context context(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT));
    ASSERT_TRUE(context);
    for (const Case &c : cases) {
        const Drawing whole = draw(context.get(), c, false);
        const Drawing inParts = draw(context.get(), c, true);
        EXPECT_EQ(whole.draws, 1) << c.name;
        EXPECT_EQ(inParts.draws, c.expectedDraws) << c.name;
        // A case that drew nothing would make the pixel comparison below pass trivially.
        EXPECT_NE(whole.pixels.find_first_not_of('\xff'), std::string::npos) << c.name << ": nothing drawn";
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure prints only the message, not two
        // 120000-byte strings.
        EXPECT_TRUE(whole.pixels == inParts.pixels) << c.name << ": the pixels differ";
    }
}
