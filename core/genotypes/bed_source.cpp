#include "genotypes/bed_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/positioned_io.h"
#include "genotypes/code_rows.h"

namespace brenn {

namespace {

constexpr unsigned char kMagic[2] = {0x6c, 0x1b};
constexpr unsigned char kSnpMajor = 0x01;
constexpr unsigned char kSampleMajor = 0x00;
constexpr std::size_t kHeaderBytes = 3;
// How much of the .bed a block holds at most: the fewer blocks, the fewer reads, and the
// workers share them. With the default chunk size a block is 32 chunks of a few thousand SNPs.
constexpr std::size_t kBlockBytes = std::size_t{8} << 20;
constexpr std::size_t kMostChunksPerBlock = 32;
static_assert(kMostChunksPerBlock <= KeptBlocks::kMostParts,
              "each chunk of a block is kept as a part");

// The PED text of the call with 2-bit code `code` at a SNP with alleles a1 and a2: 00 is
// homozygous for allele 1, 01 missing, 10 heterozygous, 11 homozygous for allele 2. The
// heterozygous call names allele 1 first, as `plink --recode` writes it.
void append_call(std::string& to, unsigned code, const std::string& a1, const std::string& a2) {
    const std::string& first = code == 3 ? a2 : a1;
    const std::string& second = code == 0 ? a1 : a2;
    if (code == 1) {
        to += " 0 0";
        return;
    }
    to += ' ';
    to += first;
    to += ' ';
    to += second;
}

}  // namespace

BedSource::~BedSource() {
    blocks_.clear();  // nothing reads ahead from the file once it is closed
    if (fd_ >= 0)
        ::close(fd_);
}

JobStatus BedSource::open(const std::string& bed_path, const std::string& bim_path,
                          const std::string& fam_path, std::size_t chunk_bytes,
                          std::unique_ptr<GenotypeSource>& source) {
    std::unique_ptr<BedSource> bed(new BedSource());
    bed->bed_path_ = bed_path;
    if (JobStatus st = read_fam_file(fam_path, bed->fam_); !st.succeeded())
        return st;
    if (bed->fam_.size() == 0)
        return JobStatus::failure(fam_path, "the .fam file holds no sample line");
    if (JobStatus st = read_bim_file(bim_path, bed->bim_); !st.succeeded())
        return st;
    if (JobStatus st = bed->open_bed(); !st.succeeded())
        return st;
    bed->make_call_texts();
    const std::size_t snps = std::max<std::size_t>(bed->pair_count(), 1);
    const std::size_t chunk = std::max<std::size_t>(chunk_bytes / snps, 1);
    bed->chunk_samples_ = (chunk + 3) / 4 * 4;
    const std::size_t chunks_per_block = std::clamp<std::size_t>(
        kBlockBytes / (snps * bed->chunk_samples_ / 4), 1, kMostChunksPerBlock);
    bed->block_samples_ = chunks_per_block * bed->chunk_samples_;
    bed->kept_.reset(bed->block_count(), bed->block_samples_ / 4 * snps);
    source = std::move(bed);
    return JobStatus::ok();
}

// Opens the .bed file and checks that it is a SNP-major file of exactly the rows the .bim and
// .fam files call for.
JobStatus BedSource::open_bed() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(bed_path_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))
        return JobStatus::failure(bed_path_, "cannot open the .bed file");
    file_size_ = static_cast<unsigned long long>(st.st_size);
    unsigned char magic[kHeaderBytes] = {};
    if (file_size_ < kHeaderBytes || !read_fully(fd_, 0, magic, kHeaderBytes) ||
        magic[0] != kMagic[0] || magic[1] != kMagic[1] ||
        (magic[2] != kSnpMajor && magic[2] != kSampleMajor))
        return JobStatus::failure(bed_path_,
                                  "not a PLINK .bed file (it does not start with the bytes 6c 1b "
                                  "01)");
    if (magic[2] == kSampleMajor)
        return JobStatus::failure(bed_path_,
                                  "an individual-major .bed file (an old PLINK layout); only "
                                  "SNP-major files are read: convert it with plink --make-bed");
    row_bytes_ = (fam_.size() + 3) / 4;
    const unsigned long long want =
        kHeaderBytes + static_cast<unsigned long long>(pair_count()) * row_bytes_;
    if (file_size_ != want)
        return JobStatus::failure(bed_path_, "holds " + std::to_string(file_size_) +
                                                 " bytes, but " + std::to_string(pair_count()) +
                                                 " SNPs (.bim) of " + std::to_string(fam_.size()) +
                                                 " samples (.fam) take " + std::to_string(want) +
                                                 " (3 + SNPs x samples / 4, rounded up per SNP)");
    return JobStatus::ok();
}

void BedSource::make_call_texts() {
    const std::size_t snps = pair_count();
    all_short_ = true;
    for (std::size_t k = 0; k < snps; ++k)
        all_short_ = all_short_ && bim_.allele1[k].size() == 1 && bim_.allele2[k].size() == 1;
    call_text_.clear();
    call_offsets_.clear();
    longest_pairs_ = 0;
    for (std::size_t k = 0; k < snps; ++k) {
        std::size_t longest = 0;
        for (unsigned code = 0; code < 4; ++code) {
            const std::size_t begin = call_text_.size();
            call_offsets_.push_back(begin);
            append_call(call_text_, code, bim_.allele1[k], bim_.allele2[k]);
            longest = std::max(longest, call_text_.size() - begin);
        }
        longest_pairs_ += longest;
    }
    call_offsets_.push_back(call_text_.size());
    coded_.resize(all_short_ ? snps : 0);
    for (std::size_t k = 0; all_short_ && k < snps; ++k) {
        const auto a1 = static_cast<unsigned char>(bim_.allele1[k][0]);
        const auto a2 = static_cast<unsigned char>(bim_.allele2[k][0]);
        coded_.assign(k, 0, a1, a1);
        coded_.assign(k, 1, '0', '0');
        coded_.assign(k, 2, a1, a2);
        coded_.assign(k, 3, a2, a2);
    }
}

std::size_t BedSource::chunk_count() const {
    return (fam_.size() + chunk_samples_ - 1) / chunk_samples_;
}

unsigned long long BedSource::progress_after(std::size_t chunk) const {
    const std::size_t done = std::min(fam_.size(), (chunk + 1) * chunk_samples_);
    return file_size_ * done / fam_.size();
}

std::size_t BedSource::block_count() const {
    return (fam_.size() + block_samples_ - 1) / block_samples_;
}

// Reads block `block`'s share of every row into `to`, turned (see read_code_columns): from
// the .bed file in the first pass, as the first pass kept it in the second.
bool BedSource::load_block(std::size_t block, BlockBuffer& to) const {
    const std::size_t first = block * block_samples_;
    const std::size_t bytes = (std::min(block_samples_, fam_.size() - first) + 3) / 4;
    return kept_.load(block, to) ||
           read_code_columns({fd_, kHeaderBytes, row_bytes_, pair_count()}, first / 4, bytes, to);
}

// The calls of one sample as PED text, written into `pairs`; `column` holds the byte the
// sample shares with three others at every SNP, and the sample's code sits at `shift`.
std::string_view BedSource::write_calls(const unsigned char* column, unsigned shift,
                                        std::string& pairs) const {
    const std::size_t snps = pair_count();
    if (pairs.size() < longest_pairs_)
        pairs.resize(longest_pairs_);
    char* out = pairs.data();
    const char* text = call_text_.data();
    for (std::size_t k = 0; k < snps; ++k) {
        const unsigned code = (column[k] >> shift) & 3u;
        const std::size_t begin = call_offsets_[4 * k + code];
        const std::size_t size = call_offsets_[4 * k + code + 1] - begin;
        std::memcpy(out, text + begin, size);
        out += size;
    }
    return {pairs.data(), static_cast<std::size_t>(out - pairs.data())};
}

ChunkRead BedSource::read_chunk(std::size_t index, SourceScratch& scratch,
                                const SampleVisitor& visit) const {
    ChunkRead read;
    const std::size_t chunks_per_block = block_samples_ / chunk_samples_;
    const SharedBlocks::Block block = blocks_.get_reading_ahead(
        index / chunks_per_block, block_count(),
        [this](std::size_t b, BlockBuffer& to) { return load_block(b, to); });
    if (block == nullptr) {
        read.read_failed = true;
        return read;
    }
    const std::size_t first = index * chunk_samples_;
    const std::size_t count = std::min(chunk_samples_, fam_.size() - first);
    const std::size_t snps = pair_count();
    // Chunks start at multiples of four samples, so a chunk starts at a whole byte, and its
    // share of the turned block is one run of bytes, which the worker keeps for the second pass.
    const std::size_t block_index = index / chunks_per_block;
    const std::size_t part = index % chunks_per_block;
    const std::size_t offset = part * (chunk_samples_ / 4) * snps;
    const unsigned char* columns = block->data() + offset;
    kept_.keep_part(block_index, part,
                    std::min(chunks_per_block, chunk_count() - block_index * chunks_per_block),
                    offset, columns, (count + 3) / 4 * snps);
    if (all_short_)
        scratch.codes.resize(4 * snps);
    for (std::size_t j = 0; j < count; ++j) {
        const unsigned char* column = columns + (j / 4) * snps;
        SampleRecord record{fam_.id(first + j), fam_.sex(first + j), {}};
        if (all_short_) {
            if (j % 4 == 0)
                unpack_codes(column, snps, scratch.codes.data());
            record.codes = scratch.codes.data() + (j % 4) * snps;
            record.coded = &coded_;
        } else {
            record.pairs = write_calls(column, static_cast<unsigned>(2 * (j % 4)), scratch.pairs);
        }
        read.fault = visit(record);
        if (!read.fault.empty())
            break;
    }
    return read;
}

JobStatus BedSource::read_snps(SnpList& snps) const {
    snps = bim_.snps;
    return JobStatus::ok();
}

JobStatus BedSource::reopen() {
    blocks_.clear();
    const unsigned long long first_size = file_size_;
    if (JobStatus st = open_bed(); !st.succeeded() || file_size_ != first_size)
        return JobStatus::failure(bed_path_, "the .bed file changed while the job was reading it");
    return JobStatus::ok();
}

}  // namespace brenn
