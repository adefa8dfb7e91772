/*
 * Draws one PNG that shows the contents of several packages, one section below the other. Write
 * first has Collect read each package into a Section while it adds up the sheet's height, then
 * creates a surface of that size and has DrawCell paint the cells row by row. Reading comes
 * entirely before drawing, so each Section keeps its atlases' pixels until FrameSurface cuts
 * frames out of them. The height sum and the drawing loop use the same row and gap arithmetic and
 * have to change together, or sections run off the sheet.
 */
#include "tools/package_builder/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tools/package_builder/PackageFile.h"

namespace rr {

namespace {

constexpr int kColumns = 6;
constexpr int kMargin = 16;
constexpr int kGap = 8;
constexpr int kPicture = 160;  // the square a picture is fitted into
constexpr int kLabel = 34;     // two lines of text below it
// The extra 8 leaves 4 pixels on each side of the picture square. With the label a cell is 168 x
// 202.
constexpr int kCellWidth = kPicture + 8;
constexpr int kCellHeight = kPicture + 8 + kLabel;
constexpr int kHeading = 30;
constexpr int kMaxSurfaceSide = 32767;  // cairo's limit for image surfaces

struct Cell {
    SpriteFrameRef picture;  // may be empty: a clip without sprites
    std::string title;
    std::string detail;
};

struct Section {
    std::string heading;
    std::vector<Cell> cells;
    std::map<const Atlas*, std::vector<std::uint8_t>> pixels;  // each atlas inflated once
};

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

// Default stream formatting drops trailing zeros, so 1.5 becomes "1.5 s" where std::to_string
// would give "1.500000".
std::string Seconds(float v) {
    std::ostringstream text;
    text << v << " s";
    return text.str();
}

bool Collect(const std::filesystem::path& file, Section& section, std::string& error) {
    PackageReader reader;
    std::vector<SpriteFrameRef> sprites;
    std::vector<AnimationClipRef> clips;
    if (!PackageFile::ReadAll(file, reader, sprites, clips, error)) {
        return false;
    }
    section.heading = file.filename().string();
    for (const SpriteFrameRef& s : sprites) {
        // try_emplace adds an empty buffer the first time an atlas turns up. Later sprites on the
        // same atlas find it and skip the inflating.
        auto [at, added] = section.pixels.try_emplace(s->atlas.get());
        if (!added) {
            continue;
        }
        std::vector<std::uint8_t> scratch;
        const std::uint8_t* pixels = s->atlas->Pixels(scratch, error);
        if (pixels == nullptr) {
            error = file.string() + ": " + error;
            return false;
        }
        // Copied because scratch ends with this pass of the loop while the section is drawn much
        // later. The cast makes the product a size_t, four bytes per pixel.
        at->second.assign(pixels, pixels + static_cast<std::size_t>(s->atlas->width) * s->atlas->height * 4);
    }
    std::set<std::string> used;
    for (const AnimationClipRef& clip : clips) {
        Cell cell{nullptr, clip->name, "clip, " + Seconds(clip->length) + (clip->loop ? ", loop" : "")};
        for (const AnimationTrack& track : clip->tracks) {
            // A sprite key's value is an index into the clip's own sprite list, stored as a float.
            // The first sprite track wins and its first key gives the picture, so front() relies
            // on tracks having at least one key.
            if (track.property == AnimatedProperty::SpriteFrame && !cell.picture) {
                cell.picture = clip->sprites.at(static_cast<std::size_t>(track.keys.front().value));
            }
        }
        // A clip that lists sprites but has no sprite track still gets a picture.
        if (!cell.picture && !clip->sprites.empty()) {
            cell.picture = clip->sprites.front();
        }
        // Every sprite the clip lists counts as used, not just the one pictured. The match is by
        // name, so two sprites sharing a name would count as one.
        for (const SpriteFrameRef& s : clip->sprites) {
            used.insert(s->name);
        }
        section.cells.push_back(std::move(cell));
    }
    for (const SpriteFrameRef& s : sprites) {
        if (!used.contains(s->name)) {
            section.cells.push_back(
                {s, s->name,
                 "sprite, " + std::to_string(s->width) + "x" + std::to_string(s->height) + " px"});
        }
    }
    return true;
}

// The frame's pixels as a cairo surface, which wants premultiplied native-endian ARGB words.
Surface FrameSurface(const SpriteFrame& frame, const std::vector<std::uint8_t>& rgba) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height));
    // A surface in an error state has no pixel buffer to fill, so it goes back as it is.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return surface;
    }
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    const Atlas& atlas = *frame.atlas;
    for (int y = 0; y < frame.height; ++y) {
        // Rows are stepped by the atlas's width, not the frame's. A frame at (10, 4) in an atlas
        // 256 wide starts at byte (4 * 256 + 10) * 4 = 4136.
        const std::uint8_t* src =
            rgba.data() + (static_cast<std::size_t>(frame.y + y) * atlas.width + frame.x) * 4;
        // The stride is in bytes and chosen by cairo, so the row is found on the byte pointer
        // before the cast to words.
        auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < frame.width; ++x, src += 4) {
            std::uint32_t a = src[3];
            // Adding 127 rounds to the nearest value instead of down. Alpha 255 leaves a channel
            // unchanged, alpha 0 makes it 0, and 200 at alpha 128 becomes 25727 / 255 = 100.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
        }
    }
    // The pixels were written without cairo's knowledge, so it has to be told before the surface
    // is used as a source.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Text in a smaller size, down to `smallest`, when it does not fit `width`; cut short with an ellipsis
// (never inside a UTF-8 sequence) when even that is too wide. Clip names often differ only at the end.
void Label(cairo_t* cr, std::string text, double x, double y, double width, double size, double smallest) {
    cairo_text_extents_t extents;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &extents);
    // Steps of half a point, clamped so the last one lands exactly on smallest. When size and
    // smallest are equal, as for headings and detail lines, the loop is skipped.
    while (extents.x_advance > width && size > smallest) {
        size = std::max(smallest, size - 0.5);
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    bool cut = false;
    while (extents.x_advance > width && !text.empty()) {
        text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
            text.pop_back();
        }
        cut = true;
        cairo_text_extents(cr, (text + "\u2026").c_str(), &extents);
    }
    if (cut) {
        text += "\u2026";
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void DrawCell(cairo_t* cr, const Section& section, const Cell& cell, double x, double y) {
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_rectangle(cr, x, y, kCellWidth, kCellHeight);
    // Keeps the path, so the stroke below outlines the same rectangle.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.78);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (cell.picture) {
        // at() throws for an unknown atlas. Collect stores pixels for the atlas of every sprite in
        // the package, so clip pictures must come from those sprites.
        Surface picture = FrameSurface(*cell.picture, section.pixels.at(cell.picture->atlas.get()));
        // The 1.0 stops small pictures from being enlarged. A 320x80 frame gets scale 0.5 and is
        // drawn 160x40, centred with 60 pixels above and below it in the square.
        double scale = std::min({1.0, static_cast<double>(kPicture) / cell.picture->width,
                                 static_cast<double>(kPicture) / cell.picture->height});
        double w = cell.picture->width * scale;
        double h = cell.picture->height * scale;
        // The move and scale apply to the picture only. Without the restore the labels would be
        // shifted and shrunk too.
        cairo_save(cr);
        cairo_translate(cr, x + (kCellWidth - w) / 2, y + 4 + (kPicture - h) / 2);
        cairo_scale(cr, scale, scale);
        // A source is placed in the coordinates in force when it is set, so this follows the
        // translate and scale. The filter belongs to the current source and has to be set after
        // it.
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    Label(cr, cell.title, x + 4, y + kPicture + 20, kCellWidth - 8, 12, 8.5);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    Label(cr, cell.picture ? cell.detail : cell.detail + ", no sprite", x + 4, y + kPicture + 35,
          kCellWidth - 8, 10, 10);
}

}  // namespace

bool ContactSheet::Write(const std::filesystem::path& png, const std::vector<std::filesystem::path>& packages,
                         std::string& error) {
    std::vector<Section> sections(packages.size());
    long height = kMargin;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (!Collect(packages[i], sections[i], error)) {
            return false;
        }
        // Rounds up to whole rows: 7 cells give (7 + 5) / 6 = 2 rows, so that section adds 30 + 2
        // * 210 + 8 = 458 pixels. A package without cells adds just its heading and a gap.
        long rows = (static_cast<long>(sections[i].cells.size()) + kColumns - 1) / kColumns;
        height += kHeading + rows * (kCellHeight + kGap) + kGap;
    }
    int width = kMargin * 2 + kColumns * kCellWidth + (kColumns - 1) * kGap;
    // Tested while the height is still a long, before it is narrowed to int for cairo.
    if (height > kMaxSurfaceSide) {
        error = "too many pictures for one sheet";
        return false;
    }
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, static_cast<int>(height)));
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.93);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    double y = kMargin;
    for (const Section& section : sections) {
        cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
        Label(cr.get(), section.heading + " (" + std::to_string(section.cells.size()) + ")", kMargin, y + 20,
              width - 2 * kMargin, 16, 16);
        y += kHeading;
        for (std::size_t i = 0; i < section.cells.size(); ++i) {
            double x = kMargin + static_cast<double>(i % kColumns) * (kCellWidth + kGap);
            std::size_t row = i / kColumns;
            double cy = y + static_cast<double>(row) * (kCellHeight + kGap);
            DrawCell(cr.get(), section, section.cells[i], x, cy);
        }
        std::size_t rows = (section.cells.size() + kColumns - 1) / kColumns;
        y += static_cast<double>(rows) * (kCellHeight + kGap) + kGap;
    }
    // Lets go of the context first, so drawing is over when the surface is written.
    cr.reset();

    std::error_code ec;
    if (png.has_parent_path()) {
        // The result in ec is not looked at. If the folder cannot be made, writing the file fails
        // and that is reported.
        std::filesystem::create_directories(png.parent_path(), ec);
    }
    // A sheet surface that could not be created also shows up here, since cairo ignores drawing on
    // a failed surface and returns its status from this call.
    cairo_status_t status = cairo_surface_write_to_png(sheet.get(), png.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + png.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace rr
