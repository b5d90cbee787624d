#pragma once

#include <string>

namespace brenn {

// Everything one PLINK run needs, copied into the job before it starts. The first twelve
// fields are those the window's PLINK panel hands over, in that order.
struct PlinkParams {
    std::string ISOGG_file_path;
    std::string PED_file_path;
    std::string MAP_file_path;
    std::string RDF_output_path;
    std::string output_base;        // RDF_output_path without ".rdf": prefix of the reports
    std::string FASTA_output_path;  // output_base + ".fasta"
    double MissingRateThresholdInMaleSample = 0.05;
    bool AnalyzeSamplesWithoutGenderAnnotation = false;
    double FemaleThreshold = 0.9;
    double CallingRateThresholdInFemaleSample = 1.0;
    bool SNPAnnotation_enabled = false;
    std::string SNPAnnotation_file_path;

    // Where the run log goes: "Brenn.log" in the current directory unless a caller says
    // otherwise (the command line's --run-log).
    std::string run_log_path = "Brenn.log";

    // When set, every man's haplogroup is called against this table (the curated layout) and
    // written to output_base + "_haplogroups.txt".
    std::string haplogroup_table_path;
};

}  // namespace brenn
