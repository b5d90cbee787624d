#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "jobs/plink_params.h"
#include "support/temp_dir.h"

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
