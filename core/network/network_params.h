#pragma once

#include <string>

#include "common/methods_record.h"
#include "common/output_names.h"

namespace brenn {

// Everything one NETWORK run needs, copied into the job before it starts. The first eleven
// fields are those the window's NETWORK panel hands over, in that order.
struct NetworkParams {
    std::string FDI_file_path;
    std::string ISOGG_file_path;
    std::string Report_file_path;
    std::string Link_file_path;
    std::string Annotation_file_path;  // never written; the window only removes an old one
    bool FilterRecurrentMutation = false;
    bool GenerateNewRDF = false;
    std::string STA_file_path;
    std::string RDF_file_path;
    bool SNPAnnotation_enabled = false;
    std::string SNPAnnotation_file_path;

    // The run log the PLINK job wrote: "Brenn.log" in the current directory unless a caller
    // says otherwise (the command line's --run-log).
    std::string run_log_path = kDefaultRunLogName;

    // How the run was asked for, for the methods record.
    RunOrigin origin;
};

}  // namespace brenn
