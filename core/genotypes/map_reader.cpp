#include "genotypes/map_reader.h"

#include "common/field_cursor.h"
#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/rdf_names.h"
#include "common/text_file.h"
#include "genotypes/ped_line.h"

namespace brenn {

JobStatus read_map_text(std::string_view text, const std::string& file, std::size_t snp_count,
                        SnpList& snps) {
    snps = {};
    ChunkLines lines(without_byte_order_mark(text));
    std::string_view line;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        FieldCursor cursor(line);
        std::string_view fields[4];
        std::size_t n = 0;
        while (n < 4 && cursor.next(fields[n]))
            ++n;
        if (n < 4)
            return JobStatus::malformed(file,
                                        "this MAP line has " + std::to_string(n) +
                                            " fields; a MAP line needs at least 4 (chromosome, "
                                            "name, distance, position)",
                                        lines.line_number());
        if (snps.names.size() == snp_count)
            return JobStatus::inconsistent(file,
                                           "one SNP line too many: the PED file holds " +
                                               allele_pairs(snp_count) + " per sample",
                                           lines.line_number());
        if (std::string fault = rdf_name_fault("SNP name", fields[1]); !fault.empty())
            return JobStatus::malformed(file, fault, lines.line_number());
        snps.names.emplace_back(fields[1]);
        snps.positions.emplace_back(fields[3]);
        snps.chromosomes.emplace_back(fields[0]);
    }
    const std::size_t n = snps.names.size();
    if (n != snp_count)
        return JobStatus::inconsistent(
            file, "holds " + std::to_string(n) + (n == 1 ? " SNP line" : " SNP lines") +
                      ", but the PED file holds " + allele_pairs(snp_count) + " per sample");
    return JobStatus::ok();
}

JobStatus read_map_file(const std::string& path, std::size_t snp_count, SnpList& snps) {
    std::string text;
    JobStatus status = read_text_file(
        path, text,
        {.cannot_open = "cannot open the MAP file", .cannot_read = "reading the MAP file failed"});
    return status.succeeded() ? read_map_text(text, path, snp_count, snps) : status;
}

}  // namespace brenn
