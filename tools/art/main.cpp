// Draws the editor's ten pictures, at the panel's size and at twice its
// resolution: vorla-art <output folder>
#include "Painter.h"
#include "PanelLayout.h"
#include "PanelScales.h"
#include "PngWriter.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace vorla::art;

namespace {

struct KnobArt {
    // Index into kPanelElements for the strip and, in drawScale, for the knob's centre on the
    // faceplate.
    PanelSlot picture;
    double radius;
    double halfSweep;  // degrees either side of straight up
    bool selector;     // a bar-pointer selector rather than a skirted knob
    std::vector<ScaleMark> marks;
    int minorSteps;  // unlabelled ticks dividing the sweep evenly; 0 for none
};

// With halfSweep 135, unit 0 gives −135°, 0.5 gives 0 (straight up) and 1 gives +135°.
double angleOf(const KnobArt& knob, double unit) { return -knob.halfSweep + 2 * knob.halfSweep * unit; }

// Built afresh on each call. The faceplate scales and the knob strips both read it, so each knob
// is drawn and printed with the same sweep.
std::vector<KnobArt> knobArts()
{
    return {
        {kPanelHpf, 27, 120, true, HpfScale(), 0},
        {kPanelLowBoost, 22, 135, false, ZeroToTenScale(), 20},
        {kPanelLowAtten, 21, 135, false, ZeroToTenScale(), 20},
        {kPanelMid, 30, 135, false, CutBoostScale(), 20},
        {kPanelHigh, 27, 135, false, CutBoostScale(), 20},
        {kPanelLpf, 25, 135, false, LpfScale(), 0},
    };
}

void centreOf(const PanelElement& p, double& cx, double& cy)
{
    cx = p.x + p.width / 2.0;
    cy = p.y + p.height / 2.0;
}

void drawScale(cairo_t* cr, const KnobArt& knob)
{
    double cx, cy;
    centreOf(kPanelElements[knob.picture], cx, cy);
    const double inner = knob.radius + 4;
    // The minorSteps > 0 test ends the loop at once for knobs with none, so i / minorSteps never
    // divides by zero. Twenty steps give 21 ticks, one per half label on a 0 to 10 scale.
    for (int i = 0; i <= knob.minorSteps && knob.minorSteps > 0; ++i)
        Tick(cr, cx, cy, inner, inner + 3, angleOf(knob, double(i) / knob.minorSteps), 0.9);
    // Knobs over 26 units in radius get the slightly larger type.
    SelectFont(cr, knob.radius > 26 ? 8.5 : 8.0);
    for (const ScaleMark& mark : knob.marks) {
        const double degrees = angleOf(knob, mark.unit);
        Tick(cr, cx, cy, inner, inner + 6, degrees, 1.4);
        double x, y;
        // Labels of three or more characters, such as OFF, sit 10 units beyond the tick instead of
        // 7.5, so their wider centred text clears it.
        PolarPoint(cx, cy, inner + 6 + (mark.label.size() > 2 ? 10 : 7.5), degrees, x, y);
        EngravedText(cr, mark.label, x, y);
    }
}

void drawKnobLegends(cairo_t* cr)
{
    SelectFont(cr, 11);
    EngravedText(cr, "HPF", 81.5, 17);
    EngravedText(cr, "MID", 397.5, 18);
    EngravedText(cr, "HIGH", 557, 18);
    EngravedText(cr, "LPF", 717, 18);
    SelectFont(cr, 10);
    EngravedText(cr, "LOW", 278, 38);
    EngravedText(cr, "BOOST", 278, 51);
    EngravedText(cr, "LOW", 202, 122);
    EngravedText(cr, "ATTEN", 202, 135);
    SelectFont(cr, 7.5);
    EngravedText(cr, "kHz", 717, 116);
    EngravedText(cr, "CUT", 371, 131);
    EngravedText(cr, "BOOST", 425, 131);
    EngravedText(cr, "CUT", 535, 117);
    EngravedText(cr, "BOOST", 580, 117);
}

// The state of the rail's switches and read-out that a picture shows, and the
// channels its legend names.
struct RailState {
    // Defaults are the resting panel used for the background: frame 1 is oversampling off, bypass
    // frame 0 is not engaged, and out frame 12 reads 0 dB.
    int oversampleFrame = 1;
    int bypassFrame = 0;
    int outFrame = 12;
    bool mono = false;
};

void drawOversample(cairo_t* cr, int frame)
{
    const bool on = frame == 0;  // frame 0: 16 times oversampling
    LitButton(cr, 16, 175, 7, palette::kAmber, on);
    SelectFont(cr, 8.5);
    EngravedText(cr, "OVERSAMPLING", 31, 169, Align::kLeft);
    SelectFont(cr, 9.5);
    // Only the on state is lit amber; off stays engraved like the other legends.
    if (on) PlainText(cr, "ON  \u00d716", 31, 181.5, Align::kLeft, palette::kAmber);
    else EngravedText(cr, "OFF  \u00d74", 31, 181.5, Align::kLeft);
}

void drawBypass(cairo_t* cr, int frame)
{
    // Frame 1 is engaged: the lamp lights and the lever points down.
    const bool engaged = frame == 1;
    const double cx = 391, cy = 175;
    Lamp(cr, 410, cy, 3.8, palette::kLampRed, engaged);
    // A bat-handle toggle seen from the front: hex nut, bushing, lever up or down.
    HexNut(cr, cx, cy, 7.0);
    // +1 sends the tip downward because y grows down; the tip sits 10.5 units from the nut's
    // centre.
    const double direction = engaged ? 1.0 : -1.0;
    const double tipY = cy + direction * 10.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.6);
    // The lever's shadow goes down first, 1.5 down and right of the lever.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_move_to(cr, cx + 1.5, cy + 1.5);
    cairo_line_to(cr, cx + 1.5, tipY + 1.5);
    cairo_stroke(cr);
    // The chrome runs across x only, over the lever's 6-unit width, so the shaft and the ball at
    // its tip share one highlight band.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(cx - 3, 0, cx + 3, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.55, 0.56, 0.58);
    cairo_pattern_add_color_stop_rgb(chrome, 0.35, 0.98, 0.98, 0.99);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.35, 0.36, 0.38);
    cairo_set_source(cr, chrome);
    cairo_set_line_width(cr, 3.2);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tipY);
    cairo_stroke(cr);
    cairo_arc(cr, cx, tipY, 2.8, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);
}

void drawOutReadout(cairo_t* cr, int frame)
{
    const PanelElement& out = kPanelElements[kPanelOut];
    // The display is inset 4 units from each side of the out slot and 3 from its top, 22 tall; a
    // faint white rectangle one unit larger forms its rim.
    const double x = out.x + 4, y = out.y + 3, w = out.width - 8, h = 22;
    RoundedRect(cr, x - 1, y - 1, w + 2, h + 2, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 3);
    cairo_set_source_rgb(cr, 0.04, 0.035, 0.03);
    cairo_fill(cr);
    // Frame 0 reads −12 and frame 15 reads +3; negatives get a typographic minus and zero gets no
    // sign.
    const int decibels = frame - 12;
    const std::string text = (decibels > 0 ? "+" : decibels < 0 ? "\u2212" : "") + std::to_string(std::abs(decibels));
    SelectFont(cr, 13, true, "DejaVu Sans Mono");
    // Right-aligned 24 units in from the display's right edge, leaving room for the dimmer dB
    // beyond it.
    PlainText(cr, text, x + w - 24, y + h / 2 + 0.5, Align::kRight, palette::kAmber);
    SelectFont(cr, 8.5);
    PlainText(cr, "dB", x + w - 7, y + h / 2 + 1, Align::kRight, palette::kAmber, 0.75);
}

void drawRail(cairo_surface_t* surface, cairo_t* cr, int height, bool mono)
{
    const int railTop = 157;
    // PaintedMetal overwrites pixels, so this repaints everything the faceplate put below row 157,
    // including the extra rows renderPanel adds. Every rail element must be drawn after it.
    PaintedMetal(surface, 0, railTop, kPanelWidth, height - railTop, palette::kRail, 7);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_move_to(cr, 0, railTop + 0.5);
    cairo_line_to(cr, kPanelWidth, railTop + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_move_to(cr, 0, railTop + 1.5);
    cairo_line_to(cr, kPanelWidth, railTop + 1.5);
    cairo_stroke(cr);

    SelectFont(cr, 8.5);
    EngravedText(cr, "OUTPUT", 196, 175, Align::kRight);
    EngravedText(cr, "BYPASS", 374, 175, Align::kRight);

    // The name plate and the maker's badge (the badge is the web link).
    SelectFont(cr, 17, true, "DejaVu Serif");
    EngravedText(cr, "V O R L A", 520, 174);
    SelectFont(cr, 7.5);
    EngravedText(cr, "PASSIVE PROGRAM EQUALISER", 640, 170);
    // The only drawing that depends on mono.
    EngravedText(cr, mono ? "MONO \u00b7 OVERSAMPLED" : "STEREO \u00b7 OVERSAMPLED", 640, 180);
    RoundedRect(cr, 711, 164, 78, 21, 3);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, 164, 0, 185);
    cairo_pattern_add_color_stop_rgb(plate, 0, 0.80, 0.78, 0.72);
    cairo_pattern_add_color_stop_rgb(plate, 1, 0.56, 0.54, 0.49);
    cairo_set_source(cr, plate);
    cairo_fill(cr);
    cairo_pattern_destroy(plate);
    SelectFont(cr, 9, true, "DejaVu Serif");
    PlainText(cr, "QUILLMARSH", 750, 174.5, Align::kCentre, {0.14, 0.13, 0.12});
}

void drawFaceplate(cairo_surface_t* surface, cairo_t* cr, int height, bool mono)
{
    // The whole height, rail included, is painted here and then repainted by drawRail. Anything
    // drawn before drawRail must stay above row 157, or the rail's direct pixel write erases it.
    PaintedMetal(surface, 0, 0, kPanelWidth, height, palette::kPanel, 3);
    // Light falling from above: the top of the plate a little brighter.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, 157);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.10);
    cairo_rectangle(cr, 0, 0, kPanelWidth, 157);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    for (const KnobArt& knob : knobArts()) drawScale(cr, knob);
    drawKnobLegends(cr);
    for (double x : {146.0, 333.0, 472.0, 641.0}) EngravedLine(cr, x, 12, x, 148);
    // Rack ears: a fold line either side and slotted mounting holes with screws.
    for (double x : {27.0, 768.0}) EngravedLine(cr, x, 0, x, 156);
    // Two slotted holes per ear, 13 × 24 with fully rounded ends, with a screw set in each at a
    // different slot angle.
    for (double x : {13.5, 782.5}) {
        for (double y : {24.0, 133.0}) {
            RoundedRect(cr, x - 6.5, y - 12, 13, 24, 6.5);
            cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.9);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
            cairo_stroke(cr);
        }
        Screw(cr, x, 20, 5.5, 35);
        Screw(cr, x, 137, 5.5, 125);
    }
    drawRail(surface, cr, height, mono);
    // Bevelled edges of the plate.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    // The bevel uses kPanelHeight, not the taller drawing height, so it ends at the editor's
    // bottom edge.
    cairo_move_to(cr, 0.5, kPanelHeight);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, kPanelWidth, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_move_to(cr, kPanelWidth - 0.5, 0);
    cairo_line_to(cr, kPanelWidth - 0.5, kPanelHeight - 0.5);
    cairo_line_to(cr, 0, kPanelHeight - 0.5);
    cairo_stroke(cr);
}

// A surface of `width` x `height` panel units at `resolution` pixels per unit:
// everything is drawn in panel units, so each resolution is the same drawing.
cairo_surface_t* createSurface(int width, int height, int resolution)
{
    // The pixel size is the unit size times the resolution. The device scale lets cairo drawing
    // and PaintedMetal all work in panel units.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * resolution, height * resolution);
    cairo_surface_set_device_scale(surface, resolution, resolution);
    return surface;
}

// The whole panel with the rail in the given state, a few rows taller than the
// editor because the rail's controls reach below its bottom edge.
cairo_surface_t* renderPanel(const RailState& state, int resolution)
{
    const int height = kPanelHeight + 3;
    cairo_surface_t* surface = createSurface(kPanelWidth, height, resolution);
    cairo_t* cr = cairo_create(surface);
    // Switches and read-out come after the faceplate so the rail's metal does not cover them; the
    // caller owns and destroys the returned surface.
    drawFaceplate(surface, cr, height, state.mono);
    drawOversample(cr, state.oversampleFrame);
    drawBypass(cr, state.bypassFrame);
    drawOutReadout(cr, state.outFrame);
    cairo_destroy(cr);
    return surface;
}

// A film strip of `frames` frames stacked top to bottom.
struct Strip {
    cairo_surface_t* surface;
    cairo_t* cr;

    // Owns both the surface and its context and frees them when it leaves scope, context first; it
    // is only ever a local.
    Strip(const PanelElement& p, int resolution)
        : surface(createSurface(p.width, p.height * p.frames, resolution)), cr(cairo_create(surface))
    {
    }
    ~Strip()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void copyPanelArea(cairo_t* strip, cairo_surface_t* panel, const PanelElement& p, int frame)
{
    cairo_save(strip);
    // Clips to this frame's slot and shifts the panel so its point (p.x, p.y) lands at the slot's
    // top-left. Frame 2 of a 30-tall element fills rows 60 to 90 of the strip.
    cairo_rectangle(strip, 0, frame * p.height, p.width, p.height);
    cairo_clip(strip);
    cairo_set_source_surface(strip, panel, -p.x, frame * p.height - p.y);
    cairo_paint(strip);
    cairo_restore(strip);
}

// Cairo keeps premultiplied ARGB words; PNG wants straight R, G, B, A.
PngImage straightRgba(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    PngImage image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t a = row[x] >> 24;
            // Shifts 16, 8 and 0 take red, green and blue from the native word, then alpha is
            // appended, giving R, G, B, A bytes.
            for (int shift : {16, 8, 0}) {
                const std::uint32_t c = (row[x] >> shift) & 0xff;
                // Undoes premultiplication with rounding: a = 128 and c = 64 give (16320 + 64) /
                // 128 = 128, and fully transparent pixels give 0.
                image.samples.push_back(std::uint8_t(a ? (c * 255 + a / 2) / a : 0));
            }
            image.samples.push_back(std::uint8_t(a));
        }
    }
    return image;
}

bool save(cairo_surface_t* surface, const std::string& folder, const PanelElement& p, int resolution)
{
    const std::string name = resolution == 2 ? p.doubleSizePicture : p.picture;
    // Only the file-name part of the picture path is kept. With no '/', rfind returns npos and
    // npos + 1 wraps to 0, keeping the whole name.
    const std::string path = folder + "/" + name.substr(name.rfind('/') + 1);
    if (WriteFile(path, EncodePng(straightRgba(surface)))) return true;
    std::fprintf(stderr, "vorla-art: cannot write %s\n", path.c_str());
    return false;
}

bool drawBackground(const std::string& folder, int resolution)
{
    cairo_surface_t* panel = renderPanel(RailState {}, resolution);
    Strip background(kPanelElements[kPanelBackground], resolution);
    copyPanelArea(background.cr, panel, kPanelElements[kPanelBackground], 0);
    cairo_surface_destroy(panel);
    return save(background.surface, folder, kPanelElements[kPanelBackground], resolution);
}

// A rail picture: each frame is the panel rendered in that state, cut out.
bool drawRailStrip(const std::string& folder, PanelSlot index, int RailState::*member, int resolution)
{
    const PanelElement& p = kPanelElements[index];
    Strip strip(p, resolution);
    for (int frame = 0; frame < p.frames; ++frame) {
        RailState state;
        // The member pointer picks the field that follows the frame; every other field keeps its
        // resting default.
        state.*member = frame;
        cairo_surface_t* panel = renderPanel(state, resolution);
        copyPanelArea(strip.cr, panel, p, frame);
        cairo_surface_destroy(panel);
    }
    return save(strip.surface, folder, p, resolution);
}

// The mono legend: the same panel with the other legend, cut out where they differ.
bool drawMonoLegend(const std::string& folder, int resolution)
{
    RailState state;
    state.mono = true;
    cairo_surface_t* panel = renderPanel(state, resolution);
    Strip legend(kPanelMonoLegend, resolution);
    copyPanelArea(legend.cr, panel, kPanelMonoLegend, 0);
    cairo_surface_destroy(panel);
    return save(legend.surface, folder, kPanelMonoLegend, resolution);
}

bool drawKnobStrip(const std::string& folder, const KnobArt& knob, int resolution)
{
    const PanelElement& p = kPanelElements[knob.picture];
    Strip strip(p, resolution);
    for (int frame = 0; frame < p.frames; ++frame) {
        // Frames spread over the whole sweep, the first at the left end and the last at the right,
        // so at least two frames are needed.
        const double degrees = angleOf(knob, double(frame) / (p.frames - 1));
        // Each knob is drawn alone at the centre of its own frame, with no faceplate behind it.
        const double cx = p.width / 2.0, cy = frame * p.height + p.height / 2.0;
        if (knob.selector) PointerKnob(strip.cr, cx, cy, knob.radius, degrees);
        else SkirtedKnob(strip.cr, cx, cy, knob.radius, degrees);
    }
    return save(strip.surface, folder, p, resolution);
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2; a failed write gives 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorla-art <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // Every picture twice: at the panel's size and at twice the resolution.
    for (int resolution : {1, 2}) {
        // The call comes before && ok, so every picture is still attempted after a failure, and ok
        // only records that one failed.
        ok = drawBackground(folder, resolution) && ok;
        ok = drawMonoLegend(folder, resolution) && ok;
        ok = drawRailStrip(folder, kPanelOversample, &RailState::oversampleFrame, resolution) && ok;
        ok = drawRailStrip(folder, kPanelBypass, &RailState::bypassFrame, resolution) && ok;
        ok = drawRailStrip(folder, kPanelOut, &RailState::outFrame, resolution) && ok;
        for (const KnobArt& knob : knobArts()) ok = drawKnobStrip(folder, knob, resolution) && ok;
    }
    return ok ? 0 : 1;
}
