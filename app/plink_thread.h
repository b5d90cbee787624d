#pragma once

#include <QString>
#include <QThread>

#include "common/job_status.h"

namespace brenn {

// One PLINK run on a worker thread. It holds copies of every value of the PLINK panel, runs
// the engine's PLINK job in run(), and keeps the job's status for the window to read once the
// thread has finished. The run log goes to Brenn.log in the current directory.
class plink : public QThread {
    Q_OBJECT

  public:
    plink(const QString& ISOGG_file_path, const QString& PED_file_path,
          const QString& MAP_file_path, const QString& RDF_output_path, const QString& output_base,
          const QString& FASTA_output_path, double MissingRateThresholdInMaleSample,
          bool AnalyzeSamplesWithoutGenderAnnotation, double FemaleThreshold,
          double CallingRateThresholdInFemaleSample, bool SNPAnnotation_enabled,
          const QString& SNPAnnotation_file_path);
    ~plink() override;

    // Valid once the thread has finished.
    const JobStatus& status() const { return status_; }

  protected:
    void run() override;

  private:
    QString ISOGG_file_path;
    QString PED_file_path;
    QString MAP_file_path;
    QString RDF_output_path;
    QString output_base;
    QString FASTA_output_path;
    double MissingRateThresholdInMaleSample;
    bool AnalyzeSamplesWithoutGenderAnnotation;
    double FemaleThreshold;
    double CallingRateThresholdInFemaleSample;
    bool SNPAnnotation_enabled;
    QString SNPAnnotation_file_path;

    JobStatus status_;
};

}  // namespace brenn
