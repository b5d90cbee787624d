#include "draw/raster_libraries.h"

#include <dlfcn.h>

namespace brenn::draw {

namespace {

// The libraries by their sonames, as the runtime packages install them.
constexpr const char* kRsvg = "librsvg-2.so.2";
constexpr const char* kCairo = "libcairo.so.2";
constexpr const char* kGobject = "libgobject-2.0.so.0";
constexpr const char* kGlib = "libglib-2.0.so.0";

class Loader {
  public:
    // Opens `library` (kept open for the life of the program); false once anything failed.
    bool open(const char* library, void*& handle) {
        if (!status_.succeeded())
            return false;
        handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            fail(library);
        return handle != nullptr;
    }
    template <class Function>
    void bind(void* handle, const char* library, const char* name, Function& function) {
        if (!status_.succeeded())
            return;
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        if (function == nullptr)
            fail(library);
    }
    const JobStatus& status() const { return status_; }

  private:
    void fail(const char* library) {
        const char* why = ::dlerror();
        status_ = JobStatus::library_failed(
            library, why != nullptr ? why : "librsvg or cairo cannot be loaded");
    }
    JobStatus status_;
};

struct Loaded {
    RasterLibraries functions;
    JobStatus status;
};

Loaded load() {
    Loaded l;
    RasterLibraries& f = l.functions;
    Loader loader;
    void* rsvg = nullptr;
    void* cairo = nullptr;
    void* gobject = nullptr;
    void* glib = nullptr;
    if (loader.open(kRsvg, rsvg) && loader.open(kCairo, cairo) && loader.open(kGobject, gobject) &&
        loader.open(kGlib, glib)) {
        loader.bind(rsvg, kRsvg, "rsvg_handle_new_from_data", f.rsvg_handle_new_from_data);
        loader.bind(rsvg, kRsvg, "rsvg_handle_render_document", f.rsvg_handle_render_document);
        loader.bind(gobject, kGobject, "g_object_unref", f.g_object_unref);
        loader.bind(glib, kGlib, "g_error_free", f.g_error_free);
        loader.bind(cairo, kCairo, "cairo_create", f.cairo_create);
        loader.bind(cairo, kCairo, "cairo_scale", f.cairo_scale);
        loader.bind(cairo, kCairo, "cairo_destroy", f.cairo_destroy);
        loader.bind(cairo, kCairo, "cairo_image_surface_create", f.cairo_image_surface_create);
        loader.bind(cairo, kCairo, "cairo_surface_write_to_png", f.cairo_surface_write_to_png);
        loader.bind(cairo, kCairo, "cairo_pdf_surface_create", f.cairo_pdf_surface_create);
        loader.bind(cairo, kCairo, "cairo_surface_finish", f.cairo_surface_finish);
        loader.bind(cairo, kCairo, "cairo_surface_status", f.cairo_surface_status);
        loader.bind(cairo, kCairo, "cairo_surface_destroy", f.cairo_surface_destroy);
    }
    l.status = loader.status();
    return l;
}

}  // namespace

JobStatus raster_libraries(const RasterLibraries*& out) {
    static const Loaded loaded = load();
    out = loaded.status.succeeded() ? &loaded.functions : nullptr;
    return loaded.status;
}

}  // namespace brenn::draw
