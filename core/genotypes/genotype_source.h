#pragma once

// Where the PLINK job's genotypes come from. A source hands the job its samples, each as a
// sample ID, a PLINK sex code and the sample's allele pairs, and the list of its SNPs (name and
// position); the job's two passes read every source the same way. A source is cut into chunks
// of consecutive samples that worker threads read at once, each with its own scratch space;
// the pass puts the chunks back in sample order, so a source may read in whatever order suits
// its file. Pairs are handed over as a PED line writes them after its sixth field (a
// separator before each allele): the PED file needs no copying, and the tally's fast path for
// one-byte alleles serves every source.
//
// A source whose calls are two-bit codes (a .bed file, most VCF files) and whose alleles are all
// one character hands over one code per SNP instead of text, with a table of the pair each code
// stands for at each SNP: writing and rereading a line of text per sample would cost more than
// everything else the passes do. The passes read both forms by the same rules.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"
#include "common/text_file.h"

namespace brenn {

// The allele pairs the four codes of every SNP stand for, each allele one character ('0'
// missing): code c of SNP k is the pair (first[c][k], second[c][k]). One array per code, so
// that a loop over a sample's SNPs reads each in order.
struct CodedPairs {
    std::vector<unsigned char> first[4];
    std::vector<unsigned char> second[4];

    std::size_t snp_count() const { return first[0].size(); }
    void assign(std::size_t k, unsigned code, unsigned char a, unsigned char b) {
        first[code][k] = a;
        second[code][k] = b;
    }
    void resize(std::size_t snps);
};

// v0, v1, v2 or v3 by code c (0-3), without branches, so that loops over SNPs run on vectors.
inline unsigned char pick_by_code(std::uint8_t c, unsigned char v0, unsigned char v1,
                                  unsigned char v2, unsigned char v3) {
    const auto low = static_cast<unsigned char>(-(c & 1u));
    const auto high = static_cast<unsigned char>(-((c >> 1) & 1u));
    const auto even = static_cast<unsigned char>((v0 & ~high) | (v2 & high));
    const auto odd = static_cast<unsigned char>((v1 & ~high) | (v3 & high));
    return static_cast<unsigned char>((even & ~low) | (odd & low));
}

// One sample as a source hands it over; the views live until the visitor returns.
struct SampleRecord {
    std::string_view id;
    std::string_view sex;    // "1" male, "2" female, anything else: no sex annotation
    std::string_view pairs;  // e.g. " A A  0 0 G G": blank-separated alleles, two per SNP
    // Instead of `pairs`: one code (0-3) per SNP, and what the codes stand for.
    const std::uint8_t* codes = nullptr;
    const CodedPairs* coded = nullptr;
};

// The sample's pairs as text, whichever form the source handed them in; coded pairs are written
// into `buffer`.
std::string_view pair_text(const SampleRecord& record, std::string& buffer);

// The SNPs of a source in pair order: names, base-pair positions and chromosome codes as
// text. A source without chromosome codes leaves `chromosomes` empty; every SNP then counts
// as one of chromosome Y.
struct SnpList {
    std::vector<std::string> names;
    std::vector<std::string> positions;
    std::vector<std::string> chromosomes;
};

// A worker's buffers, reused from chunk to chunk; what each holds is up to the source.
struct SourceScratch {
    LargeText text;  // a chunk of a text file: a megabyte or so, in huge pages
    std::string pairs;
    std::vector<std::uint8_t> codes;
};

// How the reading of one chunk went.
struct ChunkRead {
    bool read_failed = false;
    std::size_t lines = 0;       // lines of the file this chunk spans (numbers later faults)
    std::size_t fault_line = 0;  // 1-based within the chunk; 0 for a fault without a line
    std::string fault;           // empty when the chunk was read to its end
};

// Called for each sample of a chunk in order; returns why the sample cannot be taken, or
// nothing.
using SampleVisitor = std::function<std::string(const SampleRecord&)>;

class GenotypeSource {
  public:
    virtual ~GenotypeSource() = default;

    // The file the samples are read from, named in messages, and its kind ("PED file").
    virtual const std::string& sample_file() const = 0;
    virtual const char* sample_file_kind() const = 0;

    // Allele pairs per sample.
    virtual std::size_t pair_count() const = 0;

    // The chunks, and how far through the work (in bytes of the file) the end of each is.
    virtual std::size_t chunk_count() const = 0;
    virtual unsigned long long progress_total() const = 0;
    virtual unsigned long long progress_after(std::size_t chunk) const = 0;

    // Hands the samples of chunk `index` to `visit`, in order, until it returns a reason.
    // Several threads may read chunks at once, each with scratch space of its own.
    virtual ChunkRead read_chunk(std::size_t index, SourceScratch& scratch,
                                 const SampleVisitor& visit) const = 0;

    // The SNP list, one entry per allele pair.
    virtual JobStatus read_snps(SnpList& snps) const = 0;

    // The file that lists the samples (the PED file, a .fam file, the VCF file), and the line
    // of each sample given by its 0-based place in sample order (0 where it has none of its
    // own), for messages that name a sample's line. Read only on request: a PED file is read
    // once more for it.
    virtual const std::string& sample_list_file() const { return sample_file(); }
    virtual std::vector<std::size_t> sample_lines(const std::vector<std::uint64_t>& samples) const {
        return std::vector<std::size_t>(samples.size(), 0);
    }

    // Opens the sample file once more for the second pass, whose chunks must be those of the
    // first; a file that has changed in between is found by the pass.
    virtual JobStatus reopen() = 0;
};

}  // namespace brenn
