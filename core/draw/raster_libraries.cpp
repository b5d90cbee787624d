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
        if (!error_.empty())
            return false;
        handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            fail();
        return handle != nullptr;
    }
    template <class Function>
    void bind(void* handle, const char* name, Function& function) {
        if (!error_.empty())
            return;
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        if (function == nullptr)
            fail();
    }
    const std::string& error() const { return error_; }

  private:
    void fail() {
        const char* why = ::dlerror();
        error_ = why != nullptr ? why : "librsvg or cairo cannot be loaded";
    }
    std::string error_;
};

struct Loaded {
    RasterLibraries functions;
    std::string error;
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
        loader.bind(rsvg, "rsvg_handle_new_from_data", f.rsvg_handle_new_from_data);
        loader.bind(rsvg, "rsvg_handle_render_document", f.rsvg_handle_render_document);
        loader.bind(gobject, "g_object_unref", f.g_object_unref);
        loader.bind(glib, "g_error_free", f.g_error_free);
        loader.bind(cairo, "cairo_create", f.cairo_create);
        loader.bind(cairo, "cairo_scale", f.cairo_scale);
        loader.bind(cairo, "cairo_destroy", f.cairo_destroy);
        loader.bind(cairo, "cairo_image_surface_create", f.cairo_image_surface_create);
        loader.bind(cairo, "cairo_surface_write_to_png", f.cairo_surface_write_to_png);
        loader.bind(cairo, "cairo_pdf_surface_create", f.cairo_pdf_surface_create);
        loader.bind(cairo, "cairo_surface_finish", f.cairo_surface_finish);
        loader.bind(cairo, "cairo_surface_status", f.cairo_surface_status);
        loader.bind(cairo, "cairo_surface_destroy", f.cairo_surface_destroy);
    }
    l.error = loader.error();
    return l;
}

}  // namespace

const RasterLibraries* raster_libraries(std::string& error) {
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace brenn::draw
