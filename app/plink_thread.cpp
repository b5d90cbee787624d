#include "plink_thread.h"

#include <QDir>

#include "local_path.h"
#include "plink/plink_job.h"

namespace brenn {

plink::plink(const QString& ISOGG_file_path, const QString& PED_file_path,
             const QString& MAP_file_path, const QString& RDF_output_path,
             const QString& output_base, const QString& FASTA_output_path,
             double MissingRateThresholdInMaleSample, bool AnalyzeSamplesWithoutGenderAnnotation,
             double FemaleThreshold, double CallingRateThresholdInFemaleSample,
             bool SNPAnnotation_enabled, const QString& SNPAnnotation_file_path)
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
      SNPAnnotation_file_path(SNPAnnotation_file_path) {}

// A job is only destroyed after it has finished (the window waits for it), so there is no
// thread left to stop here.
plink::~plink() = default;

void plink::run() {
    PlinkParams params;
    params.isogg_file_path = to_local_path(ISOGG_file_path);
    params.genotype_file_path = to_local_path(PED_file_path);
    params.map_file_path = to_local_path(MAP_file_path);
    params.rdf_output_path = to_local_path(RDF_output_path);
    params.output_base = to_local_path(output_base);
    params.fasta_output_path = to_local_path(FASTA_output_path);
    params.missing_rate_threshold = MissingRateThresholdInMaleSample;
    params.infer_sex = AnalyzeSamplesWithoutGenderAnnotation;
    params.female_threshold = FemaleThreshold;
    params.female_call_rate_threshold = CallingRateThresholdInFemaleSample;
    params.annotation_enabled = SNPAnnotation_enabled;
    params.annotation_file_path = to_local_path(SNPAnnotation_file_path);
    params.run_log_path = to_local_path(QDir::currentPath() + "/" + kDefaultRunLogName);
    status_ = run_plink_job(params);
}

}  // namespace brenn
