#include "network_thread.h"

#include <QDir>

#include "job_progress_strip.h"
#include "jobs/network_job.h"
#include "local_path.h"

namespace brenn {

network::network(const QString& FDI_file_path, const QString& ISOGG_file_path,
                 const QString& Report_file_path, const QString& Link_file_path,
                 const QString& Annotation_file_path, bool FilterRecurrentMutation,
                 bool GenerateNewRDF, const QString& STA_file_path, const QString& RDF_file_path,
                 bool SNPAnnotation_enabled, const QString& SNPAnnotation_file_path)
    : QThread(nullptr),
      FDI_file_path(FDI_file_path),
      ISOGG_file_path(ISOGG_file_path),
      Report_file_path(Report_file_path),
      Link_file_path(Link_file_path),
      Annotation_file_path(Annotation_file_path),
      FilterRecurrentMutation(FilterRecurrentMutation),
      GenerateNewRDF(GenerateNewRDF),
      STA_file_path(STA_file_path),
      RDF_file_path(RDF_file_path),
      SNPAnnotation_enabled(SNPAnnotation_enabled),
      SNPAnnotation_file_path(SNPAnnotation_file_path),
      control_([this](const JobProgress& p) {
          emit progress_changed(strip_percent(p), strip_step_text(p));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
network::~network() = default;

NetworkParams network::params() const {
    NetworkParams params;
    params.fdi_file_path = to_local_path(FDI_file_path);
    params.isogg_file_path = to_local_path(ISOGG_file_path);
    params.report_file_path = to_local_path(Report_file_path);
    params.link_file_path = to_local_path(Link_file_path);
    params.annotation_file_path = to_local_path(Annotation_file_path);
    params.filter_recurrent_mutation = FilterRecurrentMutation;
    params.generate_new_rdf = GenerateNewRDF;
    params.sta_file_path = to_local_path(STA_file_path);
    params.rdf_file_path = to_local_path(RDF_file_path);
    params.snp_annotation_enabled = SNPAnnotation_enabled;
    params.snp_annotation_file_path = to_local_path(SNPAnnotation_file_path);
    params.run_log_path = to_local_path(QDir::currentPath() + "/" + kDefaultRunLogName);
    params.origin = {Shell::Window, "Brenn window, NETWORK panel"};
    return params;
}

void network::run() {
    status_ = run_network_job(params(), &summary_, &control_);
}

}  // namespace brenn
