#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/huge_pages.h"

namespace brenn {

// Classes of a SNP after the filters; a SNP may belong to several rejection classes at once.
enum SnpClass : std::uint8_t {
    kFemaleDetected = 1 << 0,  // female calling rate above its threshold
    kHighMissing = 1 << 1,     // male missing rate above its threshold
    kHeterozygous = 1 << 2,    // at least one heterozygous male call
    kMultiAllelic = 1 << 3,    // a third allele in homozygous male calls
    kHaplotype = 1 << 4,       // exactly two alleles and no rejection: an RDF column
    kInvariant = 1 << 5,       // none of the above
    kLeftOut = 1 << 6,         // not on chromosome Y, left out on request: counted nowhere
};

// The report that lists a SNP. A SNP in several rejection classes goes to the first report
// that claims it: female, then heterozygous, then missing. Haplotype SNPs are in none.
enum class SnpReport : std::uint8_t { None, Female, Heterozygous, Missing, Invariant };
inline SnpReport report_of(std::uint8_t classes) {
    if (classes & kFemaleDetected)
        return SnpReport::Female;
    if (classes & kHeterozygous)
        return SnpReport::Heterozygous;
    if (classes & kHighMissing)
        return SnpReport::Missing;
    if (classes & kInvariant)
        return SnpReport::Invariant;
    return SnpReport::None;
}

// The sample IDs of one report cell, in the order added, one entry per occurrence. They are
// kept as the cell shows them, joined by a backslash: a cohort's reports can list a great many IDs,
// and one string per SNP costs a fraction of one string per ID.
class SampleIdList {
  public:
    SampleIdList() = default;
    // A copy holds the IDs in its own memory.
    SampleIdList(const SampleIdList& other) : count_(other.count_), own_(other.joined()) {}
    SampleIdList& operator=(const SampleIdList& other);
    SampleIdList(SampleIdList&& other) noexcept;
    SampleIdList& operator=(SampleIdList&& other) noexcept;
    ~SampleIdList() = default;

    void add(std::string_view id);
    std::size_t size() const { return count_; }
    std::string_view joined() const;
    // Room for `bytes` bytes of IDs and separators.
    void reserve(std::size_t bytes) { own_.reserve(bytes); }
    // The same room at `room`, in memory the caller keeps as long as the list (see IdRoom):
    // the list lives there as long as it fits, then moves to memory of its own.
    void use_room(char* room, std::size_t bytes);

  private:
    std::size_t count_ = 0;
    char* room_ = nullptr;
    std::size_t room_bytes_ = 0;
    std::size_t room_used_ = 0;
    std::string own_;  // once the room is full, or without one
};

// One block of memory for the room of many lists, in huge pages: the lists of a large cohort's
// reports take megabytes, and filling them page by page on the thread that collects the second
// pass's chunks held up the workers.
using IdRoom = std::vector<char, HugePageAllocator<char>>;

// The male samples the heterozygous and missing reports list, per SNP index: the second
// pass collects them. The lists may live in `room`.
struct ReportedSamples {
    std::vector<SampleIdList> heterozygous_male_ids;
    std::vector<SampleIdList> missing_male_ids;
    IdRoom room;
};

// What the quality-control reports read, indexed by SNP index (the allele-pair number of a
// sample and the line of the SNP list, a MAP or .bim file or a VCF's records, both from 0). Flat
// arrays, not hash tables: report rows come out in ascending SNP index.
struct SnpTable {
    std::size_t snp_count = 0;  // allele pairs per sample
    std::size_t male_count = 0;
    std::size_t female_count = 0;

    std::vector<std::string> names;      // one per SNP of the list (MAP field 2)
    std::vector<std::string> positions;  // one per SNP of the list (MAP field 4)

    std::vector<std::uint8_t> classes;      // SnpClass bits, one per SNP index < snp_count
    std::vector<std::string> first_allele;  // first homozygous male allele, "" when none

    // Sample IDs, in sample order, one entry per occurrence. Filled for the SNPs whose
    // report_of is the heterozygous or the missing report.
    std::vector<SampleIdList> heterozygous_male_ids;
    std::vector<SampleIdList> missing_male_ids;
    IdRoom id_room;  // where the lists may live
};

}  // namespace brenn
