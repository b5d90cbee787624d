#include "clade_options.h"

#include <charconv>
#include <cmath>

namespace brenn::cli {

const OptionSet kCladeOptionSet{{"--clade", "--per-clade", "--root"}, {}};
const OptionSet kClockOptionSet{{"--mutation-rate", "--callable-bp"}, {}};

namespace {

// "R1b=H_3,E=mv2" -> pairs; false on a piece without "=" or with an empty side.
bool read_roots(const std::string& text, std::vector<std::pair<std::string, std::string>>& roots) {
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string piece = text.substr(from, comma - from);
        const std::size_t eq = piece.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == piece.size())
            return false;
        roots.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
        from = comma + 1;
    }
    return true;
}

}  // namespace

bool parse_positive_number(const std::string& text, double& value) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
        text[0] == '-' || text[0] == '+')
        return false;
    double parsed = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(parsed) ||
        parsed <= 0)
        return false;
    value = parsed;
    return true;
}

bool read_clock(OptionReader& options, std::optional<dating::MolecularClock>& out) {
    const bool rate = options.has("--mutation-rate");
    if (rate != options.has("--callable-bp"))
        return options.fail("--mutation-rate and --callable-bp give years together; give both");
    if (!rate)
        return true;
    dating::MolecularClock clock;
    for (const auto& [option, field] : {std::pair{"--mutation-rate", &clock.rate},
                                        std::pair{"--callable-bp", &clock.callable_bp}})
        if (!parse_positive_number(options.value(option), *field))
            return options.fail(std::string(option) + ": expected a number above 0, got '" +
                                options.value(option) + "'");
    out = clock;
    return true;
}

bool read_clade_options(OptionReader& options, mjn::CladeOptions& out) {
    if (options.has("--clade") && options.has("--per-clade"))
        return options.fail("--clade and --per-clade: give one of them");
    out.clade = options.value("--clade");
    out.per_clade = options.value("--per-clade");
    if (options.has("--root") && !read_roots(options.value("--root"), out.roots))
        return options.fail("--root: expected CLADE=TAXON[,CLADE=TAXON...], got '" +
                            options.value("--root") + "'");
    return read_clock(options, out.clock);
}

std::string clade_options_help() {
    return "  --clade NAME                   the network of the men whose call is NAME or below\n"
           "                                 it (ISOGG longhand R1b1a1b or short name R-M269;\n"
           "                                 needs --haplogroups)\n"
           "  --per-clade LEVEL              one network per clade, each in DIR/CLADE/, and the\n"
           "                                 contact sheet DIR/clades.svg and .png: LEVEL is "
           "major\n"
           "                                 (the leading letter), a depth in the longhand (3:\n"
           "                                 R1b) or a list of names (R1a,R1b)\n"
           "  --root CLADE=TAXON[,...]       date CLADE from TAXON (a taxon name of the FDI)\n"
           "                                 instead of the end of its named link\n";
}

std::string clock_options_help() {
    return "  --mutation-rate R --callable-bp L\n"
           "                                 years as well: T = rho / (R * L), R per base pair\n"
           "                                 per year, L base pairs the calls were made on\n";
}

}  // namespace brenn::cli
