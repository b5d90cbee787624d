#pragma once

// librsvg and cairo, opened when the first PNG or PDF is drawn instead of linked. With what
// they need in turn (GLib, Pango, HarfBuzz, fontconfig, X11 and more) they were most of what
// the system loader mapped at start-up, about 20 ms on every run of the command line, and
// nearly every run draws no picture. Their headers still declare every function used, so each
// pointer has the library's own type.

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "common/job_status.h"

namespace brenn::draw {

struct RasterLibraries {
    decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data = nullptr;
    decltype(&::rsvg_handle_render_document) rsvg_handle_render_document = nullptr;
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::g_error_free) g_error_free = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_scale) cairo_scale = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_surface_write_to_png) cairo_surface_write_to_png = nullptr;
    decltype(&::cairo_pdf_surface_create) cairo_pdf_surface_create = nullptr;
    decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
    decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
};

// The libraries in `out`, opened on the first call (once, whichever thread asks first). When
// one cannot be opened or lacks a function, `out` is null and the LibraryFailed status names
// that library with the loader's reason.
JobStatus raster_libraries(const RasterLibraries*& out);

}  // namespace brenn::draw
