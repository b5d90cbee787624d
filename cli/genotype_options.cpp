#include "genotype_options.h"

#include <cstddef>
#include <iterator>

#include "common/output_names.h"

namespace brenn::cli {

namespace {

// The forms genotypes come in on the command line, one option each; a run names exactly one.
struct InputForm {
    const char* option;
    GenotypeFormat format;
};
constexpr InputForm kInputForms[] = {
    {"--ped", GenotypeFormat::Ped},
    {"--bfile", GenotypeFormat::PlinkBinary},
    {"--vcf", GenotypeFormat::Vcf},
};

// Options that belong to one input form only.
struct FormOption {
    const char* option;
    GenotypeFormat format;
};
constexpr FormOption kFormOptions[] = {
    {"--map", GenotypeFormat::Ped},
    {"--sex-file", GenotypeFormat::Vcf},  // PED and .fam files have a sex column of their own
};

}  // namespace

OptionSet genotype_options() {
    OptionSet set{{"--map", "--sex-file", "--female-threshold"}, {"--infer-sex"}};
    for (const InputForm& f : kInputForms)
        set.with_value.push_back(f.option);
    return set;
}

bool read_genotype_files(OptionReader& options, PlinkParams& params) {
    const InputForm* form = nullptr;
    std::string names;
    std::size_t given = 0;
    for (std::size_t i = 0; i < std::size(kInputForms); ++i) {
        const InputForm& f = kInputForms[i];
        names += i == 0 ? "" : i + 1 == std::size(kInputForms) ? " and " : ", ";
        names += f.option;
        if (options.has(f.option)) {
            form = &f;
            ++given;
        }
    }
    if (given != 1)
        return options.fail("give exactly one of " + names);
    for (const FormOption& o : kFormOptions) {
        if (options.has(o.option) && o.format != form->format)
            return options.fail(std::string(o.option) + " does not go with " + form->option);
    }
    const std::string& value = options.value(form->option);
    GenotypeInputs& g = params.genotypes;
    g.format = form->format;
    switch (form->format) {
        case GenotypeFormat::Ped:
            g.genotype_file_path = value;
            g.map_file_path =
                options.has("--map") ? options.value("--map") : map_path_of(g.genotype_file_path);
            break;
        case GenotypeFormat::PlinkBinary:
            // The trio's prefix, as PLINK takes it.
            g.genotype_file_path = value + ".bed";
            g.map_file_path = value + ".bim";
            g.fam_file_path = value + ".fam";
            break;
        case GenotypeFormat::Vcf:
            g.genotype_file_path = value;
            if (options.has("--sex-file"))
                g.sex_file_path = options.value("--sex-file");
            break;
    }
    return true;
}

bool read_sex_inference(OptionReader& options, PlinkParams& params) {
    double female_threshold = kDefaultFemaleThreshold;
    if (!options.threshold("--female-threshold", female_threshold))
        return false;
    params.infer_sex = options.has("--infer-sex");
    params.female_threshold = params.infer_sex ? female_threshold : kDefaultFemaleThreshold;
    return true;
}

}  // namespace brenn::cli
