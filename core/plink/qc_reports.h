#pragma once

#include <string>
#include <vector>

#include "common/job_status.h"
#include "common/plink_defaults.h"
#include "common/staged_outputs.h"
#include "formats/annotation_table.h"
#include "formats/isogg_table.h"
#include "passes/snp_table.h"

namespace brenn {

struct QcReportSettings {
    std::string output_base;  // reports are output_base + a fixed ending
    // The female report only when below kNoFemaleCallRateLimit.
    double female_call_rate_threshold = kNoFemaleCallRateLimit;
    double missing_rate_threshold = kDefaultMissingRate;
    bool annotation_enabled = false;
};

// Whether the female report is written: only when its threshold is below the limit.
inline bool writes_female_report(const QcReportSettings& settings) {
    return settings.female_call_rate_threshold < kNoFemaleCallRateLimit;
}

// The files write_qc_reports writes, in its order.
std::vector<std::string> qc_report_paths(const QcReportSettings& settings);

// The last stage of the PLINK job: the female (only below threshold 1), heterozygous, missing
// and invariant SNP reports, in that order, rows in ascending SNP index. A report file that
// cannot be created stops the stage there: earlier reports stay complete, later ones are not
// written, and the status names the file. Each completed file is appended to `written`. With
// `staged`, each report is written to its staged name there.
JobStatus write_qc_reports(const QcReportSettings& settings, const SnpTable& snps,
                           const IsoggTable& isogg, const AnnotationTable& annotation,
                           std::vector<std::string>* written = nullptr,
                           const StagedOutputs* staged = nullptr);

}  // namespace brenn
