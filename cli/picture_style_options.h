#pragma once

// The options that set how a network picture looks, read alike by build-network and draw:
// --colours FILE, --width-mm N, --title TEXT, --break-links N and --scale-men-per-mm2 X.

#include <string>

#include "draw/network_picture.h"
#include "option_reader.h"

namespace brenn::cli {

OptionSet picture_style_option_set();

// False with the reader's error set on a value out of form.
bool read_picture_style(OptionReader& options, draw::PictureOptions& picture);

// The help lines of these options.
std::string picture_style_help();

}  // namespace brenn::cli
