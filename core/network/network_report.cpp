#include "network/network_report.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace brenn {

namespace {

void write_header_tail(TextWriter& out, const AnnotationTable* annotation) {
    if (annotation == nullptr)
        return;
    for (const std::string& name : annotation->header()) {
        out.write('\t');
        out.write(name);
    }
}

// Every value the table holds for the position, even when their number differs from the
// number of header names.
void write_row_tail(TextWriter& out, const AnnotationTable* annotation, std::string_view position) {
    if (annotation == nullptr)
        return;
    if (const auto values = annotation->values_at(position)) {
        for (const std::string& v : *values) {
            out.write('\t');
            out.write(v);
        }
        return;
    }
    for (std::size_t k = 0; k < annotation->header().size(); ++k)
        out.write('\t');
}

void write_fields(TextWriter& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first)
            out.write('\t');
        out.write(f);
        first = false;
    }
}

void write_title_and_count(TextWriter& out, std::string_view title, std::size_t count) {
    out.write_line(title);
    out.write("Number: ");
    out.write_line(std::to_string(count));
}

}  // namespace

std::size_t count_recurrent(const SnpTables& tables) {
    std::size_t n = 0;
    for (const auto& r : tables.recurrent)
        n += r ? 1 : 0;
    return n;
}

std::size_t count_unclassified(const SnpTables& tables) {
    std::size_t n = 0;
    for (char u : tables.unclassified)
        n += u != 0 ? 1 : 0;
    return n;
}

std::size_t count_classified(const SnpTables& tables) {
    std::size_t n = 0;
    for (char c : tables.classified)
        n += c != 0 ? 1 : 0;
    return n;
}

void write_recurrent_section(TextWriter& out, const SnpTables& tables,
                             const AnnotationTable* annotation) {
    write_title_and_count(out, "##### Filtered Recurrent Mutations (Y-SNPs) #####",
                          count_recurrent(tables));
    out.write("RecurrMut\tSymbal\tPosition\tOccurence\tISOGG_Marker\tISOGG_Haplogroup");
    write_header_tail(out, annotation);
    out.end_line();
    for (const auto& r : tables.recurrent) {
        if (!r)
            continue;
        write_fields(out,
                     {r->name, r->short_name, r->position, r->count, r->markers, r->haplogroups});
        write_row_tail(out, annotation, r->position);
        out.end_line();
    }
    out.end_line();
    out.end_line();
}

void write_unclassified_section(TextWriter& out, const SnpTables& tables,
                                const AnnotationTable* annotation) {
    write_title_and_count(out, "##### Unclassified Y-SNPs #####", count_unclassified(tables));
    out.write("SNP\tPosition");
    write_header_tail(out, annotation);
    out.end_line();
    for (std::size_t slot = 0; slot < tables.slot_count(); ++slot) {
        if (tables.unclassified[slot] == 0)
            continue;
        write_fields(out, {tables.unclassified_name[slot], tables.positions[slot]});
        write_row_tail(out, annotation, tables.positions[slot]);
        out.end_line();
    }
    out.end_line();
    out.end_line();
}

void write_classified_section(TextWriter& out, const SnpTables& tables,
                              const AnnotationTable* annotation) {
    write_title_and_count(out, "##### Classified Y-SNPs #####", count_classified(tables));
    out.write("SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup");
    write_header_tail(out, annotation);
    out.end_line();
    for (std::size_t slot = 0; slot < tables.slot_count(); ++slot) {
        if (tables.classified[slot] == 0)
            continue;
        write_fields(out, {tables.classified_name[slot], tables.positions[slot],
                           tables.classified_marker[slot], tables.classified_haplogroup[slot]});
        write_row_tail(out, annotation, tables.positions[slot]);
        out.end_line();
    }
}

}  // namespace brenn
