#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "common/job_status.h"
#include "common/pass_progress.h"
#include "common/scan_settings.h"
#include "genotypes/genotype_inputs.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// What opening a source found that the run's summary reports.
struct SourceNotes {
    std::size_t skipped_symbolic_records = 0;
    std::size_t unknown_sex_file_ids = 0;
};

// The summary lines of what opening found, for every shell alike; none when there is nothing.
std::vector<std::string> source_note_lines(const SourceNotes& notes);

// Opens the genotype source the inputs name (PED/MAP, PLINK binary or VCF/BCF) and reads
// what it must know before the first pass. The status names the file (and line) that stops it.
// A cancel request through `control` is honoured while a VCF is decoded, and `progress` hears
// how far decoding has come (pass kDecodingPass).
JobStatus open_genotype_source(const GenotypeInputs& inputs, const ScanSettings& scan,
                               std::unique_ptr<GenotypeSource>& source, SourceNotes& notes,
                               const JobControl* control = nullptr,
                               const PlinkProgressFn& progress = {});

// Every file the genotype source of the inputs reads.
std::vector<std::string> genotype_input_paths(const GenotypeInputs& inputs);

}  // namespace brenn
