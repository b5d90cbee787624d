#include "genotypes/open_source.h"

#include "genotypes/bed_source.h"
#include "genotypes/ped_source.h"

namespace brenn {

JobStatus open_genotype_source(const PlinkParams& params, const PedScanSettings& scan,
                               std::unique_ptr<GenotypeSource>& source, SourceNotes& notes) {
    notes = {};
    switch (params.genotype_format) {
        case GenotypeFormat::Ped:
            return PedSource::open(params.genotype_file_path, params.map_file_path,
                                   scan.chunk_bytes, source);
        case GenotypeFormat::PlinkBinary:
            return BedSource::open(params.genotype_file_path, params.map_file_path,
                                   params.fam_file_path, scan.chunk_bytes, source);
        case GenotypeFormat::Vcf:
            break;
    }
    return JobStatus::failure(params.genotype_file_path, "this genotype format is not read yet");
}

std::vector<std::string> genotype_input_paths(const PlinkParams& params) {
    std::vector<std::string> paths = {params.genotype_file_path};
    switch (params.genotype_format) {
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
