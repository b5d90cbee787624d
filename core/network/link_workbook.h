#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_writer.h"
#include "common/xml_text.h"
#include "formats/annotation_table.h"

namespace brenn {

// The link workbook: an XML Spreadsheet 2003 file with one worksheet that lists, link by link,
// the two taxa of each link and below them the SNPs whose mutations lie on it. Columns:
// Haplotype 1, Haplotype 2, Position, SNP, ISOGG_Marker, ISOGG_Haplogroup and, in the annotated
// layout, one column per annotation header name.
//
// The rows of a link are collected while its FDI line is read and written only once a
// mutation of that line gets a row. Their pieces are joined by line feeds with none after the
// last, so each taxon stands on a line of its own inside its cell and the next row starts on
// the line of the link row's end; spreadsheet programs read it all the same.
class LinkWorkbook {
  public:
    // `annotation` is null in the plain layout.
    LinkWorkbook(TextWriter& out, const AnnotationTable* annotation)
        : out_(out), annotation_(annotation) {}

    void write_head_and_header();
    void write_tail();

    // Link rows of the FDI line being read.
    void clear_pending_link_rows() { pending_.clear(), pending_count_ = 0; }
    void add_link_row(std::string_view taxon_a, std::string_view taxon_b);
    void write_pending_link_rows();

    // A SNP on the current link; marker and haplogroup are empty for an unclassified SNP.
    void write_mutation_row(std::string_view position, std::string_view name,
                            std::string_view marker, std::string_view haplogroup);

    std::size_t link_rows_written() const { return link_rows_written_; }

  private:
    void write_cell_line(std::string_view value);
    std::size_t annotation_columns() const;

    TextWriter& out_;
    const AnnotationTable* annotation_;
    std::string pending_;
    std::size_t pending_count_ = 0;
    std::size_t link_rows_written_ = 0;
    std::string scratch_;
};

}  // namespace brenn
