#include "draw/raster_libraries.h"

#include <dlfcn.h>

namespace brenn::draw {

namespace {

// The libraries by their sonames, as the runtime packages install them.
constexpr const char* kRsvg = "librsvg-2.so.2";
constexpr const char* kCairo = "libcairo.so.2";
constexpr const char* kGobject = "libgobject-2.0.so.0";
constexpr const char* kGlib = "libglib-2.0.so.0";

// A library by its soname, and its handle once opened.
struct Library {
    const char* soname;
    void* handle = nullptr;
};

class Loader {
  public:
    // Opens `library` (kept open for the life of the program); false once anything failed.
    bool open(Library& library) {
        if (!status_.succeeded())
            return false;
        library.handle = ::dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
        if (library.handle == nullptr)
            fail(library.soname);
        return library.handle != nullptr;
    }
    template <class Function>
    void bind(const Library& library, const char* name, Function& function) {
        if (!status_.succeeded())
            return;
        function = reinterpret_cast<Function>(::dlsym(library.handle, name));
        if (function == nullptr)
            fail(library.soname);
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
    Library rsvg{kRsvg};
    Library cairo{kCairo};
    Library gobject{kGobject};
    Library glib{kGlib};
    if (loader.open(rsvg) && loader.open(cairo) && loader.open(gobject) && loader.open(glib)) {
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
