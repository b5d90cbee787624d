#pragma once

#include <string>
#include <string_view>

namespace brenn {

// Escapes the characters XML reserves (& < > ") so that any name keeps an XML file (the link
// workbook, GraphML, SVG) well-formed.
void append_xml_escaped(std::string& out, std::string_view value);

}  // namespace brenn
