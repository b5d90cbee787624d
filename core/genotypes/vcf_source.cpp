#include "genotypes/vcf_source.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/positioned_io.h"
#include "formats/sex_file.h"
#include "genotypes/code_rows.h"

namespace brenn {

VcfSource::~VcfSource() {
    blocks_.clear();  // nothing reads ahead from the copy once it is closed
    if (copy_.fd >= 0)
        ::close(copy_.fd);
}

JobStatus VcfSource::open(const std::string& vcf_path, const std::string& sex_file_path,
                          const ScanSettings& scan, std::unique_ptr<GenotypeSource>& source,
                          SourceNotes& notes, JobSteps* steps, VcfLines lines) {
    notes = {};
    SexCodes sexes;
    if (!sex_file_path.empty()) {
        if (JobStatus st = read_sex_file(sex_file_path, sexes); !st.succeeded())
            return st;
    }

    std::unique_ptr<VcfSource> vcf(new VcfSource());
    vcf->vcf_path_ = vcf_path;
    if (JobStatus st =
            decode_vcf(vcf_path, scan_threads(scan), lines, vcf->copy_, notes, steps);
        !st.succeeded())
        return st;

    std::size_t named = 0;
    for (std::size_t i = 0; i < vcf->copy_.samples.size(); ++i) {
        auto it = sexes.find(std::string(vcf->copy_.sample_id(i)));
        if (it != sexes.end()) {
            vcf->copy_.samples[i].sex = it->second.front();
            ++named;
        }
    }
    notes.unknown_sex_file_ids = sexes.size() - named;
    vcf->make_code_texts();
    vcf->cut_into_blocks(scan.chunk_bytes);
    source = std::move(vcf);
    return JobStatus::ok();
}

// A narrow row's codes stand for REF and the ALT, or "0" in a record without ALT. A wide row's
// calls are not two-bit codes; its pairs are written as they come.
void VcfSource::make_code_texts() {
    all_narrow_ = true;
    longest_pairs_ = 0;
    for (std::size_t r = 0; r < copy_.rows.size(); ++r) {
        const VcfRow& row = copy_.rows[r];
        const std::size_t alleles = copy_.allele_count(r);
        const std::string* allele = copy_.alleles.data() + row.first_allele;
        if (row.wide) {
            all_narrow_ = false;
            texts_.add_row("0", "0");
            std::size_t longest = 0;
            for (std::size_t a = 0; a < alleles; ++a)
                longest = std::max(longest, 2 + 2 * allele[a].size());
            longest_pairs_ += longest;
        } else {
            texts_.add_row(allele[0], alleles > 1 ? std::string_view(allele[1]) : "0");
        }
    }
    texts_.finish();
    longest_pairs_ += texts_.longest();
}

// Samples per chunk: about one call per byte of a PED chunk, so that what a chunk makes (a
// symbol per call for the RDF and for the FASTA) stays near what a PED chunk makes. Blocks of
// several chunks keep the reads of the copy few.
void VcfSource::cut_into_blocks(std::size_t chunk_bytes) {
    const std::size_t rows = std::max<std::size_t>(copy_.rows.size(), 1);
    const std::size_t chunk_samples = 4 * std::max<std::size_t>(chunk_bytes / (4 * rows), 1);
    std::size_t chunk_share = 0;
    for (const VcfRow& row : copy_.rows)
        chunk_share += row.wide ? 2 * chunk_samples : chunk_samples / 4;
    blocks_.reset(copy_.samples.size(), chunk_samples, chunk_share,
                  [this](std::size_t first, std::size_t count, BlockBuffer& to) {
                      return read_block(first, count, to);
                  });
}

// The block of `count` samples from `first`: every row's share, turned when every row is
// narrow (see read_code_columns), otherwise each row's share after the other.
bool VcfSource::read_block(std::size_t first, std::size_t count, BlockBuffer& to) const {
    const std::vector<VcfRow>& rows = copy_.rows;
    if (all_narrow_) {
        const unsigned long long start = rows.empty() ? 0 : rows.front().offset;
        return read_code_samples({copy_.fd, start, (copy_.samples.size() + 3) / 4, rows.size()},
                                 first, count, to);
    }
    const auto share_of = [count](const VcfRow& row) {
        return row.wide ? 2 * count : (count + 3) / 4;
    };
    std::size_t total = 0;
    for (const VcfRow& row : rows)
        total += share_of(row);
    if (!to.resize(total))
        return false;
    std::size_t at = 0;
    for (const VcfRow& row : rows) {
        const std::size_t bytes = share_of(row);
        const unsigned long long from = row.offset + (row.wide ? 2 * first : first / 4);
        if (!read_fully(copy_.fd, from, to.data() + at, bytes))
            return false;
        at += bytes;
    }
    return true;
}

SampleRecord VcfSource::lead(std::size_t sample) const {
    return SampleRecord{
        copy_.sample_id(sample), std::string_view(&copy_.samples[sample].sex, 1), {}};
}

ChunkRead VcfSource::read_chunk(std::size_t index, SourceScratch& scratch,
                                const SampleVisitor& visit) const {
    ChunkRead failed;
    failed.read_failed = true;
    if (all_narrow_) {
        const SampleBlocks::TurnedShare share = blocks_.turned_share(index, copy_.rows.size());
        if (share.block == nullptr)
            return failed;
        const std::size_t first = blocks_.first_sample(index);
        return visit_code_columns(
            share.columns, blocks_.sample_count(index), texts_, texts_.coded(), scratch,
            [&](std::size_t j) { return lead(first + j); }, visit);
    }
    const SharedBlocks::Block block = blocks_.whole_block(index);
    if (block == nullptr)
        return failed;
    return read_mixed_chunk(index, *block, scratch, visit);
}

// A chunk of a block with wide rows: each row's share of the block after the other.
ChunkRead VcfSource::read_mixed_chunk(std::size_t index, const BlockBuffer& block,
                                      SourceScratch& scratch, const SampleVisitor& visit) const {
    ChunkRead read;
    const std::size_t first = blocks_.first_sample(index);
    const std::size_t count = blocks_.sample_count(index);
    const std::size_t block_samples = blocks_.block_samples();
    const std::size_t block_first = first / block_samples * block_samples;
    const std::size_t block_count = std::min(block_samples, copy_.samples.size() - block_first);
    const std::size_t narrow_bytes = (block_count + 3) / 4;
    const std::size_t wide_bytes = 2 * block_count;

    // The pairs are written into a buffer sized once for the longest list: most are four
    // bytes (" A G"), copied whole from the row's table.
    std::string& pairs = scratch.pairs;
    if (pairs.size() < longest_pairs_)
        pairs.resize(longest_pairs_);
    const std::size_t rows = copy_.rows.size();
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t i = first - block_first + j;  // the sample's place in the block
        char* to = pairs.data();
        const unsigned char* row_share = block.data();
        for (std::size_t r = 0; r < rows; ++r) {
            const VcfRow& row = copy_.rows[r];
            if (!row.wide) {
                const unsigned code = (row_share[i / 4] >> (2 * (i % 4))) & 3u;
                const std::string_view text = texts_.text(r, code);
                if (text.size() == 4)
                    std::memcpy(to, text.data(), 4);
                else
                    std::memcpy(to, text.data(), text.size());
                to += text.size();
                row_share += narrow_bytes;
            } else {
                for (unsigned h = 0; h < 2; ++h) {
                    const AlleleCode code = row_share[2 * i + h];
                    const std::string_view text =
                        code == 0 ? std::string_view("0")
                                  : std::string_view(copy_.alleles[row.first_allele + code - 1]);
                    *to++ = ' ';
                    std::memcpy(to, text.data(), text.size());
                    to += text.size();
                }
                row_share += wide_bytes;
            }
        }
        SampleRecord record = lead(first + j);
        record.pairs = std::string_view(pairs.data(), static_cast<std::size_t>(to - pairs.data()));
        read.fault = visit(record);
        if (!read.fault.empty()) {
            read.fault_line = 0;
            return read;
        }
    }
    return read;
}

JobStatus VcfSource::read_snps(SnpList& snps) const {
    snps = copy_.snps;
    return JobStatus::ok();
}

}  // namespace brenn
