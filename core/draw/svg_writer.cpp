#include "draw/svg_writer.h"

#include <charconv>
#include <cmath>

#include "common/xml_text.h"

namespace brenn::draw {

void append_number(std::string& out, double value) {
    char buffer[32];
    if (std::abs(value) < 0.005)
        value = 0;
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string_view text(buffer, end - buffer);
    if (text.find('.') != std::string_view::npos) {  // 12.50 -> 12.5, 3.00 -> 3
        while (text.ends_with('0'))
            text.remove_suffix(1);
        if (text.ends_with('.'))
            text.remove_suffix(1);
    }
    out += text;
}

void attr(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_xml_escaped(out, value);
    out += '"';
}

void attr(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, value);
    out += '"';
}

void text_element(std::string& out, std::string_view cls, double x, double y, double size,
                  std::string_view anchor, std::string_view content,
                  std::optional<std::size_t> link) {
    out += "<text";
    attr(out, "class", cls);
    attr(out, "x", x);
    attr(out, "y", y);
    attr(out, "font-size", size);
    if (anchor != "start")
        attr(out, "text-anchor", anchor);
    if (link)
        attr(out, "data-link", std::to_string(*link));
    out += '>';
    append_xml_escaped(out, content);
    out += "</text>\n";
}

void open_svg(std::string& out, double width, double height, std::string_view title) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attr(out, "width", width);
    attr(out, "height", height);
    out += " viewBox=\"0 0 ";
    append_number(out, width);
    out += ' ';
    append_number(out, height);
    out += "\">\n<title>";
    append_xml_escaped(out, title);
    out += "</title>\n<rect class=\"background\" x=\"0\" y=\"0\"";
    attr(out, "width", width);
    attr(out, "height", height);
    out += " fill=\"#FFFFFF\"/>\n";
}

}  // namespace brenn::draw
