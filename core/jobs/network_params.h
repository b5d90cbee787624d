#pragma once

#include <string>
#include <vector>

#include "common/methods_record.h"
#include "common/output_names.h"

namespace brenn {

// Everything one NETWORK run needs, copied into the job before it starts. The first eleven
// fields are those the window's NETWORK panel hands over, in that order.
struct NetworkParams {
    std::string fdi_file_path;
    std::string isogg_file_path;
    std::string report_file_path;
    std::string link_file_path;
    std::string annotation_file_path;  // never written; the window only removes an old one
    bool filter_recurrent_mutation = false;
    bool generate_new_rdf = false;
    std::string sta_file_path;
    std::string rdf_file_path;
    bool snp_annotation_enabled = false;
    std::string snp_annotation_file_path;

    // The run log the PLINK job wrote: "Brenn.log" in the current directory unless a caller
    // says otherwise (the command line's --run-log).
    std::string run_log_path = kDefaultRunLogName;
    // Run logs of other PLINK runs the shell knows of (the window remembers them). They are
    // read only when the STA or FDI file does not fit the run log above: the warning then
    // names the first of them that the file fits.
    std::vector<std::string> known_run_logs;

    // How the run was asked for, for the methods record.
    RunOrigin origin;
};

}  // namespace brenn
