#pragma once

// The options the network build and `brenn date` share for clades and their ages: --clade,
// --per-clade, --root CLADE=TAXON[,CLADE=TAXON...], --mutation-rate and --callable-bp (both
// or neither), read into the engine's CladeOptions, and their lines of the help.

#include <optional>
#include <string>

#include "dating/clade_age.h"
#include "jobs/clade_options.h"
#include "option_reader.h"

namespace brenn::cli {

// --clade, --per-clade and --root.
extern const OptionSet kCladeOptionSet;
// --mutation-rate and --callable-bp.
extern const OptionSet kClockOptionSet;

bool read_clade_options(OptionReader& options, mjn::CladeOptions& out);
bool read_clock(OptionReader& options, std::optional<dating::MolecularClock>& out);

// A positive decimal number ("0.82e-9", "10300000"); nothing else.
bool parse_positive_number(const std::string& text, double& value);

std::string clade_options_help();
std::string clock_options_help();

}  // namespace brenn::cli
