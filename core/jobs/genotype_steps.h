#pragma once

// The names of the steps of the jobs that read genotypes (`brenn plink`, `brenn
// haplogroups`), as the shells show them beside "step 2 of 3". Each is a pass over the
// genotypes or a VCF's decoding, the work whose length grows with the data; the rest of a job
// (reading the tables, writing the reports) is short beside them and counts with the step
// before it.

namespace brenn {

inline constexpr const char* kDecodingStep = "Decoding the VCF file";
inline constexpr const char* kTallyStep = "Tallying the genotypes";
inline constexpr const char* kHaplotypeStep = "Writing the haplotypes";
inline constexpr const char* kHaplogroupStep = "Calling the haplogroups";

}  // namespace brenn
