#include "genotypes/ped_line.h"

#include "common/vector_clones.h"

namespace brenn {

std::string allele_pairs(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " allele pair" : " allele pairs");
}

// Even bytes must be separators, odd bytes alleles. The loop has no early exit so that it
// runs on whole vectors of bytes.
BRENN_VECTOR_CLONES bool all_short_pairs(const unsigned char* u, std::size_t pairs) {
    unsigned char bad = 0;
    const std::size_t n = 4 * pairs;
    for (std::size_t i = 0; i < n; i += 2) {
        const unsigned char separator = u[i];
        const unsigned char allele = u[i + 1];
        bad |= ((separator != ' ') & (separator != '\t')) | (allele <= 0x20);
    }
    return bad == 0;
}

PedLineFault ped_shape_fault(std::size_t fields, std::size_t expected_pairs) {
    PedLineFault f;
    f.fields = fields;
    f.expected_pairs = expected_pairs;
    if (fields < kPedLeadingFields)
        f.kind = PedLineFault::Kind::TooFewFields;
    else if ((fields - kPedLeadingFields) % 2 != 0)
        f.kind = PedLineFault::Kind::OddAlleleFields;
    else if ((fields - kPedLeadingFields) / 2 != expected_pairs)
        f.kind = PedLineFault::Kind::PairCountDiffers;
    return f;
}

namespace {

// What a message calls the unit of a file that holds one sample's pairs, and the unit whose
// pair count every other one must have.
struct FaultSubject {
    std::string subject;
    const char* unit;
};

FaultSubject subject_in(std::string_view file_kind) {
    if (file_kind == "PED file")
        return {"this PED line", "line"};
    if (file_kind == "VCF file")
        return {"this VCF record", "record"};
    return {"this record of the " + std::string(file_kind), "record"};
}

}  // namespace

std::string PedLineFault::describe_in(std::string_view file_kind) const {
    const FaultSubject s = subject_in(file_kind);
    const std::string subject = s.subject + " ";
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::TooFewFields:
            return subject + "has " + std::to_string(fields) +
                   " fields; a PED line needs at least 6 (family, sample, father, mother, sex, "
                   "phenotype)";
        case Kind::OddAlleleFields:
            return subject + "has an odd number of allele fields (" +
                   std::to_string(fields - kPedLeadingFields) + "); alleles come in pairs";
        case Kind::PairCountDiffers:
            return subject + "has " + allele_pairs((fields - kPedLeadingFields) / 2) +
                   "; the first " + s.unit + " has " + std::to_string(expected_pairs);
    }
    return {};
}

}  // namespace brenn
