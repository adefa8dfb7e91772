/*
 * Turns an SVG file into straight-alpha RGBA pixels. Render loads the drawing with librsvg, works
 * out the height from its intrinsic size, draws it on a cairo surface and converts that surface's
 * premultiplied words one by one. The small deleter types let unique_ptr release the library
 * objects on every return path.
 */
#include "tools/package_builder/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace rr {

namespace {

struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Frees the error as it copies the message, so the caller must not use the pointer afterwards. A
// null error is accepted and gives a general text.
std::string TakeMessage(GError* gerror) {
    std::string message = gerror != nullptr ? gerror->message : "unknown error";
    if (gerror != nullptr) {
        g_error_free(gerror);
    }
    return message;
}

// The drawing's size in its own units: from width/height when they resolve to pixels, else from
// the viewBox (drawings exported without a size still have one).
bool IntrinsicSize(RsvgHandle* handle, double& width, double& height) {
    // Sizes of zero or below are refused here and for the viewBox, because Render divides by the
    // width.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0.0 && height > 0.0) {
        return true;
    }
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lengthW;
    RsvgLength lengthH;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthW, &hasHeight, &lengthH, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) {
        width = viewBox.width;
        height = viewBox.height;
        return true;
    }
    return false;
}

}  // namespace

bool SvgRasterizer::Render(const std::filesystem::path& svg, int pixelWidth, Image& out, std::string& error) {
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(svg.c_str(), &gerror));
    if (!handle) {
        error = "cannot read " + svg.string() + ": " + TakeMessage(gerror);
        return false;
    }
    double width = 0.0;
    double height = 0.0;
    if (!IntrinsicSize(handle.get(), width, height)) {
        error = svg.string() + " has neither a size in pixels nor a viewBox";
        return false;
    }
    out.width = pixelWidth;
    // A 200x100 drawing at pixel width 50 becomes 25 high. A very flat one, say 1000x1 at width
    // 100, would round to 0, so at least one row is kept.
    out.height = std::max(1, static_cast<int>(std::lround(pixelWidth * height / width)));
    // Cairo's image surfaces go no further than 32767 pixels a side.
    if (out.height > 32767) {
        error = svg.string() + " is far too tall for its width";
        return false;
    }

    // A new image surface starts fully transparent, so whatever the drawing leaves uncovered ends
    // up with alpha 0.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a " + std::to_string(out.width) + "x" + std::to_string(out.height) + " surface";
        return false;
    }
    {
        // The inner scope destroys the drawing context before the pixels are read.
        std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
        RsvgRectangle viewport{0.0, 0.0, static_cast<double>(out.width), static_cast<double>(out.height)};
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
            error = "cannot draw " + svg.string() + ": " + TakeMessage(gerror);
            return false;
        }
    }
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface.get());

    // Cairo keeps native-endian 0xAARRGGBB words with premultiplied colour; atlases hold straight RGBA.
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    // Rows are stepped by the stride cairo reports, which may be larger than four bytes per pixel.
    int stride = cairo_image_surface_get_stride(surface.get());
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    std::uint8_t* dst = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < out.width; ++x, dst += 4) {
            std::uint32_t word;
            // Reading the pixel as one native word lets the shifts below pick out the same
            // channels on either byte order.
            std::memcpy(&word, row + x * 4, sizeof word);
            std::uint32_t a = word >> 24;
            // Fully transparent pixels keep the zeros from assign, and skipping them avoids
            // dividing by zero below.
            if (a == 0) {
                continue;
            }
            auto straight = [a](std::uint32_t c) {
                // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. The cap holds the result within a byte should a channel exceed
                // its alpha.
                return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            dst[0] = straight((word >> 16) & 0xFF);
            dst[1] = straight((word >> 8) & 0xFF);
            dst[2] = straight(word & 0xFF);
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    return true;
}

}  // namespace rr
