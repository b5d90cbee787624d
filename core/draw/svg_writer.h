#pragma once

// The pieces every SVG picture of the program is written with: numbers with two decimals (the
// same bytes on every machine and locale), escaped attributes, text elements, and the opening
// of a picture (canvas, title, white ground). The network picture and the statistics figures
// share them, so that each is drawn alike by Qt SVG and librsvg.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brenn::draw {

void append_number(std::string& out, double value);
// Appends ` name="value"` with the value escaped, or the number written as append_number.
void attr(std::string& out, std::string_view name, std::string_view value);
void attr(std::string& out, std::string_view name, double value);
// `link`: the link a text beside a link belongs to (data-link), so that the window can move it.
void text_element(std::string& out, std::string_view cls, double x, double y, double size,
                  std::string_view anchor, std::string_view content,
                  std::optional<std::size_t> link = std::nullopt);
// The XML declaration, the <svg> element of the canvas, its <title> and a white background.
void open_svg(std::string& out, double width, double height, std::string_view title);

}  // namespace brenn::draw
