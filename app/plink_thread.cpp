#include "plink_thread.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "common/output_names.h"
#include "genotypes/genotype_format.h"
#include "job_progress_strip.h"
#include "local_path.h"

namespace brenn {

plink::plink(const PlinkForm& form)
    : QThread(nullptr), form_(form), control_([this](const JobProgress& p) { relay(p); }) {}

// A job is only destroyed after it has finished (the window waits for it), so there is no
// thread left to stop here.
plink::~plink() = default;

// Beside the RDF file, so that a network of this data set finds its run log whatever folder
// the window starts in, and a PLINK run on another data set elsewhere leaves it alone.
QString plink::run_log_path() const {
    return run_log_beside(form_.rdf);
}

QString run_log_beside(const QString& rdf) {
    return QDir(QFileInfo(rdf).absolutePath()).filePath(QString::fromLatin1(kDefaultRunLogName));
}

// A signal goes out only when what the strip shows moves, so a run sends a few hundred at most.
void plink::relay(const JobProgress& progress) {
    const int percent = strip_percent(progress);
    QString text = strip_step_text(progress);
    if (percent == shown_percent_ && text == shown_text_)
        return;
    shown_percent_ = percent;
    shown_text_ = text;
    emit progress_changed(percent, text);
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

    status_ = run_plink_job(params, &summary_, &control_);
}

}  // namespace brenn
