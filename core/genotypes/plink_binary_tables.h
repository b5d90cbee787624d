#pragma once

// The two text tables of a PLINK binary trio. The .fam file gives each sample of the .bed
// file, in order, its ID and sex code (family, sample, father, mother, sex, phenotype); the
// .bim file gives each SNP its name, position and the two alleles the .bed file's codes stand
// for (chromosome, name, distance, position, allele 1, allele 2). Both hold one line per
// sample or SNP and are read whole from their text; what they cost is the IDs, names and
// alleles, never samples x SNPs. Blank lines are skipped but keep their numbers; fields past
// the sixth are ignored.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_status.h"
#include "common/text_file.h"
#include "genotypes/genotype_source.h"

namespace brenn {

// The samples of a .fam file: the file's text, and where each sample's ID and sex code stand
// in it (the IDs are not copied: a biobank's .fam holds hundreds of thousands).
class FamSamples {
  public:
    std::size_t size() const { return entries_.size(); }
    std::string_view id(std::size_t i) const { return view(entries_[i].id); }
    std::string_view sex(std::size_t i) const { return view(entries_[i].sex); }
    std::size_t line(std::size_t i) const { return entries_[i].line; }  // 1-based, in the file

  private:
    friend JobStatus read_fam_samples(LargeText text, const std::string& path, FamSamples& samples);
    struct Span {
        std::size_t begin, size;
    };
    struct Entry {
        Span id, sex;
        std::size_t line;
    };
    std::string_view view(Span s) const { return {text_.data() + s.begin, s.size}; }
    Span span_of(std::string_view field) const;

    LargeText text_;
    std::vector<Entry, HugePageAllocator<Entry>> entries_;
};

// The SNPs of a .bim file and their alleles, in file order.
struct BimSnps {
    SnpList snps;
    std::vector<std::string> allele1;
    std::vector<std::string> allele2;
};

// Read the text of a .fam or .bim file; `path` is the file the status names (with the line)
// when a line holds fewer than six fields, a sample ID or SNP name the RDF file cannot hold
// (a ";" or a control byte), or a .bim position that is not a whole number. The samples keep the
// .fam text (a copy of it).
JobStatus read_fam_text(std::string_view text, const std::string& path, FamSamples& samples);
JobStatus read_bim_text(std::string_view text, const std::string& path, BimSnps& snps);
// The same, keeping `text` itself.
JobStatus read_fam_samples(LargeText text, const std::string& path, FamSamples& samples);

// The same for the file at `path`.
JobStatus read_fam_file(const std::string& path, FamSamples& samples);
JobStatus read_bim_file(const std::string& path, BimSnps& snps);

}  // namespace brenn
