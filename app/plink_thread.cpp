#include "plink_thread.h"

#include <QDir>
#include <utility>

#include "common/output_names.h"
#include "genotypes/genotype_format.h"
#include "job_progress_strip.h"
#include "local_path.h"

namespace brenn {

plink::plink(const QString& ISOGG_file_path, const QString& PED_file_path,
             const QString& MAP_file_path, const QString& RDF_output_path,
             const QString& output_base, const QString& FASTA_output_path,
             double MissingRateThresholdInMaleSample, bool AnalyzeSamplesWithoutGenderAnnotation,
             double FemaleThreshold, double CallingRateThresholdInFemaleSample,
             bool SNPAnnotation_enabled, const QString& SNPAnnotation_file_path, bool YOnly,
             bool UniqueShortNames, const QString& SexFilePath, const QString& HaplogroupTablePath)
    : QThread(nullptr),
      ISOGG_file_path(ISOGG_file_path),
      PED_file_path(PED_file_path),
      MAP_file_path(MAP_file_path),
      RDF_output_path(RDF_output_path),
      output_base(output_base),
      FASTA_output_path(FASTA_output_path),
      MissingRateThresholdInMaleSample(MissingRateThresholdInMaleSample),
      AnalyzeSamplesWithoutGenderAnnotation(AnalyzeSamplesWithoutGenderAnnotation),
      FemaleThreshold(FemaleThreshold),
      CallingRateThresholdInFemaleSample(CallingRateThresholdInFemaleSample),
      SNPAnnotation_enabled(SNPAnnotation_enabled),
      SNPAnnotation_file_path(SNPAnnotation_file_path),
      YOnly(YOnly),
      UniqueShortNames(UniqueShortNames),
      SexFilePath(SexFilePath),
      HaplogroupTablePath(HaplogroupTablePath),
      control_([this](const JobProgress& p) { relay(p); }) {}

// A job is only destroyed after it has finished (the window waits for it), so there is no
// thread left to stop here.
plink::~plink() = default;

QString plink::run_log_path() const {
    return QDir::currentPath() + "/" + kDefaultRunLogName;
}

// A signal goes out only when what the strip shows moves, so a run sends a few hundred at most.
void plink::relay(const JobProgress& progress) {
    const int percent = strip_percent(progress);
    QString text = strip_step_text(progress);
    if (percent == shown_percent_ && text == shown_text_)
        return;
    shown_percent_ = percent;
    shown_text_ = text;
    emit progress_changed(percent, std::move(text));
}

void plink::run() {
    PlinkParams params;
    params.isogg_file_path = to_local_path(ISOGG_file_path);
    params.genotypes.genotype_file_path = to_local_path(PED_file_path);
    params.genotypes.format = genotype_format_of(params.genotypes.genotype_file_path);
    if (params.genotypes.format != GenotypeFormat::Vcf)
        params.genotypes.map_file_path = to_local_path(MAP_file_path);
    // The PED row may hold the .bed file of a PLINK binary trio, with its .bim in the MAP row.
    if (params.genotypes.format == GenotypeFormat::PlinkBinary)
        params.genotypes.fam_file_path = fam_path_of(params.genotypes.genotype_file_path);
    params.rdf_output_path = to_local_path(RDF_output_path);
    params.output_base = to_local_path(output_base);
    params.fasta_output_path = to_local_path(FASTA_output_path);
    params.missing_rate_threshold = MissingRateThresholdInMaleSample;
    params.infer_sex = AnalyzeSamplesWithoutGenderAnnotation;
    params.female_threshold = FemaleThreshold;
    params.female_call_rate_threshold = CallingRateThresholdInFemaleSample;
    params.annotation_enabled = SNPAnnotation_enabled;
    params.annotation_file_path = to_local_path(SNPAnnotation_file_path);
    params.y_only = YOnly;
    params.unique_short_names = UniqueShortNames;
    params.genotypes.sex_file_path = to_local_path(SexFilePath);
    params.haplogroup_table_path = to_local_path(HaplogroupTablePath);
    params.run_log_path = to_local_path(run_log_path());
    params.origin = {Shell::Window, "Brenn window, PLINK panel"};

    status_ = run_plink_job(params, &summary_, &control_);
}

}  // namespace brenn
