#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

#include "common/huge_pages.h"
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

// haplotype_symbol for a one-byte allele, in arithmetic rather than branches: the alleles of a
// line vary at random, and the loop over a line's alleles runs on vectors of them. At most
// one of the recoded alleles matches, and XOR with (allele ^ symbol) turns it into its symbol.
inline unsigned char haplotype_symbol_byte(unsigned char a) {
    const auto recode = [a](unsigned char from, unsigned char to) {
        return static_cast<unsigned char>((a == from) * (from ^ to));
    };
    return a ^ recode('I', 'B') ^ recode('D', '-') ^ recode('0', 'N') ^ recode('1', '0') ^
           recode('2', '1');
}

// The symbol of `allele` in a column whose two alleles (in first-seen order) are `first` and
// `second`, at least one of them longer than one character, so that every column still
// holds one symbol: of two alleles of different lengths the longer is "B" (an insertion) and
// the shorter "-"; of two of equal length each is its character where the two first differ
// (TTC/ATA: T and A). "0" and any text that is neither allele give "N".
char long_allele_column_symbol(std::string_view first, std::string_view second,
                               std::string_view allele);

// The symbol of `allele` in a column whose two alleles are both one character: the table of
// haplotype_symbol, and "N" for an allele of several characters (a third allele, seen only
// in a half-missing call).
inline char short_allele_column_symbol(std::string_view allele) {
    return allele.size() == 1
               ? static_cast<char>(haplotype_symbol_byte(static_cast<unsigned char>(allele[0])))
               : 'N';
}

// Bytes in the RDF and in the FASTA file: of some records, or where they start.
struct RecordBytes {
    std::uint64_t rdf = 0;
    std::uint64_t fasta = 0;
};

// Records of consecutive male samples, formatted for both files and written in one go: the
// second pass fills one per chunk of the PED file on its worker threads. The text is the RDF
// file's; the FASTA file's records are pieces of it (its ">" ID, its sequence line) with a line
// end between, so each sequence is stored once.
class HaplotypeRecords {
  public:
    void clear() {
        rdf_.clear();
        records_.clear();
        committed_ = 0;
    }
    bool empty() const { return records_.empty(); }
    // Room for `samples` records of IDs up to `id_bytes` and sequences of `sequence_bytes`.
    void reserve(std::size_t samples, std::size_t id_bytes, std::size_t sequence_bytes);
    // Starts the record of one sample, ">" ID ";1;;;;;;;" and its sequence for the RDF file,
    // ">" ID and the same sequence for the FASTA file, and returns where its sequence goes, with
    // room for `room` bytes: the sequence is written in its place, not copied there. The record
    // counts once end_record gives the sequence's length; one never ended is left out.
    char* start_record(std::string_view sample_id, std::size_t room);
    void end_record(std::size_t sequence_size);

    std::string_view rdf_text() const { return {rdf_.data(), committed_}; }
    // The FASTA text of the records, as pieces to be written one after the other, in `to`.
    void fasta_pieces(std::vector<std::string_view>& to) const;
    // The bytes of the records in the RDF and in the FASTA file.
    RecordBytes bytes() const;

  private:
    struct Record {
        std::size_t begin;     // of ">" ID in the RDF text
        std::size_t id_size;   // with its ">"
        std::size_t sequence;  // of the sequence line, its line end included
        std::size_t sequence_size;
    };
    // In huge pages: a chunk's records take about a megabyte, filled once per chunk.
    std::vector<char, HugePageAllocator<char>> rdf_;
    std::size_t committed_ = 0;  // bytes of ended records
    Record pending_{};           // the record started last
    std::vector<Record> records_;
};

// The RDF file (the network program's input) and the FASTA file with the same sequences:
// one record per male sample, one symbol per haplotype SNP.
class HaplotypeFiles {
  public:
    // Creates or truncates the RDF file, then the FASTA file. When the FASTA file cannot be
    // opened the RDF file has already been created, empty.
    JobStatus open(const std::string& rdf_path, const std::string& fasta_path);

    // RDF line 1: "  ;1.0".
    void write_rdf_title();
    // RDF lines 2 and 3: the columns' short names, each followed by ";", then "10;" per column.
    void write_rdf_columns(const std::vector<std::string>& short_names);
    // Ends the RDF header: the records follow it. Where the records of a part of the samples
    // go is the sum of the bytes of the records before them (HaplotypeRecords::bytes).
    void end_header();
    // Writes `records` at `at`, counted from the start of the records; several threads may
    // write at once, each records of its own. A write that failed names its file. `pieces` is
    // the caller's buffer for the FASTA pieces. The RDF text goes first unless `fasta_first`:
    // threads that take turns at which file comes first seldom wait on each other's file.
    JobStatus write_records_at(const HaplotypeRecords& records, RecordBytes at,
                               std::vector<std::string_view>& pieces, bool fasta_first = false);

    // Closes both files; a write that failed names its file.
    JobStatus close();

  private:
    std::string rdf_path_;
    std::string fasta_path_;
    TextWriter rdf_;
    TextWriter fasta_;
    RecordBytes start_;  // where the records start in each file
};

}  // namespace brenn
