#include "plink/ped_reader.h"

#include "common/line_reader.h"
#include "plink/ped_progress.h"

namespace brenn {

JobStatus tally_ped_file(const std::string& path, PedTally& tally,
                         const PlinkProgressFn& progress) {
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::failure(path, "cannot open the PED file");
    PedProgress ticker(progress, 1, path);
    std::string_view line;
    while (reader.next(line)) {
        ticker.advance(line.size());
        if (is_blank(line))
            continue;
        if (PedLineFault fault = tally.add_line(line))
            return JobStatus::failure(path, "this PED line " + fault.describe(),
                                      reader.line_number());
    }
    if (reader.failed())
        return JobStatus::failure(path, "reading the PED file failed");
    ticker.finish();
    return JobStatus::ok();
}

}  // namespace brenn
