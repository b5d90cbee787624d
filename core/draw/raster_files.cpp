#include "draw/raster_files.h"

#include <algorithm>
#include <cmath>

#include "draw/raster_libraries.h"

namespace brenn::draw {

namespace {

struct Svg {
    const RasterLibraries& lib;
    RsvgHandle* handle = nullptr;
    std::string error;
    Svg(const RasterLibraries& libraries, std::string_view text) : lib(libraries) {
        GError* e = nullptr;
        handle = lib.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                               text.size(), &e);
        if (e != nullptr) {
            error = e->message;
            lib.g_error_free(e);
        }
    }
    ~Svg() {
        if (handle != nullptr)
            lib.g_object_unref(handle);
    }
    Svg(const Svg&) = delete;
    Svg& operator=(const Svg&) = delete;
};

// Draws the picture onto `surface` at `scale`; empty on success, else librsvg's message.
std::string render(const Svg& svg, cairo_surface_t* surface, double width, double height,
                   double scale) {
    const RasterLibraries& lib = svg.lib;
    cairo_t* cr = lib.cairo_create(surface);
    lib.cairo_scale(cr, scale, scale);
    const RsvgRectangle viewport{0, 0, width, height};
    GError* e = nullptr;
    std::string error;
    if (!lib.rsvg_handle_render_document(svg.handle, cr, &viewport, &e))
        error = e != nullptr ? e->message : "the picture cannot be drawn";
    if (e != nullptr)
        lib.g_error_free(e);
    lib.cairo_destroy(cr);
    return error;
}

// The libraries could not be loaded, or librsvg could not make sense of the picture: the file
// that was to be made is named, though no byte of it is at fault.
JobStatus not_drawn(const std::string& path, const std::string& why) {
    return JobStatus::library_failed(path, "the picture cannot be drawn: " + why);
}

}  // namespace

JobStatus write_png(std::string_view text, double width, double height, const std::string& path) {
    return write_png_at(text, width, height, path, kPngScale);
}

JobStatus write_png_at(std::string_view text, double width, double height, const std::string& path,
                       double pixels_per_point) {
    const RasterLibraries* lib = nullptr;
    if (const JobStatus loaded = raster_libraries(lib); !loaded.succeeded())
        return not_drawn(path, loaded.reason);
    Svg svg(*lib, text);
    if (svg.handle == nullptr)
        return not_drawn(path, svg.error);
    const double scale = std::min(pixels_per_point, kMaxPngSide / std::max({width, height, 1.0}));
    const int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    cairo_surface_t* surface = lib->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const std::string error = render(svg, surface, width, height, scale);
    JobStatus status = JobStatus::ok();
    if (!error.empty())
        status = JobStatus::library_failed(path, error);
    else if (lib->cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        status = JobStatus::cannot_write(path, "cannot be written");
    lib->cairo_surface_destroy(surface);
    return status;
}

JobStatus write_pdf(std::string_view text, double width, double height, const std::string& path) {
    const RasterLibraries* lib = nullptr;
    if (const JobStatus loaded = raster_libraries(lib); !loaded.succeeded())
        return not_drawn(path, loaded.reason);
    Svg svg(*lib, text);
    if (svg.handle == nullptr)
        return not_drawn(path, svg.error);
    cairo_surface_t* surface = lib->cairo_pdf_surface_create(path.c_str(), width, height);
    const std::string error = render(svg, surface, width, height, 1);
    lib->cairo_surface_finish(surface);
    // A PDF surface writes as it draws: when the file cannot be written, librsvg's rendering
    // fails too, but the fault is the file's.
    JobStatus status = JobStatus::ok();
    if (lib->cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        status = JobStatus::cannot_write(path, error.empty() ? "cannot be written" : error);
    else if (!error.empty())
        status = JobStatus::library_failed(path, error);
    lib->cairo_surface_destroy(surface);
    return status;
}

}  // namespace brenn::draw
