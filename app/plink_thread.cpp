#include "plink_thread.h"

#include <QCoreApplication>
#include <QDir>

#include "common/output_names.h"
#include "genotypes/genotype_format.h"
#include "local_path.h"

namespace brenn {

plink::plink(const PlinkForm& form) : QThread(nullptr), form_(form) {}

// A job is only destroyed after it has finished (the window waits for it), so there is no
// thread left to stop here.
plink::~plink() = default;

QString plink::run_log_path() const {
    return QDir::currentPath() + "/" + kDefaultRunLogName;
}

void plink::run() {
    PlinkParams params;
    params.isogg_file_path = to_local_path(form_.isogg);
    params.genotypes.genotype_file_path = to_local_path(form_.genotypes);
    params.genotypes.format = genotype_format_of(params.genotypes.genotype_file_path);
    if (params.genotypes.format != GenotypeFormat::Vcf)
        params.genotypes.map_file_path = to_local_path(form_.map);
    // The PED row may hold the .bed file of a PLINK binary trio, with its .bim in the MAP row.
    if (params.genotypes.format == GenotypeFormat::PlinkBinary)
        params.genotypes.fam_file_path = fam_path_of(params.genotypes.genotype_file_path);
    params.rdf_output_path = to_local_path(form_.rdf);
    params.output_base = output_base_of(params.rdf_output_path);
    params.fasta_output_path = fasta_path_of(params.rdf_output_path);
    params.missing_rate_threshold = form_.missing_rate;
    params.infer_sex = form_.infer_sex;
    params.female_threshold = form_.female_threshold;
    params.female_call_rate_threshold = form_.female_call_rate;
    params.annotation_enabled = form_.annotation_enabled;
    params.annotation_file_path = to_local_path(form_.annotation);
    params.y_only = form_.options.y_only;
    params.unique_short_names = form_.options.unique_short_names;
    params.genotypes.sex_file_path = to_local_path(form_.options.sex_file);
    params.haplogroup_table_path = to_local_path(form_.options.haplogroup_table);
    params.run_log_path = to_local_path(run_log_path());
    params.origin = {Shell::Window, "Brenn window, PLINK panel"};

    // The two passes share the bar half and half; a VCF's decoding takes the first half, and
    // the passes a quarter each. A signal goes out only when the whole percentage moves, so a
    // fast run sends a few hundred at most.
    const bool decodes = params.genotypes.format == GenotypeFormat::Vcf;
    int last_percent = -1;
    int last_pass = -1;
    const PlinkProgressFn progress = [this, decodes, &last_percent,
                                      &last_pass](const PlinkProgress& p) {
        if (p.bytes_total == 0)
            return;
        const double share = static_cast<double>(p.bytes_done) / static_cast<double>(p.bytes_total);
        const double before =
            decodes ? (p.pass == kDecodingPass ? 0.0 : 25.0 + 25.0 * p.pass) : 50.0 * (p.pass - 1);
        const double width = decodes ? (p.pass == kDecodingPass ? 50.0 : 25.0) : 50.0;
        const int percent = static_cast<int>(before + width * share);
        if (percent == last_percent && p.pass == last_pass)
            return;
        last_percent = percent;
        last_pass = p.pass;
        emit progress_changed(
            percent,
            p.pass == kDecodingPass
                ? QCoreApplication::translate("MainWindow", "decoding the VCF file")
                : QCoreApplication::translate("MainWindow", "genotype pass %1 of 2").arg(p.pass));
    };
    status_ = run_plink_job(params, &summary_, progress, {}, &control_);
}

}  // namespace brenn
