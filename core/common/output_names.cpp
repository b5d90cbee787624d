#include "common/output_names.h"

#include <filesystem>
#include <system_error>

namespace brenn {

namespace {

// Removes the match of "." + tail + "$": any one character followed by `tail` at the end.
std::string strip_any_char_then(const std::string& path, const std::string& tail) {
    if (path.size() >= tail.size() + 1 &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
        return path.substr(0, path.size() - tail.size() - 1);
    return path;
}

// The report path with the match of "brenn_Filter_Report.txt$" removed (the dot of ".txt"
// stands for any character), as the new RDF and FASTA names are formed beside the report.
std::string report_stem_of(const std::string& report_path) {
    static const std::string head = "brenn_Filter_Report";
    const std::size_t n = head.size() + 4;
    if (report_path.size() >= n &&
        report_path.compare(report_path.size() - n, head.size(), head) == 0 &&
        report_path.compare(report_path.size() - 3, 3, "txt") == 0)
        return report_path.substr(0, report_path.size() - n);
    return report_path;
}

}  // namespace

std::string output_base_of(const std::string& rdf_output_path) {
    return strip_any_char_then(rdf_output_path, "rdf");
}

std::string fasta_path_of(const std::string& rdf_output_path) {
    return output_base_of(rdf_output_path) + ".fasta";
}

std::string map_path_of(const std::string& ped_path) {
    return strip_any_char_then(ped_path, "ped") + ".map";
}

std::string ped_path_of(const std::string& map_path) {
    return strip_any_char_then(map_path, "map") + ".ped";
}

std::string bim_path_of(const std::string& bed_path) {
    return strip_any_char_then(bed_path, "bed") + ".bim";
}

std::string fam_path_of(const std::string& bed_path) {
    return strip_any_char_then(bed_path, "bed") + ".fam";
}

NetworkOutputNames network_output_names(const std::string& folder, bool filter_mode) {
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const std::string prefix = filter_mode ? "brenn_Filter_" : "brenn_No_Filter_";
    return {dir + prefix + "Report.txt", dir + prefix + "Link.xml", dir + prefix + "Annotation.txt",
            dir + "brenn_network_methods.txt"};
}

std::string new_rdf_path_of(const std::string& report_path) {
    return report_stem_of(report_path) + "brenn_Filter_New_RDF.rdf";
}

std::string new_fasta_path_of(const std::string& report_path) {
    return report_stem_of(report_path) + "brenn_Filter_New_RDF.fasta";
}

std::string plink_methods_path_of(const std::string& output_base) {
    return output_base + "_methods.txt";
}

std::string network_methods_path_of(const std::string& report_path) {
    const std::size_t slash = report_path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : report_path.substr(0, slash + 1);
    return dir + "brenn_network_methods.txt";
}

std::string full_path_of(const std::string& path) {
    if (path.empty())
        return path;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        return path;
    return full.lexically_normal().string();
}

}  // namespace brenn
