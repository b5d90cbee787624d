#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "jobs/plink_params.h"
#include "support/temp_dir.h"

// A PLINK run whose outputs all go into the folder `out` (made here): o.rdf, o.fasta, the
// reports from the base o, and its own run log, so that runs in folders of their own never
// meet.
inline void write_outputs_into(brenn::PlinkParams& p, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    p.rdf_output_path = (out / "o.rdf").string();
    p.output_base = (out / "o").string();
    p.fasta_output_path = (out / "o.fasta").string();
    p.run_log_path = (out / "Brenn.log").string();
}

// Every file a PLINK run wrote beside its RDF file, by name, but the methods record (it holds
// the times): what two runs that should agree are compared by.
inline std::map<std::string, std::string> plink_outputs(const brenn::PlinkParams& p) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(p.rdf_output_path).parent_path()))
        if (!e.path().filename().string().ends_with("_methods.txt"))
            files[e.path().filename().string()] = read_file(e.path().string());
    return files;
}
