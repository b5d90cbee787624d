#pragma once

#include <string>

namespace brenn {

// The run log both jobs share, in the current directory unless a caller names another.
constexpr const char* kDefaultRunLogName = "Brenn.log";

// The RDF output path without its ".rdf" ending: the match of the pattern ".rdf$" is removed
// (case-sensitive, the dot stands for any character), so "out.RDF" stays whole and "myrdf"
// becomes "m". Reports are named after this base.
std::string output_base_of(const std::string& rdf_output_path);

// output_base_of(path) + ".fasta".
std::string fasta_path_of(const std::string& rdf_output_path);

// The MAP file beside a PED file: the match of ".ped$" removed, then ".map" appended.
std::string map_path_of(const std::string& ped_path);

// The PED file beside a MAP file: the match of ".map$" removed, then ".ped" appended.
std::string ped_path_of(const std::string& map_path);

// The .bim and .fam files beside a .bed file: the match of ".bed$" removed, then their ending
// appended.
std::string bim_path_of(const std::string& bed_path);
std::string fam_path_of(const std::string& bed_path);

// Output names of the NETWORK job inside its output folder.
struct NetworkOutputNames {
    std::string report;      // brenn_Filter_Report.txt / brenn_No_Filter_Report.txt
    std::string link;        // brenn_Filter_Link.xml / brenn_No_Filter_Link.xml
    std::string annotation;  // brenn_Filter_Annotation.txt / brenn_No_Filter_Annotation.txt
    std::string methods;     // brenn_network_methods.txt, in both modes
};
NetworkOutputNames network_output_names(const std::string& folder, bool filter_mode);

// The new RDF and FASTA files of filter mode: the report path with the match of
// "brenn_Filter_Report.txt$" removed, then their fixed names.
std::string new_rdf_path_of(const std::string& report_path);
std::string new_fasta_path_of(const std::string& report_path);

// The methods record of a run: "<base>_methods.txt" beside the PLINK outputs,
// "brenn_network_methods.txt" in the folder of the NETWORK report.
std::string plink_methods_path_of(const std::string& output_base);
std::string network_methods_path_of(const std::string& report_path);

// The path as the user should see it in a summary: absolute, without "." and ".." steps.
std::string full_path_of(const std::string& path);

}  // namespace brenn
