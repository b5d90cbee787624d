#include "genotypes/open_source.h"

#include "genotypes/bed_source.h"
#include "genotypes/ped_source.h"
#include "genotypes/vcf_source.h"

namespace brenn {

JobStatus open_genotype_source(const GenotypeInputs& params, const ScanSettings& scan,
                               std::unique_ptr<GenotypeSource>& source, SourceNotes& notes,
                               JobSteps* steps) {
    notes = {};
    // PED and .fam files carry a sex column of their own; the sex file is for VCF and BCF.
    if (!params.sex_file_path.empty() && params.format != GenotypeFormat::Vcf)
        return JobStatus::inconsistent(params.sex_file_path,
                                       "a sex file goes with VCF or BCF genotypes; PED and .fam "
                                       "files give the sex in their fifth column");
    switch (params.format) {
        case GenotypeFormat::Ped:
            return PedSource::open(params.genotype_file_path, params.map_file_path,
                                   scan.chunk_bytes, source);
        case GenotypeFormat::PlinkBinary:
            return BedSource::open(params.genotype_file_path, params.map_file_path,
                                   params.fam_file_path, scan.chunk_bytes, source);
        case GenotypeFormat::Vcf:
            return VcfSource::open(params.genotype_file_path, params.sex_file_path, scan, source,
                                   notes, steps, VcfLines::fast_where_usual);
    }
    return JobStatus::malformed(params.genotype_file_path, "this genotype format is not read yet");
}

bool opening_decodes(const GenotypeInputs& inputs) {
    return inputs.format == GenotypeFormat::Vcf;
}

std::vector<std::string> source_note_lines(const SourceNotes& notes) {
    std::vector<std::string> lines;
    if (notes.skipped_symbolic_records > 0)
        lines.push_back("VCF records skipped for a symbolic allele: " +
                        std::to_string(notes.skipped_symbolic_records));
    if (notes.several_id_records > 0)
        lines.push_back("VCF records with several IDs (the first names the SNP): " +
                        std::to_string(notes.several_id_records));
    if (notes.unknown_sex_file_ids > 0)
        lines.push_back("Sex-file IDs that name no sample (ignored): " +
                        std::to_string(notes.unknown_sex_file_ids));
    return lines;
}

std::vector<std::string> genotype_input_paths(const GenotypeInputs& params) {
    std::vector<std::string> paths = {params.genotype_file_path};
    switch (params.format) {
        case GenotypeFormat::Ped:
            paths.push_back(params.map_file_path);
            break;
        case GenotypeFormat::PlinkBinary:
            paths.push_back(params.map_file_path);
            paths.push_back(params.fam_file_path);
            break;
        case GenotypeFormat::Vcf:
            if (!params.sex_file_path.empty())
                paths.push_back(params.sex_file_path);
            break;
    }
    return paths;
}

}  // namespace brenn
