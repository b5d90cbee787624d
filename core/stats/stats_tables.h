#pragma once

// The results of a statistics run as text tables (formats/table_files.h), each written as a
// TSV file and as a worksheet of the workbook. Numbers are written in the shortest form that
// reads back as the same double, so that a check against another program sees every digit
// computed; percentages of the frequency table with two decimals; an undefined value (the
// diversity of a single man, a Phi of men who all carry one haplotype) as "NA".
//   frequencies.tsv          level group n, then one count column per haplogroup
//   frequencies_percent.tsv  the same with the shares of n in percent
//   diversity.tsv            level group n haplotypes segregating h h_sd pi pi_sd
//   amova.tsv                design source df sum_of_squares variance_component percent
//   phi.tsv                  design statistic value p_value permutations
//   pairwise_phi_st.tsv      populations as first row and column; Phi_ST below the
//                            diagonal, its p-value above, "-" on it
//   mds.tsv                  population supergroup axis1 axis2
//   haplotypes.tsv           haplotype sequence, then the men of each population

#include <optional>
#include <string>
#include <vector>

#include "formats/table_files.h"
#include "stats/amova.h"
#include "stats/diversity.h"
#include "stats/haplogroup_frequencies.h"
#include "stats/pairwise_phi.h"
#include "stats/population_sample.h"
#include "stats/scaling.h"

namespace brenn::stats {

// A number as the tables write it; NaN as "NA".
std::string number_cell(double value);

struct DiversityRow {
    std::string level;  // "population", "supergroup" or "all"
    std::string group;
    Diversity diversity;
};

TextTable frequency_counts_table(const FrequencyTable& table);
TextTable frequency_percent_table(const FrequencyTable& table);
TextTable diversity_table(const std::vector<DiversityRow>& rows);
TextTable amova_table(const std::vector<AmovaResult>& results);
TextTable phi_table(const std::vector<AmovaResult>& results);
TextTable pairwise_table(const PopulationSample& sample, const PairwisePhi& pairs);
TextTable scaling_table(const PopulationSample& sample, const std::vector<std::size_t>& populations,
                        const Scaling& scaling);
TextTable haplotype_table(const PopulationSample& sample);

// "populations" or "groups", as amova.tsv and phi.tsv name the designs.
std::string design_name(AmovaDesign design);

}  // namespace brenn::stats
