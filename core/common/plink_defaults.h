#pragma once

// The defaults of the PLINK job's thresholds, in one place for the job, its stages and every
// shell that starts one: the stages that apply a threshold default to the same value the job
// does.

namespace brenn {

constexpr double kDefaultMissingRate = 0.05;     // male missing-rate threshold
constexpr double kDefaultFemaleThreshold = 0.9;  // call rate above which a sample is male
constexpr double kNoFemaleCallRateLimit = 1.0;   // the female threshold when there are none
constexpr double kDefaultFemaleCallRate = 0.5;   // the window's, for data with women

}  // namespace brenn
