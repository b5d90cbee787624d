#pragma once

#include <cstddef>

#include "common/text_writer.h"
#include "formats/annotation_table.h"
#include "network/snp_tables.h"

namespace brenn {

// The NETWORK job's tab-separated report. Each section is a title line, a "Number: " line, a
// header line and one row per SNP, in the order of the SNPs' first run index. In the annotated
// layout (`annotation` not null) every header and row ends with the annotation columns: the
// position's values, or one empty field per header name when the table holds none.

// Filter mode: the recurrent mutations, followed by two empty lines.
void write_recurrent_section(TextWriter& out, const SnpTables& tables,
                             const AnnotationTable* annotation);

// Annotation mode: the unclassified SNPs, two empty lines, then the classified SNPs.
void write_unclassified_section(TextWriter& out, const SnpTables& tables,
                                const AnnotationTable* annotation);
void write_classified_section(TextWriter& out, const SnpTables& tables,
                              const AnnotationTable* annotation);

std::size_t count_recurrent(const SnpTables& tables);
std::size_t count_unclassified(const SnpTables& tables);
std::size_t count_classified(const SnpTables& tables);

}  // namespace brenn
