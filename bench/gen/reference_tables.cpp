/*
 * Derives two reference tables from a finished YModel, one of markers and clades, one of genes and
 * consequences. Each writer collects its rows in memory with a sort key, and write_rows sorts them
 * and sends them to an OutputFile. Each has its own random stream, made from the model's seed and
 * a constant, so a draw added to one table does not shift the other.
 */
#include "reference_tables.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "output_file.h"
#include "rng.h"

namespace brenn::gen {

namespace {

constexpr std::uint64_t kIsoggStream = 0x49534f4700000000ULL;
constexpr std::uint64_t kAnnotationStream = 0x414e4e4f00000000ULL;

struct Row {
    std::string key;  // sort key
    std::string text;
};

bool write_rows(std::vector<Row>& rows, const std::string& header, const std::string& path,
                std::string& error) {
    // Stable, so rows with equal keys, such as two annotations of one position, keep the order in
    // which they were added.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    if (!header.empty())
        out.append(header);
    for (const Row& r : rows)
        out.append(r.text);
    // Append reports nothing itself; a failed write shows up here.
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

// Rejects dbSNP ids ("rs...") and vendor ids, which contain a dash ("AX-..."). A name like "M269"
// passes and is used in the table as it is.
bool looks_like_isogg_marker(const std::string& name) {
    return name.rfind("rs", 0) != 0 && name.find('-') == std::string::npos;
}

std::string new_marker(Rng& rng) {
    static const char* const prefixes[] = {"M", "P", "L", "CTS", "FGC", "Y", "Z", "PF", "BY", "S"};
    return prefixes[rng.below(10)] + std::to_string(1 + rng.below(60000));
}

std::string clade(const YModel& m, int node, Rng& rng) {
    // A node of -1, meaning none was set, is read as the root.
    std::string name = m.nodes[static_cast<std::size_t>(std::max(node, 0))].haplogroup;
    if (rng.below(10) == 0)
        name += '~';  // provisional placements carry a tilde
    return name;
}

// Leaves out the root at index 0. A tree with only a root returns 0, since below() must not be
// given 0.
int random_branch(const YModel& m, Rng& rng) {
    return m.nodes.size() > 1 ? static_cast<int>(1 + rng.below(m.nodes.size() - 1)) : 0;
}

// Sort key that keeps numeric order of positions.
std::string position_key(std::uint64_t p) {
    // Keys are compared as text, where "10000000" would sort before "2650000". Padding to 12
    // digits gives "000002650000" and "000010000000"; the min() keeps longer numbers from wrapping
    // the pad length.
    std::string digits = std::to_string(p);
    return std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits;
}

}  // namespace

bool write_isogg_table(const YModel& m, const std::string& path, std::string& error) {
    Rng rng(m.options.seed ^ kIsoggStream);
    std::vector<Row> rows;
    auto add = [&rows](const std::string& marker, const std::string& where,
                       const std::string& haplogroup) {
        rows.push_back({marker, marker + ";" + where + ";" + haplogroup + "\n"});
    };
    for (const SnpModel& s : m.snps) {
        if (rng.below(100) >= 70)
            continue;
        const std::string marker = looks_like_isogg_marker(s.name) ? s.name : new_marker(rng);
        const std::string where = std::to_string(s.position);
        // Both rows share the position but name different clades, one for each branch on which the
        // mutation arose.
        if (s.kind == SnpKind::Recurrent) {
            add(marker + ".1", where, clade(m, s.derived_node, rng));
            add(marker + ".2", where, clade(m, s.second_node, rng));
            continue;
        }
        // Built once, so that a synonym repeats the same clade, tilde included.
        const std::string haplogroup = clade(m, s.derived_node, rng);
        add(marker, where, haplogroup);
        if (rng.below(100) < 15)
            add(new_marker(rng), where, haplogroup);
    }
    // Known markers the array does not type.
    const std::uint64_t first = m.snps.empty() ? 2650000 : m.snps.front().position;
    // The SNPs are in position order, so front and back bound the range. The + 1 below makes it
    // inclusive and keeps the argument above 0 when there is just one SNP.
    const std::uint64_t last = m.snps.empty() ? 28800000 : m.snps.back().position;
    for (std::uint64_t i = 0; i < 2 * m.snps.size(); ++i)
        add(new_marker(rng), std::to_string(first + rng.below(last - first + 1)),
            clade(m, random_branch(m, rng), rng));
    // Ranges around a few typed SNPs, in each of the three ways of writing them.
    static const char* const separators[] = {"..", "-", ":"};
    if (!m.snps.empty()) {
        // At least three rounds, so each separator is used; 800 SNPs give 3 + 2 = 5 ranges.
        for (std::uint64_t i = 0; i < 3 + m.snps.size() / 400; ++i) {
            const std::uint64_t p = m.snps[rng.below(m.snps.size())].position;
            // Model positions start above 2650000, so taking off at most 39 cannot wrap around.
            const std::uint64_t lo = p - rng.below(40);
            const std::uint64_t hi = p + rng.below(40);
            add(new_marker(rng), std::to_string(lo) + separators[i % 3] + std::to_string(hi),
                clade(m, random_branch(m, rng), rng));
        }
    }
    return write_rows(rows, "", path, error);
}

bool write_annotation(const YModel& m, const std::string& path, std::string& error) {
    static const struct {
        const char* name;
        std::uint64_t start;
    } genes[] = {{"SRY", 2650000},     {"RPS4Y1", 2700000},  {"ZFY", 2800000},
                 {"TGIF2LY", 3500000}, {"PCDH11Y", 4900000}, {"AMELY", 6860000},
                 {"TBL1Y", 6910000},   {"PRKY", 7170000},    {"USP9Y", 14810000},
                 {"DDX3Y", 15010000},  {"UTY", 15360000},    {"TMSB4Y", 15810000},
                 {"NLGN4Y", 16630000}, {"KDM5D", 21870000},  {"EIF1AY", 22740000},
                 {"RPS4Y2", 22920000}, {"DAZ1", 25270000},   {"BPY2", 25120000}};
    static const char* const consequences[] = {"intergenic_variant",    "intron_variant",
                                               "synonymous_variant",    "missense_variant",
                                               "upstream_gene_variant", "3_prime_UTR_variant"};
    auto gene_at = [](std::uint64_t p) {
        const char* name = genes[0].name;
        for (const auto& g : genes)
            if (g.start <= p)
                name = g.name;
        return name;
    };
    Rng rng(m.options.seed ^ kAnnotationStream);
    std::vector<Row> rows;
    for (const SnpModel& s : m.snps) {
        if (rng.below(100) >= 40)
            continue;
        // Shared by the row and its possible repeat, which draws its consequence anew and may get
        // the same one.
        const std::string head = std::to_string(s.position) + ";" + gene_at(s.position) + ";";
        rows.push_back({position_key(s.position), head + consequences[rng.below(6)] + "\n"});
        if (rng.below(100) < 5)
            rows.push_back({position_key(s.position), head + consequences[rng.below(6)] + "\n"});
    }
    if (!m.snps.empty()) {
        for (int i = 0; i < 2; ++i) {
            const std::uint64_t p = m.snps[rng.below(m.snps.size())].position;
            const std::uint64_t lo = p - rng.below(20000);
            const std::uint64_t hi = p + rng.below(20000);
            // Sorted by the start of the range, while the gene is looked up at the SNP it was
            // built around.
            rows.push_back({position_key(lo), std::to_string(lo) + "-" + std::to_string(hi) + ";" +
                                                  gene_at(p) + ";gene_region\n"});
        }
    }
    return write_rows(rows, "Position;Gene;Consequence\n", path, error);
}

}  // namespace brenn::gen
