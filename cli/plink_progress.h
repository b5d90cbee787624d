#pragma once

// The PLINK job's progress on stderr, only when a person watches it there: how far the
// decoding of a VCF file or each of the two passes over the genotypes has read, in percent of
// the file's bytes, on one line rewritten in place and blanked when the job ends.

#include "common/pass_progress.h"

namespace brenn::cli {

class PlinkPassProgress {
  public:
    PlinkPassProgress();

    // For run_plink_job; empty when stderr is no terminal.
    PlinkProgressFn callback();
    // Blanks the line, once something was shown.
    void clear();

  private:
    void show(const PlinkProgress& p);

    bool shown_;
    int last_shown_ = -1;  // pass * 1000 + percent of the line shown
};

}  // namespace brenn::cli
