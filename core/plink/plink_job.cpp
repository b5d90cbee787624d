#include "plink/plink_job.h"

namespace brenn {

JobStatus run_plink_job(const PlinkParams& params, PlinkSummary*, const PlinkProgressFn&) {
    return JobStatus::failure(params.PED_file_path, "the PLINK job is not built yet");
}

}  // namespace brenn
