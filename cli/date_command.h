#pragma once

// `brenn date`: the age (rho and sigma) of the men below a node of a diagram file, Brenn's
// or the external network program's, printed as the clade table on stdout.

#include <optional>
#include <string>

#include "command.h"
#include "dating/clade_age.h"

namespace brenn::cli {

struct DateRequest {
    std::string fdi_path;
    std::string root;
    std::optional<dating::MolecularClock> clock;
};

Parsed<DateRequest> parse_date(const Arguments& args);
int run_date(const DateRequest& request, const Arguments& args);
std::string date_help();

}  // namespace brenn::cli
