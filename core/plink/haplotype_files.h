#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"
#include "common/text_writer.h"

namespace brenn {

// The symbol that stands for a sample's first allele in a haplotype sequence: I, D, 0, 1 and
// 2 are recoded for the network program, any other allele is written as it is.
inline std::string_view haplotype_symbol(std::string_view first_allele) {
    if (first_allele.size() == 1) {
        switch (first_allele[0]) {
            case 'I':
                return "B";
            case 'D':
                return "-";
            case '0':
                return "N";
            case '1':
                return "0";
            case '2':
                return "1";
            default:
                break;
        }
    }
    return first_allele;
}

// haplotype_symbol for a one-byte allele, by table: the alleles of a line vary at random, and
// a switch would cost a mispredicted branch every few pairs.
inline char haplotype_symbol_char(char first_allele) {
    static constexpr std::array<char, 256> kSymbol = [] {
        std::array<char, 256> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = static_cast<char>(c);
        t['I'] = 'B';
        t['D'] = '-';
        t['0'] = 'N';
        t['1'] = '0';
        t['2'] = '1';
        return t;
    }();
    return kSymbol[static_cast<unsigned char>(first_allele)];
}

// The RDF file (the network program's input) and the FASTA file with the same sequences:
// one record per male sample, one symbol per haplotype SNP.
class HaplotypeFiles {
  public:
    // Creates or truncates the RDF file, then the FASTA file. When the FASTA file cannot be
    // opened the RDF file has already been created, empty.
    JobStatus open(const std::string& rdf_path, const std::string& fasta_path);

    // RDF line 1: "  ;1.0".
    void write_rdf_title();
    // RDF lines 2 and 3: the short column names, each followed by ";", then "10;" per column.
    void write_rdf_columns(const std::vector<std::string>& names);
    // One sample: ">" ID ";1;;;;;;;" and its sequence in the RDF file, ">" ID and the same
    // sequence in the FASTA file.
    void write_record(std::string_view sample_id, std::string_view sequence);

    // Closes both files; a write that failed names its file.
    JobStatus close();

  private:
    std::string rdf_path_;
    std::string fasta_path_;
    TextWriter rdf_;
    TextWriter fasta_;
};

}  // namespace brenn
