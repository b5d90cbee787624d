#pragma once

// `brenn draw`: redraws a diagram file (Brenn's or the network program's FDI) at its own
// coordinates with the picture options of build-network, into DIR/STEM.svg and .png.

#include <string>

#include "command.h"
#include "jobs/draw_job.h"

namespace brenn::cli {

Parsed<DrawParams> parse_draw(const Arguments& args);
int run_draw(const DrawParams& params, const Arguments& args);
std::string draw_help();

}  // namespace brenn::cli
