#include "network/link_workbook.h"

namespace brenn {

namespace {

constexpr std::string_view kRowStart = "    <Row>";
constexpr std::string_view kRowEnd = "    </Row>";
constexpr std::string_view kCellStart = "     <Cell><Data ss:Type=\"String\">";
constexpr std::string_view kCellEnd = "</Data></Cell>";

constexpr std::string_view kHead =
    "<?xml version=\"1.0\"?>\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
    " <Worksheet ss:Name=\"Brenn_Report\">\n"
    "   <Table>\n";

constexpr std::string_view kTail =
    "   </Table>\n"
    "   <WorksheetOptions />\n"
    " </Worksheet>\n"
    "</Workbook>\n";

constexpr std::string_view kFixedColumns[] = {"Haplotype 1", "Haplotype 2",  "Position",
                                              "SNP",         "ISOGG_Marker", "ISOGG_Haplogroup"};

}  // namespace

std::size_t LinkWorkbook::annotation_columns() const {
    return annotation_ == nullptr ? 0 : annotation_->header().size();
}

void LinkWorkbook::write_cell_line(std::string_view value) {
    scratch_.assign(kCellStart);
    append_xml_escaped(scratch_, value);
    scratch_ += kCellEnd;
    out_.write_line(scratch_);
}

void LinkWorkbook::write_head_and_header() {
    out_.write(kHead);
    out_.write_line(kRowStart);
    for (std::string_view name : kFixedColumns)
        write_cell_line(name);
    if (annotation_ != nullptr)
        for (const std::string& name : annotation_->header())
            write_cell_line(name);
    out_.write_line(kRowEnd);
}

void LinkWorkbook::write_tail() {
    out_.write(kTail);
}

void LinkWorkbook::add_link_row(std::string_view taxon_a, std::string_view taxon_b) {
    auto add_cell = [this](std::string_view value) {
        pending_ += '\n';
        pending_ += kCellStart;
        pending_ += '\n';
        append_xml_escaped(pending_, value);
        pending_ += '\n';
        pending_ += kCellEnd;
    };
    if (!pending_.empty())
        pending_ += '\n';
    pending_ += kRowStart;
    add_cell(taxon_a);
    add_cell(taxon_b);
    for (std::size_t k = 0; k < 4 + annotation_columns(); ++k)
        add_cell({});
    pending_ += '\n';
    pending_ += kRowEnd;
    ++pending_count_;
}

void LinkWorkbook::write_pending_link_rows() {
    out_.write(pending_);
    link_rows_written_ += pending_count_;
}

void LinkWorkbook::write_mutation_row(std::string_view position, std::string_view name,
                                      std::string_view marker, std::string_view haplogroup) {
    out_.write_line(kRowStart);
    write_cell_line({});
    write_cell_line({});
    write_cell_line(position);
    write_cell_line(name);
    write_cell_line(marker);
    write_cell_line(haplogroup);
    if (const std::size_t columns = annotation_columns(); columns > 0) {
        const auto values = annotation_->values_at(position);
        for (std::size_t k = 0; k < columns; ++k)
            write_cell_line(values && k < values->size() ? std::string_view((*values)[k])
                                                         : std::string_view());
    }
    out_.write_line(kRowEnd);
}

}  // namespace brenn
