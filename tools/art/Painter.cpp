/*
 * Small cairo helpers that build the panel art from layered strokes and gradient fills, mostly
 * back to front: a soft shadow first, then shaded discs, then highlights and pointers on top. The
 * helpers set line width, cap and source on the context as they go and do not restore them, so
 * each caller sets what it needs before its own stroke. PolarPoint turns the knob angle convention
 * (0 up, clockwise) into coordinates for ticks, slots, flutes and pointers, while arcs use cairo's
 * own angles through radians. PaintedMetal alone writes pixels straight into an image surface
 * instead of drawing through a context.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Used both for cairo's arc angles and for the sin and cos in PolarPoint; 90 becomes kPi/2.
double radians(double degrees) { return degrees * kPi / 180.0; }

// Moves the current point so the text's ink, not its origin, sits against (x, y), using the
// current font, so SelectFont must come first. For centred ink 20 wide at x = 100, the origin goes
// to 100 − x_bearing − 10 and the ink spans 90 to 110.
void placeText(cairo_t* cr, const std::string& text, double x, double y, Align align)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double left = x - e.x_bearing;
    if (align == Align::kCentre) left -= e.width / 2;
    else if (align == Align::kRight) left -= e.width;
    // y_bearing is the ink top relative to the baseline (negative above it), so this baseline puts
    // the ink top at y − height/2 and centres the ink on y.
    cairo_move_to(cr, left, y - e.y_bearing - e.height / 2);
}

void fillText(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb c, double alpha)
{
    SetColour(cr, c, alpha);
    placeText(cr, text, x, y, align);
    cairo_show_text(cr, text.c_str());
}

// A disc lit from the top left: light at the top-left edge fading to `dark`.
void shadedDisc(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark)
{
    // The stops sit at ±0.7r along the down-right diagonal, a little inside the rim, and the
    // gradient is fixed in screen space, so the lighting never turns with anything drawn over it.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A dark halo offset 1.5 right and 2.5 down, fading from 55% black at 0.8r to nothing at r +
// spread. It is drawn before the disc it belongs to, so the disc hides its middle and only the
// spill below and to the right shows.
void softShadow(cairo_t* cr, double cx, double cy, double r, double spread)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + 1.5, cy + 2.5, r * 0.8, cx + 1.5, cy + 2.5, r + spread);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_arc(cr, cx + 1.5, cy + 2.5, r + spread, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A rim highlight on the upper-left half of a circle.
void rimLight(cairo_t* cr, double cx, double cy, double r, double alpha)
{
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // Cairo angles run clockwise from +x, so 150° to 300° sweeps from lower left through left and
    // top to upper right; the 0.5 inset keeps the 1-unit stroke inside the edge.
    cairo_arc(cr, cx, cy, r - 0.5, radians(150), radians(300));
    cairo_stroke(cr);
}

// A black stroke 1.4 wider goes down first and the legend-coloured line on top, leaving a 0.7 dark
// outline on each side; round caps stay set on the context afterwards.
void pointerLine(cairo_t* cr, double cx, double cy, double r0, double r1, double degrees, double width)
{
    double x0, y0, x1, y1;
    PolarPoint(cx, cy, r0, degrees, x0, y0);
    PolarPoint(cx, cy, r1, degrees, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 1.4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, palette::kLegend);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

}  // namespace

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Traced clockwise from the top-right corner; new_sub_path keeps the first arc from joining any
// current point, so several rectangles can share one path. The corners stay apart only while r is
// at most half of w and h.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Sine gives x and the cosine is subtracted because y grows downward; radius 10 at 90 gives (cx +
// 10, cy), and at 180 gives (cx, cy + 10).
void PolarPoint(double cx, double cy, double radius, double degrees, double& x, double& y)
{
    x = cx + radius * std::sin(radians(degrees));
    y = cy - radius * std::cos(radians(degrees));
}

void SelectFont(cairo_t* cr, double size, bool bold, const char* family)
{
    // The face and size stay on the context for all later text until the next call.
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void EngravedText(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb fill)
{
    // Order matters: a 55% black copy up and left, a faint white copy down and right, then the
    // fill at the true position on top of both.
    fillText(cr, text, x - 0.6, y - 0.6, align, {0, 0, 0}, 0.55);
    fillText(cr, text, x + 0.5, y + 0.6, align, {1, 1, 1}, 0.18);
    fillText(cr, text, x, y, align, fill, 1.0);
}

void PlainText(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb fill, double alpha)
{
    fillText(cr, text, x, y, align, fill, alpha);
}

void EngravedLine(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    // Same two-pass bevel as the text. The 0.5 offset centres a 1-unit line on pixel centres at
    // scale 1, so it covers one pixel row instead of blurring over two.
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_move_to(cr, x0 + 1.5, y0 + 1.5);
    cairo_line_to(cr, x1 + 1.5, y1 + 1.5);
    cairo_stroke(cr);
}

void PaintedMetal(cairo_surface_t* surface, int x, int y, int w, int h, Rgb base, unsigned seed)
{
    // The grain is laid out in panel units, so a surface of a finer resolution
    // shows the same blobs with more pixels each; the grit stays per pixel.
    double scaleX = 1, scaleY = 1;
    // Only the x scale is read, truncated to whole pixels per unit; createSurface always sets
    // equal whole-number scales.
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    const int resolution = int(scaleX);
    // From here on x, y, w and h are pixels, and the caller keeps the rectangle inside the
    // surface, since the rows are written without checks.
    x *= resolution, y *= resolution, w *= resolution, h *= resolution;

    // A fine hammered grain: smooth noise blobs plus a little per-pixel grit, kept
    // to a few levels so the picture still compresses well.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // One random value per 6-unit cell plus two extra columns and rows, so the cell to the right
    // and below always exists: w = 100 pixels gives 16 + 2 = 18 columns, and the largest ix, 99 /
    // 6 = 16, reads column 17.
    const int cell = 6 * resolution;
    const int gw = w / cell + 2, gh = h / cell + 2;
    std::vector<double> grid(std::size_t(gw * gh));
    // A fixed seed draws the same grid and grit in the same order, so every run paints identical
    // metal.
    for (double& g : grid) g = unit(random);

    // Pending cairo drawing is flushed before the direct writes and the surface marked dirty
    // after. Cairo's clip and transform do not apply, and anything already drawn in the rectangle
    // is overwritten.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int j = 0; j < h; ++j) {
        // Each pixel is one native-endian 32-bit ARGB word, starting at the rectangle's left edge.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y + j) * stride) + x;
        const double gy = double(j) / cell;
        for (int i = 0; i < w; ++i) {
            const double gx = double(i) / cell;
            const int ix = int(gx), iy = int(gy);
            const double fx = gx - ix, fy = gy - iy;
            // Smoothstep eases between grid values: i = 9 at scale 1 gives gx = 1.5, ix = 1, fx =
            // 0.5 and sx = 0.25 · 2 = 0.5, an even mix of columns 1 and 2.
            const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
            auto at = [&](int a, int b) { return grid[std::size_t(b * gw + a)]; };
            const double blob = (at(ix, iy) * (1 - sx) + at(ix + 1, iy) * sx) * (1 - sy) +
                                (at(ix, iy + 1) * (1 - sx) + at(ix + 1, iy + 1) * sx) * sy;
            // Rounding the grit leaves only −1, 0 or +1, so a pixel moves by −2%, 0 or +2% on top
            // of the blob's ±4.5%, and shade stays between 0.935 and 1.065.
            const double shade = 1.0 + 0.045 * blob + 0.02 * std::round(unit(random));
            // Alpha is forced to 0xff, so premultiplied and straight channel values are the same.
            auto level = [&](double c) { return std::uint32_t(std::clamp(c * shade * 255.0, 0.0, 255.0)); };
            row[i] = 0xff000000u | level(base.r) << 16 | level(base.g) << 8 | level(base.b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void Screw(cairo_t* cr, double cx, double cy, double radius, double slotDegrees)
{
    // The inner disc, 1.2 smaller and flatter in shade, leaves a bright rim. The slot crosses the
    // whole face, its ends at slotDegrees and slotDegrees + 180, each radius − 1.5 from the
    // centre.
    softShadow(cr, cx, cy, radius, 2.0);
    shadedDisc(cr, cx, cy, radius, {0.86, 0.87, 0.88}, {0.38, 0.40, 0.42});
    shadedDisc(cr, cx, cy, radius - 1.2, {0.72, 0.73, 0.75}, {0.55, 0.56, 0.58});
    double x0, y0, x1, y1;
    PolarPoint(cx, cy, radius - 1.5, slotDegrees, x0, y0);
    PolarPoint(cx, cy, radius - 1.5, slotDegrees + 180, x1, y1);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.13, 1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void HexNut(cairo_t* cr, double cx, double cy, double radius)
{
    softShadow(cr, cx, cy, radius * 0.9, 2.0);
    for (int corner = 0; corner < 6; ++corner) {
        double x, y;
        // Corners at 30, 90 … 330 give flat top and bottom edges with points to the left and
        // right.
        PolarPoint(cx, cy, radius, 30.0 + corner * 60.0, x, y);
        if (corner == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.92, 0.92, 0.93);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.38, 0.39, 0.41);
    cairo_set_source(cr, p);
    // fill_preserve keeps the hexagon path so the outline strokes the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
    // The stops run dark to light, the reverse of the other discs, so the bushing is lit from the
    // bottom right.
    shadedDisc(cr, cx, cy, radius * 0.55, {0.45, 0.46, 0.48}, {0.82, 0.82, 0.84});
}

void Tick(cairo_t* cr, double cx, double cy, double r0, double r1, double degrees, double width)
{
    double x0, y0, x1, y1;
    PolarPoint(cx, cy, r0, degrees, x0, y0);
    PolarPoint(cx, cy, r1, degrees, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, width);
    // A half-black copy 0.5 up and left under the legend stroke; butt caps end the tick exactly at
    // r0 and r1.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_move_to(cr, x0 - 0.5, y0 - 0.5);
    cairo_line_to(cr, x1 - 0.5, y1 - 0.5);
    cairo_stroke(cr);
    SetColour(cr, palette::kLegend);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void SkirtedKnob(cairo_t* cr, double cx, double cy, double radius, double degrees)
{
    // A spun-aluminium skirt carrying the pointer, under a fluted black grip and a
    // glossy cap. The lighting stays put; only the pointer and flutes turn.
    softShadow(cr, cx, cy, radius, 4.0);
    shadedDisc(cr, cx, cy, radius, {0.90, 0.90, 0.89}, {0.40, 0.41, 0.42});
    // Rings 1.1 apart from 0.72r to just inside the rim: radius 30 gives rings at 21.6, 22.7 …
    // 29.3, eight in all.
    for (double ring = radius * 0.72; ring < radius - 0.6; ring += 1.1) {
        cairo_set_line_width(cr, 0.45);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        cairo_arc(cr, cx, cy, ring, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_arc(cr, cx, cy, radius - 0.4, 0, 2 * kPi);
    cairo_stroke(cr);
    double x0, y0, x1, y1;
    // The skirt pointer runs from the grip's edge at 0.70r to 0.97r, at least 1.8 wide; radius 30
    // gives 2.7.
    PolarPoint(cx, cy, radius * 0.70, degrees, x0, y0);
    PolarPoint(cx, cy, radius * 0.97, degrees, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, std::max(1.8, radius * 0.09));
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.07);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);

    const double grip = radius * 0.70;
    softShadow(cr, cx, cy, grip, 2.5);
    shadedDisc(cr, cx, cy, grip, {0.22, 0.22, 0.23}, {0.03, 0.03, 0.03});
    // Flutes: scallops cut into the grip's edge, showing the skirt through them.
    cairo_save(cr);
    // The clip keeps each flute to its overlap with the grip, and the restore below drops it again
    // before the cap is drawn.
    cairo_arc(cr, cx, cy, grip, 0, 2 * kPi);
    cairo_clip(cr);
    for (int flute = 0; flute < 16; ++flute) {
        double fx, fy;
        // Sixteen flutes 22.5° apart, offset half a step so none lies on the pointer. Each centre
        // is 0.02r outside the grip, so a flute bites 0.065r into it.
        PolarPoint(cx, cy, grip + radius * 0.02, degrees + flute * 22.5 + 11.25, fx, fy);
        cairo_arc(cr, fx, fy, radius * 0.085, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.55, 0.56, 0.57, 1.0);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.7);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    rimLight(cr, cx, cy, grip, 0.18);
    const double cap = radius * 0.54;
    // The highlight circle sits up and left of centre and blends out to the cap's rim.
    cairo_pattern_t* gloss = cairo_pattern_create_radial(cx - cap * 0.35, cy - cap * 0.45, cap * 0.1, cx, cy, cap);
    cairo_pattern_add_color_stop_rgb(gloss, 0, 0.40, 0.40, 0.42);
    cairo_pattern_add_color_stop_rgb(gloss, 1, 0.06, 0.06, 0.07);
    cairo_arc(cr, cx, cy, cap, 0, 2 * kPi);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    rimLight(cr, cx, cy, cap, 0.25);
    // The cap's pointer lies in line with the black one on the skirt.
    pointerLine(cr, cx, cy, radius * 0.12, radius * 0.50, degrees, std::max(1.6, radius * 0.085));
}

void PointerKnob(cairo_t* cr, double cx, double cy, double radius, double degrees)
{
    softShadow(cr, cx, cy, radius * 0.62, 4.0);
    shadedDisc(cr, cx, cy, radius * 0.62, {0.26, 0.26, 0.27}, {0.04, 0.04, 0.05});
    rimLight(cr, cx, cy, radius * 0.62, 0.3);

    // The bar: a tapered pointer from a short tail to a rounded tip.
    cairo_save(cr);
    // The bar is built pointing to −y, up; a positive cairo rotation turns it clockwise, which
    // matches the knob convention.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, radians(degrees));
    const double tip = radius, tail = radius * 0.55, half = radius * 0.2;
    // Up the tapered left side, over the tip's semicircle (kPi to 2kPi passes the top), down the
    // right side, then round the wide semicircular tail below the centre.
    cairo_move_to(cr, -half * 1.4, tail);
    cairo_line_to(cr, -half * 0.55, -tip + half * 0.5);
    cairo_arc(cr, 0, -tip + half * 0.5, half * 0.55, kPi, 2 * kPi);
    cairo_line_to(cr, half * 1.4, tail);
    cairo_arc(cr, 0, tail, half * 1.4, 0, kPi);
    cairo_close_path(cr);
    // Built in the rotated frame, so this shading turns with the bar, unlike the disc lighting.
    cairo_pattern_t* body = cairo_pattern_create_linear(-half * 1.4, 0, half * 1.4, 0);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.30, 0.30, 0.31);
    cairo_pattern_add_color_stop_rgb(body, 0.45, 0.12, 0.12, 0.13);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.02, 0.02, 0.02);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The centre disc, drawn last, covers the pointer line's inner end.
    pointerLine(cr, cx, cy, radius * 0.15, radius * 0.88, degrees, std::max(1.6, radius * 0.08));
    shadedDisc(cr, cx, cy, radius * 0.16, {0.85, 0.85, 0.83}, {0.42, 0.43, 0.44});
}

void Lamp(cairo_t* cr, double cx, double cy, double radius, Rgb colour, bool lit)
{
    if (lit) {
        // Drawn first, out to 2.6 radii; the bezel and glass then cover its middle, so only the
        // halo shows.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, radius * 0.5, cx, cy, radius * 2.6);
        cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0.0);
        cairo_arc(cr, cx, cy, radius * 2.6, 0, 2 * kPi);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    shadedDisc(cr, cx, cy, radius + 1.5, {0.80, 0.81, 0.82}, {0.30, 0.31, 0.33});  // bezel
    // The centre adds a whitening offset clamped at 1, and the rim is 70% of the scaled colour.
    // kLampRed lit gives a centre of (1, 0.66, 0.50) and a rim of (0.686, 0.112, 0.070).
    const double level = lit ? 1.0 : 0.28;
    cairo_pattern_t* glass =
        cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.3, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(glass, 0, std::min(1.0, colour.r * level + (lit ? 0.5 : 0.1)),
                                     std::min(1.0, colour.g * level + (lit ? 0.5 : 0.08)),
                                     std::min(1.0, colour.b * level + (lit ? 0.4 : 0.06)));
    cairo_pattern_add_color_stop_rgb(glass, 1, colour.r * level * 0.7, colour.g * level * 0.7, colour.b * level * 0.7);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
}

void LitButton(cairo_t* cr, double cx, double cy, double half, Rgb colour, bool lit)
{
    // A half-black copy offset 1.5 right and 2 down stands for the shadow under the bezel.
    RoundedRect(cr, cx - half + 1.5, cy - half + 2, 2 * half, 2 * half, 2.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    RoundedRect(cr, cx - half, cy - half, 2 * half, 2 * half, 2.5);
    cairo_pattern_t* bezel = cairo_pattern_create_linear(cx - half, cy - half, cx + half, cy + half);
    cairo_pattern_add_color_stop_rgb(bezel, 0, 0.85, 0.86, 0.87);
    cairo_pattern_add_color_stop_rgb(bezel, 1, 0.32, 0.33, 0.35);
    cairo_set_source(cr, bezel);
    cairo_fill(cr);
    cairo_pattern_destroy(bezel);

    // Inset 2 on each side: half = 7 gives a 10-unit cap in a 14-unit bezel. The gradient reaches
    // 1.5 × inner, beyond the corners at about 1.41 × inner.
    const double inner = half - 2;
    const double level = lit ? 1.0 : 0.3;
    cairo_pattern_t* cap = cairo_pattern_create_radial(cx - inner * 0.3, cy - inner * 0.4, 0.5, cx, cy, inner * 1.5);
    cairo_pattern_add_color_stop_rgb(cap, 0, std::min(1.0, colour.r * level + (lit ? 0.35 : 0.05)),
                                     std::min(1.0, colour.g * level + (lit ? 0.35 : 0.05)),
                                     std::min(1.0, colour.b * level + (lit ? 0.3 : 0.05)));
    cairo_pattern_add_color_stop_rgb(cap, 1, colour.r * level * 0.6, colour.g * level * 0.6, colour.b * level * 0.6);
    RoundedRect(cr, cx - inner, cy - inner, 2 * inner, 2 * inner, 1.5);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
}
