#pragma once

// The first step of reading a VCF or BCF file (plain, bgzipped, or BCF): decoding it, record by
// record, into a scratch copy of its calls on disk, from which the VCF source then serves the
// passes their samples (vcf_source.h).
//
// A VCF is variant-major while the job reads sample after sample, and the passes read every
// sample twice, so the file is parsed once, here, and its calls kept in a form that is cheap to
// read by samples: the copy holds one row per kept record, of allele indices. A record whose
// calls are all REF/REF, REF/ALT, ALT/ALT or missing (nearly every record of a Y data set) is a
// narrow row of two bits per sample, the .bed file's codes (code_texts.h); any other record (a
// second ALT, a half-missing call, ALT/REF order) is a wide row of two bytes per sample, one
// allele index (AlleleCode) each.
//
// The lines of a VCF text file are read by htslib's line reader on a thread of their own (which
// inflates a bgzipped file too, vcf_lines_ahead.h) and taken by our own reader when they have
// the usual shape (vcf_text_line.h), by htslib's parser otherwise, so that every unusual line and
// every fault is htslib's; both give the same rows. BCF records are read by htslib, bgzf's
// threads inflating beside.
//
// What a call becomes: a haploid call "1" is the pair "ALT ALT" and "." is "0 0"; a diploid
// call keeps its two alleles in order ("0/." is "REF 0"). Records with a symbolic allele
// ("<DEL>", "*", breakends) are skipped and counted. FILTER is not read. The SNP name is the ID
// column, or CHROM:POS when it is "."; the position is POS. A sample's sex is 1 when every call
// it has is haploid (and it has one), else 0.
//
// Cost: one parse of the VCF, and a copy of samples x records / 4 bytes for narrow rows. Memory
// holds one record's calls, three batches of about a megabyte of VCF lines, the sample IDs and
// the allele texts: flat in the number of samples, never samples x records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/job_steps.h"
#include "common/job_status.h"
#include "genotypes/genotype_source.h"
#include "genotypes/open_source.h"
#include "genotypes/vcf_text_line.h"

namespace brenn {

// How the lines of a VCF text file are read: by our own reader where a line has the usual
// shape and by htslib otherwise, or by htslib throughout. Both make the same source; the
// second is there for the tests and the fuzz harness that compare the two.
enum class VcfLines { fast_where_usual, htslib_only };

// A sample of the VCF: its ID in VcfCopy::sample_text, and its sex code ('1' or '0').
struct VcfSample {
    std::uint32_t id_begin, id_size;
    char sex;
};

// Where a record's calls are in the copy, and its alleles in VcfCopy::alleles.
struct VcfRow {
    unsigned long long offset;
    std::uint32_t first_allele;
    bool wide;  // two bytes per sample instead of two bits
};

// What decoding leaves: the scratch copy, and what its rows stand for.
struct VcfCopy {
    int fd = -1;                  // the copy, an unlinked scratch file; the owner closes it
    unsigned long long size = 0;  // its bytes
    std::string sample_text;      // the sample IDs, end to end
    std::vector<VcfSample> samples;
    SnpList snps;                      // one SNP per row
    std::vector<std::string> alleles;  // every row's alleles, REF first, row after row
    std::vector<VcfRow> rows;

    std::string_view sample_id(std::size_t i) const {
        return std::string_view(sample_text).substr(samples[i].id_begin, samples[i].id_size);
    }
    // How many alleles row `r` has.
    std::size_t allele_count(std::size_t r) const {
        return (r + 1 < rows.size() ? rows[r + 1].first_allele : alleles.size()) -
               rows[r].first_allele;
    }
};

// Decodes the VCF or BCF file at `path` into `copy` (threads: how many may inflate and read
// ahead); the status names the file and the line (or record) that is wrong. `notes` counts the
// skipped records. The decoding is the current step of `steps` (null: none), which hears how far
// through the file it has come and whose cancel request stops it with a cancelled status.
JobStatus decode_vcf(const std::string& path, unsigned threads, VcfLines lines, VcfCopy& copy,
                     SourceNotes& notes, JobSteps* steps);

}  // namespace brenn
