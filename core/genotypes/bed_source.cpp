#include "genotypes/bed_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/line_chunks.h"
#include "common/line_reader.h"
#include "common/text_file.h"
#include "plink/ped_fields.h"

namespace brenn {

namespace {

constexpr unsigned char kMagic[3] = {0x6c, 0x1b, 0x01};

// The first `wanted` fields of a line; how many there are.
std::size_t split_fields(std::string_view line, std::string_view* fields, std::size_t wanted) {
    FieldCursor cursor(line);
    std::size_t n = 0;
    while (n < wanted && cursor.next(fields[n]))
        ++n;
    return n;
}

JobStatus read_small_file(const std::string& path, const char* kind, std::string& text) {
    switch (read_text_file(path, text)) {
        case TextFileRead::Ok:
            return JobStatus::ok();
        case TextFileRead::CannotOpen:
            return JobStatus::failure(path, std::string("cannot open the ") + kind);
        case TextFileRead::Failed:
            break;
    }
    return JobStatus::failure(path, std::string("reading the ") + kind + " failed");
}

bool read_fully(int fd, unsigned long long offset, unsigned char* to, std::size_t bytes) {
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::pread(fd, to + got, bytes - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

BedSource::~BedSource() {
    if (fd_ >= 0)
        ::close(fd_);
}

JobStatus BedSource::open(const std::string& bed_path, const std::string& bim_path,
                          const std::string& fam_path, std::size_t block_bytes,
                          std::unique_ptr<GenotypeSource>& source) {
    std::unique_ptr<BedSource> bed(new BedSource());
    bed->bed_path_ = bed_path;

    std::string text;
    if (JobStatus st = read_small_file(fam_path, ".fam file", text); !st.succeeded())
        return st;
    ChunkLines fam_lines(without_byte_order_mark(text));
    std::string_view line;
    while (fam_lines.next(line)) {
        if (is_blank(line))
            continue;
        std::string_view f[6];
        const std::size_t n = split_fields(line, f, 6);
        if (n < 6)
            return JobStatus::failure(fam_path,
                                      "this .fam line has " + std::to_string(n) +
                                          " fields; it needs 6 (family, sample, father, mother, "
                                          "sex, phenotype)",
                                      fam_lines.line_number());
        Sample s{bed->sample_text_.size(), f[1].size(), 0, f[4].size()};
        bed->sample_text_ += f[1];
        s.sex_begin = bed->sample_text_.size();
        bed->sample_text_ += f[4];
        bed->samples_.push_back(s);
    }

    if (JobStatus st = read_small_file(bim_path, ".bim file", text); !st.succeeded())
        return st;
    ChunkLines bim_lines(without_byte_order_mark(text));
    while (bim_lines.next(line)) {
        if (is_blank(line))
            continue;
        std::string_view f[6];
        const std::size_t n = split_fields(line, f, 6);
        if (n < 6)
            return JobStatus::failure(bim_path,
                                      "this .bim line has " + std::to_string(n) +
                                          " fields; it needs 6 (chromosome, name, distance, "
                                          "position, allele 1, allele 2)",
                                      bim_lines.line_number());
        bed->snps_.names.emplace_back(f[1]);
        bed->snps_.positions.emplace_back(f[3]);
        bed->allele1_.emplace_back(f[4]);
        bed->allele2_.emplace_back(f[5]);
    }

    bed->fd_ = ::open(bed_path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (bed->fd_ < 0 || ::fstat(bed->fd_, &st) != 0 || S_ISDIR(st.st_mode))
        return JobStatus::failure(bed_path, "cannot open the .bed file");
    bed->file_size_ = static_cast<unsigned long long>(st.st_size);
    unsigned char magic[3] = {};
    if (bed->file_size_ < 3 || !read_fully(bed->fd_, 0, magic, 3) || magic[0] != kMagic[0] ||
        magic[1] != kMagic[1])
        return JobStatus::failure(bed_path, "not a PLINK .bed file (wrong magic bytes)");
    if (magic[2] != kMagic[2])
        return JobStatus::failure(bed_path,
                                  "an individual-major .bed file; only SNP-major files are read "
                                  "(plink --make-bed writes them)");
    bed->row_bytes_ = (bed->samples_.size() + 3) / 4;
    const unsigned long long want =
        3 + static_cast<unsigned long long>(bed->snps_.names.size()) * bed->row_bytes_;
    if (bed->file_size_ != want)
        return JobStatus::failure(
            bed_path, "holds " + std::to_string(bed->file_size_) + " bytes, but " +
                          std::to_string(bed->snps_.names.size()) + " SNPs (.bim) of " +
                          std::to_string(bed->samples_.size()) + " samples (.fam) take " +
                          std::to_string(want));
    // Samples per chunk: their share of every row together about `block_bytes`.
    const std::size_t snps = std::max<std::size_t>(bed->snps_.names.size(), 1);
    bed->block_samples_ = 4 * std::max<std::size_t>(block_bytes / snps, 1);
    source = std::move(bed);
    return JobStatus::ok();
}

std::size_t BedSource::chunk_count() const {
    return (samples_.size() + block_samples_ - 1) / block_samples_;
}

unsigned long long BedSource::progress_after(std::size_t chunk) const {
    const std::size_t done = std::min(samples_.size(), (chunk + 1) * block_samples_);
    return samples_.empty() ? file_size_ : file_size_ * done / samples_.size();
}

ChunkRead BedSource::read_chunk(std::size_t index, SourceScratch& scratch,
                                const SampleVisitor& visit) const {
    ChunkRead read;
    const std::size_t first = index * block_samples_;
    const std::size_t count = std::min(block_samples_, samples_.size() - first);
    const std::size_t bytes = (count + 3) / 4;
    const std::size_t snps = snps_.names.size();
    scratch.block.resize(bytes * snps);
    for (std::size_t k = 0; k < snps; ++k) {
        const unsigned long long at =
            3 + static_cast<unsigned long long>(k) * row_bytes_ + first / 4;
        if (!read_fully(fd_, at, scratch.block.data() + k * bytes, bytes)) {
            read.read_failed = true;
            return read;
        }
    }
    std::string& pairs = scratch.pairs;
    for (std::size_t j = 0; j < count; ++j) {
        pairs.clear();
        const std::size_t byte = j / 4;
        const unsigned shift = 2 * (j % 4);
        for (std::size_t k = 0; k < snps; ++k) {
            const unsigned code = (scratch.block[k * bytes + byte] >> shift) & 3u;
            // 00: homozygous A1, 01: missing, 10: heterozygous, 11: homozygous A2.
            const std::string_view a = code == 1   ? std::string_view("0")
                                       : code == 3 ? allele2_[k]
                                                   : allele1_[k];
            const std::string_view b = code == 1   ? std::string_view("0")
                                       : code == 0 ? allele1_[k]
                                                   : allele2_[k];
            pairs += ' ';
            pairs += a;
            pairs += ' ';
            pairs += b;
        }
        const Sample& s = samples_[first + j];
        SampleRecord record{std::string_view(sample_text_).substr(s.id_begin, s.id_size),
                            std::string_view(sample_text_).substr(s.sex_begin, s.sex_size), pairs};
        read.fault = visit(record);
        if (!read.fault.empty())
            return read;
    }
    return read;
}

JobStatus BedSource::read_snps(SnpList& snps) const {
    snps = snps_;
    return JobStatus::ok();
}

}  // namespace brenn
