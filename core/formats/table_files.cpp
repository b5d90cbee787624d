#include "formats/table_files.h"

#include <charconv>
#include <string_view>

#include "common/xml_text.h"

namespace brenn {

namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\"?>\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n";

// A decimal number as the tables write them: an optional minus, digits, an optional
// fraction and exponent. "NA", "-" and names stay strings.
bool is_number(std::string_view text) {
    if (text.empty() || text == "-")
        return false;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Worksheet names: at most 31 characters, none of : \ / ? * [ ].
std::string sheet_name(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, 31))
        out += std::string_view(":\\/?*[]").find(c) == std::string_view::npos ? c : '_';
    return out;
}

}  // namespace

std::string tsv_text(const TextTable& table) {
    std::string out;
    for (const std::vector<std::string>& row : table.rows) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0)
                out += '\t';
            out += row[k];
        }
        out += '\n';
    }
    return out;
}

std::string workbook_text(const std::vector<const TextTable*>& tables) {
    std::string out(kHead);
    for (const TextTable* table : tables) {
        out += " <Worksheet ss:Name=\"";
        append_xml_escaped(out, sheet_name(table->name));
        out += "\">\n   <Table>\n";
        for (const std::vector<std::string>& row : table->rows) {
            out += "    <Row>\n";
            for (const std::string& cell : row) {
                const bool number = is_number(cell);
                out += number ? "     <Cell><Data ss:Type=\"Number\">"
                              : "     <Cell><Data ss:Type=\"String\">";
                append_xml_escaped(out, cell);
                out += "</Data></Cell>\n";
            }
            out += "    </Row>\n";
        }
        out += "   </Table>\n   <WorksheetOptions />\n </Worksheet>\n";
    }
    out += "</Workbook>\n";
    return out;
}

}  // namespace brenn
