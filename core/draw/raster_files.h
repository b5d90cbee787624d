#pragma once

// PNG and PDF copies of a picture, drawn from its SVG text by librsvg into cairo surfaces.
// librsvg is a library: the command line draws on a server with no display and no Qt, and
// the window's "Save as" PNG/PDF calls the same functions, so a file saved from either is the
// same file. (The window shows the picture through Qt SVG, which draws the same shapes.)
// Cost: a PNG is rendered whole in memory, 4 bytes per pixel; kMaxPngSide bounds it at 64 MB.

#include <string>
#include <string_view>

#include "common/job_status.h"

namespace brenn::draw {

// PNG at twice the picture's size (crisp in print and on high-density screens), scaled down
// where the longer side would exceed kMaxPngSide pixels.
inline constexpr double kPngScale = 2;
inline constexpr double kMaxPngSide = 4096;

JobStatus write_png(std::string_view svg, double width, double height, const std::string& path);
// The same at `pixels_per_point` (a contact sheet of many panels is drawn at one).
JobStatus write_png_at(std::string_view svg, double width, double height, const std::string& path,
                       double pixels_per_point);
JobStatus write_pdf(std::string_view svg, double width, double height, const std::string& path);

}  // namespace brenn::draw
