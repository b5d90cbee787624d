#pragma once

// Reads the haplotype file that a network is built from: the RDF layout the PLINK job and the
// filter mode write (a first header line, the column short names, the column weights, then a
// sample line ">ID;FREQUENCY;..." and a sequence line per sample). read_rdf holds the whole
// file as parsed records (one string per sequence), a few MB for most Y data sets;
// read_rdf_records streams the sequences to a caller that keeps them in a smaller form. The
// reader checks every line before anything else happens, so a malformed file stops the build
// with the file and line named and nothing written.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"

namespace brenn::mjn {

struct RdfRecord {
    std::string id;             // the sample ID between ">" and the first ";"
    std::size_t frequency = 1;  // the field after the ID ("1" as the PLINK job writes it)
    std::string sequence;       // one symbol per column
    std::size_t line = 0;       // 1-based line of the sample line
};

struct RdfData {
    std::vector<std::string> names;  // column short names, line 2
    std::vector<int> weights;        // column weights, line 3
    std::vector<RdfRecord> records;  // in file order
};

// Parses RDF text; `file` names the source in errors ("FILE:LINE: reason").
JobStatus parse_rdf(std::string_view text, const std::string& file, RdfData& out);

// The column short names of the RDF file at `path` (line 2, split at ";"), read without the
// rest of the file; empty when it cannot be read (the reader that needs it all says why).
std::vector<std::string> read_rdf_column_names(const std::string& path);

// Reads and parses the file at `path`.
JobStatus read_rdf(const std::string& path, RdfData& out);

// Receives each record's sequence as it is read: the record's index in RdfData::records and
// its symbols (valid during the call).
using RdfSequenceSink = std::function<void(std::size_t record, std::string_view sequence)>;

// Reads the file at `path` line by line with the checks of parse_rdf, handing every sequence
// to `take` instead of keeping it (the records in `out` have empty sequences): a biobank's
// RDF file of a few hundred thousand samples is then never in memory whole.
JobStatus read_rdf_records(const std::string& path, RdfData& out, const RdfSequenceSink& take);

}  // namespace brenn::mjn
