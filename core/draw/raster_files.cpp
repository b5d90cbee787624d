#include "draw/raster_files.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace brenn::draw {

namespace {

struct Svg {
    RsvgHandle* handle = nullptr;
    std::string error;
    explicit Svg(std::string_view text) {
        GError* e = nullptr;
        handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                           text.size(), &e);
        if (e != nullptr) {
            error = e->message;
            g_error_free(e);
        }
    }
    ~Svg() {
        if (handle != nullptr)
            g_object_unref(handle);
    }
};

// Draws the picture onto `surface` at `scale`; empty on success, else librsvg's message.
std::string render(const Svg& svg, cairo_surface_t* surface, double width, double height,
                   double scale) {
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    const RsvgRectangle viewport{0, 0, width, height};
    GError* e = nullptr;
    std::string error;
    if (!rsvg_handle_render_document(svg.handle, cr, &viewport, &e))
        error = e != nullptr ? e->message : "the picture cannot be drawn";
    if (e != nullptr)
        g_error_free(e);
    cairo_destroy(cr);
    return error;
}

}  // namespace

JobStatus write_png(std::string_view text, double width, double height, const std::string& path) {
    Svg svg(text);
    if (svg.handle == nullptr)
        return JobStatus::failure(path, "the picture cannot be drawn: " + svg.error);
    const double scale = std::min(kPngScale, kMaxPngSide / std::max({width, height, 1.0}));
    const int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    std::string error = render(svg, surface, width, height, scale);
    if (error.empty() && cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        error = "cannot be written";
    cairo_surface_destroy(surface);
    return error.empty() ? JobStatus::ok() : JobStatus::failure(path, error);
}

JobStatus write_pdf(std::string_view text, double width, double height, const std::string& path) {
    Svg svg(text);
    if (svg.handle == nullptr)
        return JobStatus::failure(path, "the picture cannot be drawn: " + svg.error);
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    std::string error = render(svg, surface, width, height, 1);
    cairo_surface_finish(surface);
    if (error.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        error = "cannot be written";
    cairo_surface_destroy(surface);
    return error.empty() ? JobStatus::ok() : JobStatus::failure(path, error);
}

}  // namespace brenn::draw
