#pragma once

// The run log: the file the PLINK job leaves beside its haplotypes so that the NETWORK job
// can map the network program's short names back to SNP names and positions. Three lines,
// one entry per haplotype SNP in RDF column order: the short names (as the RDF header has
// them), each followed by ";"; the full names joined by ";"; the positions joined by ";",
// with no line end after the last. Writer and reader live together so that the layout is
// written down once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/job_status.h"

namespace brenn {

// The run log the PLINK job left behind: for every haplotype SNP, in RDF column order, its
// short name (the name the network program knows), its full name and its position. The run
// index i joins the three lists and is also the SNP's column in the RDF haplotype lines.
struct RunLog {
    std::vector<std::string> short_names;  // line 1
    std::vector<std::string> names;        // line 2
    std::vector<std::string> positions;    // line 3

    // Short name to run index; of two SNPs with one short name the later one holds it.
    std::unordered_map<std::string, std::size_t> short_name_index;
    // Short names that more than one SNP holds, with how many: an older PLINK run wrote them
    // (clashes are renamed now), and the network cannot tell those SNPs apart.
    std::unordered_map<std::string, std::size_t> clashing_short_names;

    std::size_t size() const { return names.size(); }

    // The run index of a short name as the STA and FDI files give it. The name is looked up
    // as it stands first; the network program pads names with blanks in its diagram files,
    // so a name not found that way is looked up once more with the blanks trimmed.
    std::optional<std::size_t> find_short_name(std::string_view name) const;

    // How many SNPs hold the short name of run index `i` when more than one does, else 0.
    std::size_t clash_size(std::size_t i) const;
};

// How many names a file of the network program gave, and how many of them the run log
// knows: few found means the file belongs to another run.
struct NameMatches {
    std::size_t named = 0;
    std::size_t found = 0;
};

// Reads the first three lines of the run log (pieces split at ";", empty pieces dropped;
// further lines are ignored) and builds the short-name index. A run log that cannot be opened
// gives the run-log notice; one whose three lines hold different numbers of entries is
// damaged and gives a failure.
JobStatus read_run_log(const std::string& path, RunLog& log);

// Writes the three lines; creates or truncates the file.
JobStatus write_run_log(const std::string& path, const std::vector<std::string>& short_names,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& positions);

}  // namespace brenn
