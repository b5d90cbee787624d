#include "network_thread.h"

#include <QCoreApplication>
#include <QDir>

#include "local_path.h"
#include "network/network_job.h"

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
          emit progress_changed(static_cast<int>(100.0 * p.fraction()),
                                QCoreApplication::translate("MainWindow", "step %1 of %2: %3")
                                    .arg(p.step_number)
                                    .arg(p.step_count)
                                    .arg(QString::fromStdString(p.step)));
      }) {}

// A job is only destroyed after it has finished (the window waits for it).
network::~network() = default;

NetworkParams network::params() const {
    NetworkParams params;
    params.FDI_file_path = to_local_path(FDI_file_path);
    params.ISOGG_file_path = to_local_path(ISOGG_file_path);
    params.Report_file_path = to_local_path(Report_file_path);
    params.Link_file_path = to_local_path(Link_file_path);
    params.Annotation_file_path = to_local_path(Annotation_file_path);
    params.FilterRecurrentMutation = FilterRecurrentMutation;
    params.GenerateNewRDF = GenerateNewRDF;
    params.STA_file_path = to_local_path(STA_file_path);
    params.RDF_file_path = to_local_path(RDF_file_path);
    params.SNPAnnotation_enabled = SNPAnnotation_enabled;
    params.SNPAnnotation_file_path = to_local_path(SNPAnnotation_file_path);
    params.run_log_path = to_local_path(QDir::currentPath() + "/" + kDefaultRunLogName);
    params.origin = {Shell::Window, "Brenn window, NETWORK panel"};
    return params;
}

void network::run() {
    status_ = run_network_job(params(), &summary_, &control_);
}

}  // namespace brenn
