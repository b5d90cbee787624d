// TEMPORARY: stand-ins until the readers and the report stage land in main. Delete before
// finishing.
#include "common/annotation_table.h"
#include "common/isogg_table.h"
#include "common/line_reader.h"
#include "plink/qc_reports.h"

namespace brenn {

JobStatus read_annotation_table(const std::string& path, AnnotationTable&) {
    LineReader r;
    if (!r.open(path))
        return JobStatus::failure(path, "cannot open the annotation file");
    return JobStatus::ok();
}

JobStatus read_isogg_table(const std::string& path, IsoggTable&) {
    LineReader r;
    if (!r.open(path))
        return JobStatus::failure(path, "cannot open the ISOGG table");
    return JobStatus::ok();
}

JobStatus write_qc_reports(const QcReportSettings&, const SnpTable&, const IsoggTable&,
                           const AnnotationTable&, std::vector<std::string>*) {
    return JobStatus::ok();
}

}  // namespace brenn
