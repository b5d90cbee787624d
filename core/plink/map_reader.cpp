/*
 * Turns the lines of a MAP file into two parallel vectors, copying only the two fields it keeps
 * out of the line views. The pair count of the PED file is an input, so that file has to be
 * counted first. Reading stops at the first bad line, and the entries taken before it stay in the
 * vectors.
 */
#include "plink/map_reader.h"

#include "common/line_reader.h"
#include "plink/ped_fields.h"
#include "plink/ped_line.h"

namespace brenn {

JobStatus read_map_file(const std::string& path, std::size_t snp_count,
                        std::vector<std::string>& names, std::vector<std::string>& positions) {
    names.clear();
    positions.clear();
    LineReader reader;
    if (!reader.open(path))
        return JobStatus::failure(path, "cannot open the MAP file");
    std::string_view line;
    while (reader.next(line)) {
        if (is_blank(line))
            continue;
        FieldCursor cursor(line);
        std::string_view fields[4];
        std::size_t n = 0;
        while (n < 4 && cursor.next(fields[n]))
            ++n;
        if (n < 4)
            return JobStatus::failure(path,
                                      "this MAP line has " + std::to_string(n) +
                                          " fields; a MAP line needs at least 4 (chromosome, "
                                          "name, distance, position)",
                                      reader.line_number());
        // Tested before the append, so a surplus line is reported under its own number: with
        // snp_count 2, the third non-blank line fails here.
        if (names.size() == snp_count)
            return JobStatus::failure(path,
                                      "one SNP line too many: the PED file holds " +
                                          allele_pairs(snp_count) + " per sample",
                                      reader.line_number());
        names.emplace_back(fields[1]);
        positions.emplace_back(fields[3]);
    }
    // Comes before the count check, or a read error would be reported as a MAP file with too few
    // lines.
    if (reader.failed())
        return JobStatus::failure(path, "reading the MAP file failed");
    // Surplus lines have already returned above, so a mismatch here means too few.
    if (names.size() != snp_count)
        return JobStatus::failure(path, "holds " + std::to_string(names.size()) +
                                            (names.size() == 1 ? " SNP line" : " SNP lines") +
                                            ", but the PED file holds " + allele_pairs(snp_count) +
                                            " per sample");
    return JobStatus::ok();
}

}  // namespace brenn
