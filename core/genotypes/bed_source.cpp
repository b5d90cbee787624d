#include "genotypes/bed_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "common/positioned_io.h"
#include "genotypes/code_rows.h"

namespace brenn {

namespace {

constexpr unsigned char kMagic[2] = {0x6c, 0x1b};
constexpr unsigned char kSnpMajor = 0x01;
constexpr unsigned char kSampleMajor = 0x00;
constexpr std::size_t kHeaderBytes = 3;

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
    bed->fam_path_ = fam_path;
    if (JobStatus st = read_fam_file(fam_path, bed->fam_); !st.succeeded())
        return st;
    if (bed->fam_.size() == 0)
        return JobStatus::malformed(fam_path, "the .fam file holds no sample line");
    if (JobStatus st = read_bim_file(bim_path, bed->bim_); !st.succeeded())
        return st;
    if (JobStatus st = bed->open_bed(); !st.succeeded())
        return st;
    bed->make_code_texts();
    // A chunk spans about as many calls as a PED chunk of `chunk_bytes` holds bytes.
    const std::size_t snps = std::max<std::size_t>(bed->pair_count(), 1);
    const std::size_t chunk = std::max<std::size_t>(chunk_bytes / snps, 1);
    const std::size_t chunk_samples = (chunk + 3) / 4 * 4;
    BedSource* const b = bed.get();
    bed->blocks_.reset(bed->fam_.size(), chunk_samples, snps * chunk_samples / 4,
                       [b](std::size_t first, std::size_t count, BlockBuffer& to) {
                           return read_code_samples(
                               {b->fd_, kHeaderBytes, b->row_bytes_, b->pair_count()}, first, count,
                               to);
                       });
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
        return JobStatus::cannot_open(bed_path_, "cannot open the .bed file");
    file_size_ = static_cast<unsigned long long>(st.st_size);
    unsigned char magic[kHeaderBytes] = {};
    if (file_size_ < kHeaderBytes || !read_fully(fd_, 0, magic, kHeaderBytes) ||
        magic[0] != kMagic[0] || magic[1] != kMagic[1] ||
        (magic[2] != kSnpMajor && magic[2] != kSampleMajor))
        return JobStatus::malformed(bed_path_,
                                    "not a PLINK .bed file (it does not start with the bytes 6c 1b "
                                    "01)");
    if (magic[2] == kSampleMajor)
        return JobStatus::malformed(bed_path_,
                                    "an individual-major .bed file (an old PLINK layout); only "
                                    "SNP-major files are read: convert it with plink --make-bed");
    row_bytes_ = (fam_.size() + 3) / 4;
    const unsigned long long want =
        kHeaderBytes + static_cast<unsigned long long>(pair_count()) * row_bytes_;
    if (file_size_ != want)
        return JobStatus::inconsistent(
            bed_path_, "holds " + std::to_string(file_size_) + " bytes, but " +
                           std::to_string(pair_count()) + " SNPs (.bim) of " +
                           std::to_string(fam_.size()) + " samples (.fam) take " +
                           std::to_string(want) + " (3 + SNPs x samples / 4, rounded up per SNP)");
    return JobStatus::ok();
}

// The .bed's codes stand for allele 1 and allele 2 of the .bim line: 00 homozygous for allele
// 1, 01 missing, 10 heterozygous (allele 1 first, as `plink --recode` writes it), 11
// homozygous for allele 2.
void BedSource::make_code_texts() {
    for (std::size_t k = 0; k < pair_count(); ++k)
        texts_.add_row(bim_.allele1[k], bim_.allele2[k]);
    texts_.finish();
}

ChunkRead BedSource::read_chunk(std::size_t index, SourceScratch& scratch,
                                const SampleVisitor& visit) const {
    const SampleBlocks::TurnedShare share = blocks_.turned_share(index, pair_count());
    if (share.block == nullptr) {
        ChunkRead read;
        read.read_failed = true;
        return read;
    }
    const std::size_t first = blocks_.first_sample(index);
    return visit_code_columns(
        share.columns, blocks_.sample_count(index), texts_, texts_.coded(), scratch,
        [&](std::size_t j) {
            return SampleRecord{fam_.id(first + j), fam_.sex(first + j), {}};
        },
        visit);
}

JobStatus BedSource::read_snps(SnpList& snps) const {
    snps = bim_.snps;
    return JobStatus::ok();
}

JobStatus BedSource::reopen() {
    blocks_.clear();
    const unsigned long long first_size = file_size_;
    if (JobStatus st = open_bed(); !st.succeeded() || file_size_ != first_size)
        return JobStatus::inconsistent(bed_path_,
                                       "the .bed file changed while the job was reading it");
    return JobStatus::ok();
}

std::vector<std::size_t> BedSource::sample_lines(const std::vector<std::uint64_t>& samples) const {
    std::vector<std::size_t> lines;
    lines.reserve(samples.size());
    for (const std::uint64_t i : samples)
        lines.push_back(i < fam_.size() ? fam_.line(i) : 0);
    return lines;
}

}  // namespace brenn
