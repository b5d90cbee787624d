#include "common/rdf_names.h"

namespace brenn {

namespace {

bool is_control(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string rdf_name_fault(std::string_view what, std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c != ';' && !is_control(u))
            continue;
        // The text is shown as it stands, but without the control bytes a terminal would act on.
        std::string shown;
        for (const char d : text) {
            const auto v = static_cast<unsigned char>(d);
            shown += is_control(v) ? '?' : d;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::string held =
            c == ';' ? std::string("';', the RDF file's separator")
                     : std::string("the control byte 0x") + kHex[u >> 4] + kHex[u & 15];
        return "the " + std::string(what) + " '" + shown + "' holds " + held;
    }
    return {};
}

}  // namespace brenn
