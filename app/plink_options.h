#pragma once

#include <QString>

namespace brenn {

// The PLINK options that have no place on the fixed form; the "More options…" dialog edits
// them and every later PLINK run takes them. Nothing is stored between sessions.
struct PlinkOptions {
    bool y_only = false;              // keep only the SNPs the MAP file puts on chromosome Y
    bool unique_short_names = false;  // give clashing short names a unique one each
    QString sex_file;                 // sex of each sample, for VCF input (may be empty)
    QString haplogroup_table;         // writes each man's haplogroup call (may be empty)

    bool operator==(const PlinkOptions&) const = default;
};

}  // namespace brenn
