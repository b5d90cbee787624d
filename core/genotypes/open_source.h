#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/job_status.h"
#include "common/job_steps.h"
#include "common/scan_settings.h"
#include "genotypes/genotype_inputs.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// What opening a source found that the run's summary reports.
struct SourceNotes {
    std::size_t skipped_symbolic_records = 0;
    std::size_t unknown_sex_file_ids = 0;
    std::size_t several_id_records = 0;  // VCF ID columns of several IDs: the first names the SNP
};

// The summary lines of what opening found, for every shell alike; none when there is nothing.
std::vector<std::string> source_note_lines(const SourceNotes& notes);

// Opens the genotype source the inputs name (PED/MAP, PLINK binary or VCF/BCF) and reads
// what it must know before the first pass. The status names the file (and line) that stops it.
// A VCF or BCF file is decoded first (see opening_decodes), as the current step of `steps`,
// which hears how far decoding has come and may stop it.
JobStatus open_genotype_source(const GenotypeInputs& inputs, const ScanSettings& scan,
                               std::unique_ptr<GenotypeSource>& source, SourceNotes& notes,
                               JobSteps* steps = nullptr);

// Whether opening the source decodes the whole file into a copy of its calls: long enough to
// be a step of its own in the job's progress, which the job plans and begins.
bool opening_decodes(const GenotypeInputs& inputs);

// Every file the genotype source of the inputs reads.
std::vector<std::string> genotype_input_paths(const GenotypeInputs& inputs);

}  // namespace brenn
