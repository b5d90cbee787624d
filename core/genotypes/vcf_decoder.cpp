#include "genotypes/vcf_decoder.h"

#include <htslib/bgzf.h>
#include <htslib/hts.h>
#include <htslib/vcf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string_view>

#include "common/positioned_io.h"
#include "common/rdf_names.h"
#include "common/scratch_file.h"
#include "genotypes/code_texts.h"
#include "genotypes/vcf_lines_ahead.h"
#include "genotypes/vcf_text_line.h"

namespace brenn {

namespace {

constexpr std::size_t kMostAlleles = 255;

// The two-bit code of a call at [4 * first + second] for allele codes below 4 (a .bed row's
// codes, REF first: REF/REF, missing, REF/ALT, ALT/ALT), kNotNarrow where it has none: a table, so
// that a record's calls are coded without a branch.
constexpr std::uint8_t kNotNarrow = 4;
constexpr std::array<std::uint8_t, 16> make_narrow_table() {
    std::array<std::uint8_t, 16> table{};
    table.fill(kNotNarrow);
    for (std::uint8_t code = 0; code < 4; ++code)
        table[4 * kCodeFirstAllele[code] + kCodeSecondAllele[code]] = code;
    return table;
}
constexpr std::array<std::uint8_t, 16> kNarrowOf = make_narrow_table();

// An allele that is no sequence: a symbolic allele, the spanning deletion, a breakend.
bool is_symbolic(std::string_view allele) {
    return (!allele.empty() && allele.front() == '<') || allele == "*" ||
           allele.find_first_of("[]") != std::string_view::npos;
}

bool has_symbolic(const std::vector<std::string_view>& alleles) {
    return std::any_of(alleles.begin(), alleles.end(), is_symbolic);
}

// Allele texts become fields of a blank-separated pair list, sample IDs fields of the
// outputs' lines: neither may be empty or hold white space.
bool is_plain_text(std::string_view allele) {
    if (allele.empty())
        return false;
    return std::none_of(allele.begin(), allele.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// What stops the job reading a record's alleles, or nothing.
std::string allele_fault(const std::vector<std::string_view>& alleles) {
    if (alleles.empty())
        return "this record has no REF allele (too few columns?)";
    if (!std::all_of(alleles.begin(), alleles.end(), is_plain_text))
        return "an allele of this record is empty or holds white space";
    if (alleles.size() > kMostAlleles)
        return "this record has " + std::to_string(alleles.size()) +
               " alleles; at most 255 are read";
    return {};
}

// Reads the VCF record by record and writes each record's calls to the scratch copy. The lines
// of a VCF text file are read with htslib's line reader, ahead on a thread of their own
// (vcf_lines_ahead.h); a line of the usual shape is then taken by our own reader of its text
// (vcf_text_line.h), any other line is parsed by htslib. Both give the same rows. BCF records
// are read by htslib, bgzf's threads inflating beside.
class VcfDecoder {
  public:
    VcfDecoder(const std::string& path, VcfCopy& into, SourceNotes& notes, JobSteps* steps,
               VcfLines lines)
        : path_(path), copy_(into), notes_(notes), steps_(steps), lines_(lines) {}
    ~VcfDecoder() {
        std::free(gt_);
        std::free(parse_line_.s);
        if (rec_ != nullptr)
            bcf_destroy(rec_);
        if (hdr_ != nullptr)
            bcf_hdr_destroy(hdr_);
        if (fp_ != nullptr)
            hts_close(fp_);
    }
    VcfDecoder(const VcfDecoder&) = delete;
    VcfDecoder& operator=(const VcfDecoder&) = delete;

    JobStatus open_header(unsigned threads) {
        const std::string& path = path_;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) ||
            ::access(path.c_str(), R_OK) != 0)
            return JobStatus::cannot_open(path, "cannot open the VCF file");
        fp_ = hts_open(path.c_str(), "r");
        if (fp_ == nullptr)
            return JobStatus::malformed(path, "not a VCF or BCF file");
        const htsFormat* format = hts_get_format(fp_);
        if (format->format != vcf && format->format != bcf)
            return JobStatus::malformed(path, "not a VCF or BCF file");
        text_ = format->format == vcf;
        if (JobStatus st = check_bgzf_end(format->compression); !st.succeeded())
            return st;
        threads_ = threads;
        // A text file's lines are read on a thread of their own, which inflates them too;
        // BCF records are read here, with bgzf's threads inflating beside.
        if (!text_ && format->compression != no_compression && threads > 1)
            hts_set_threads(fp_, static_cast<int>(threads));
        hdr_ = bcf_hdr_read(fp_);
        if (hdr_ == nullptr) {
            // htslib refuses a sample named twice without naming it; the header says which.
            if (text_)
                if (JobStatus st = find_repeated_sample(path); !st.succeeded())
                    return st;
            return JobStatus::malformed(path, "the VCF header cannot be read (htslib refuses it)");
        }
        const int samples = bcf_hdr_nsamples(hdr_);
        if (samples <= 0)
            return JobStatus::malformed(path, "the VCF file holds no sample (no genotype columns)");
        rec_ = bcf_init();
        if (rec_ == nullptr)
            return JobStatus::too_large(path, "out of memory reading the VCF file");
        for (int i = 0; i < samples; ++i) {
            const std::string_view id = hdr_->samples[i];
            // Sample IDs are fields of the outputs' lines, as PED IDs are.
            if (!is_plain_text(id))
                return JobStatus::malformed(path, "sample " + std::to_string(i + 1) +
                                                      " of the VCF header has an empty name or one "
                                                      "with white space");
            if (std::string fault = rdf_name_fault("sample ID", id); !fault.empty()) {
                std::string line;
                return JobStatus::malformed(
                    path, "sample " + std::to_string(i + 1) + " of the #CHROM line: " + fault,
                    text_ ? chrom_line_of(path, line) : 0);
            }
            copy_.samples.push_back({static_cast<std::uint32_t>(copy_.sample_text.size()),
                                     static_cast<std::uint32_t>(id.size()), '0'});
            copy_.sample_text += id;
        }
        calls_.assign(copy_.samples.size(), 0);
        wide_.resize(2 * copy_.samples.size());
        kinds_.resize(copy_.samples.size());
        narrow_.resize(copy_.samples.size());
        return JobStatus::ok();
    }

    JobStatus read_records() {
        struct stat st {};
        const unsigned long long size =
            ::stat(path_.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_size) : 0;
        size_ = size;
        advance_to(0);
        JobStatus status = text_ ? read_lines() : read_binary_records();
        if (!status.succeeded())
            return status;
        advance_to(size);
        if (!flush())
            return write_failed();
        copy_.size = written_;
        return JobStatus::ok();
    }

    // Sex 1 for a sample whose calls are all haploid, 0 for the others.
    void set_sex_from_ploidy() {
        for (std::size_t i = 0; i < copy_.samples.size(); ++i)
            copy_.samples[i].sex = calls_[i] == kHaploidCall ? '1' : '0';
    }

  private:
    // A bgzipped file ends with an empty BGZF block; without it the file was cut short (a copy
    // or download that stopped), and reading it to where it ends would give part of the SNPs
    // without a word. A file that cannot be checked (a pipe) is read as it comes.
    JobStatus check_bgzf_end(htsCompression compression) const {
        if (compression != bgzf || !fp_->is_bgzf)
            return JobStatus::ok();
        if (bgzf_check_EOF(fp_->fp.bgzf) != 0)
            return JobStatus::ok();
        return JobStatus::malformed(path_,
                                    "the file is cut short: its BGZF end-of-file block is "
                                    "missing (bgzip and bcftools end every file with one)");
    }

    // The #CHROM line of a VCF text file and its number (0 when the header has none), read
    // anew: only a message needs it, and htslib's header keeps no line numbers.
    static std::size_t chrom_line_of(const std::string& path, std::string& chrom_line) {
        htsFile* fp = hts_open(path.c_str(), "r");
        if (fp == nullptr)
            return 0;
        kstring_t line = {0, 0, nullptr};
        std::size_t found = 0;
        for (std::size_t number = 1; hts_getline(fp, '\n', &line) >= 0; ++number) {
            const std::string_view text(line.s, line.l);
            if (text.substr(0, 6) == "#CHROM") {
                chrom_line.assign(text);
                found = number;
                break;
            }
            if (text.empty() || text.front() != '#')
                break;
        }
        std::free(line.s);
        hts_close(fp);
        return found;
    }

    // For a VCF text file whose header htslib refused: a failure naming the first sample name
    // that stands twice in the #CHROM line, with the line; ok when none does.
    static JobStatus find_repeated_sample(const std::string& path) {
        std::string text;
        const std::size_t number = chrom_line_of(path, text);
        std::map<std::string_view, std::size_t> column_of;
        std::size_t column = 1;
        for (std::size_t at = 0; number > 0 && at <= text.size(); ++column) {
            std::size_t end = text.find('\t', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string_view name = std::string_view(text).substr(at, end - at);
            at = end + 1;
            if (column < 10)
                continue;
            const auto [it, fresh] = column_of.emplace(name, column);
            if (!fresh)
                return JobStatus::malformed(path,
                                            "the sample name '" + std::string(name) +
                                                "' stands twice in the #CHROM line (columns " +
                                                std::to_string(it->second) + " and " +
                                                std::to_string(column) +
                                                "): every sample needs a name of its own",
                                            number);
        }
        return JobStatus::ok();
    }

    JobStatus read_binary_records() {
        for (;;) {
            const int got = bcf_read(fp_, hdr_, rec_);
            if (got == -1)
                return JobStatus::ok();
            if (JobStatus st = count_record(); !st.succeeded())
                return st;
            advance_to(vcf_file_offset(fp_));
            if (got < -1)
                return fault(
                    "this BCF record cannot be read: the file ends inside it or it is "
                    "damaged (htslib refuses it)");
            if (JobStatus st = take_parsed_record(); !st.succeeded())
                return st;
        }
    }

    // The lines come from htslib's line reader, on a thread of their own when there are
    // threads to spare, in the order and with the numbers bcf_read would parse them.
    JobStatus read_lines() {
        VcfLinesAhead lines(fp_, threads_ > 1);
        std::string_view line;
        int end_status = -1;
        while (lines.next(line, line_number_, end_status)) {
            if (JobStatus st = count_record(); !st.succeeded())
                return st;
            advance_to(lines.file_offset());
            if (JobStatus st = take_line(line); !st.succeeded())
                return st;
        }
        if (end_status == -1)
            return JobStatus::ok();
        if (JobStatus st = count_record(); !st.succeeded())
            return st;
        return refused();
    }

    JobStatus count_record() {
        ++records_;
        // Decoding a large VCF is most of the run: a cancel request is honoured here too,
        // before any output exists.
        if (records_ % 1024 == 1 && steps_ != nullptr && steps_->cancel_requested())
            return JobStatus::cancelled({});
        return JobStatus::ok();
    }

    // The first `bytes` of the file are through.
    void advance_to(unsigned long long bytes) {
        if (steps_ != nullptr)
            steps_->advance(bytes, size_);
    }

    JobStatus fault(const std::string& what) const {
        if (text_)
            return JobStatus::malformed(path_, what, line_number_);
        return JobStatus::malformed(path_, "record " + std::to_string(records_) + ": " + what);
    }

    JobStatus refused() const {
        return fault("this VCF record cannot be read (htslib refuses it)");
    }

    JobStatus write_failed() const {
        return JobStatus::cannot_write(
            path_,
            "cannot write the scratch copy of its calls (is the temporary "
            "folder full?)");
    }

    JobStatus take_line(std::string_view line) {
        if (lines_ == VcfLines::fast_where_usual) {
            JobStatus st = JobStatus::ok();
            if (take_usual_line(line, st))
                return st;
        }
        // htslib's parser cuts the line it is given in place.
        parse_line_.l = 0;
        if (kputsn(line.data(), line.size(), &parse_line_) < 0 ||
            vcf_parse(&parse_line_, hdr_, rec_) < 0)
            return refused();
        return take_parsed_record();
    }

    // Takes the current line with our own reader when it has the usual shape and htslib would
    // read it without a fault; false leaves the line as it was, for htslib. Any fault of the
    // line is thus found and told by htslib's path, in its words.
    bool take_usual_line(std::string_view line, JobStatus& status) {
        // htslib's parser keeps a scratch buffer in the header, made by the first record it
        // parses with sample columns, and a few malformed records fail only while there is none
        // yet. Until it is made, every line goes to htslib, so that its history, and what it
        // makes of those records, is the same whether or not our reader takes lines.
        if (hdr_->mem.s == nullptr)
            return false;
        VcfTextLine fields;
        if (!read_vcf_text_line(line, copy_.samples.size(), fields, wide_, kinds_) ||
            !header_declares(fields))
            return false;
        vcf_alleles(fields, alleles_);
        if (has_symbolic(alleles_)) {
            ++notes_.skipped_symbolic_records;
            return true;
        }
        if (!allele_fault(alleles_).empty() || fields.highest_code > alleles_.size())
            return false;
        status = keep_record(fields.chrom, std::string(fields.pos), fields.id);
        return true;
    }

    // Whether htslib reads the line's CHROM, FILTER, INFO and FORMAT without a fault and
    // without adding to the header: the contig and every key are declared, GT as a String
    // (htslib reads GT of another type as numbers, not calls). An INFO key with a value is left
    // to htslib, which checks the value against the key's type.
    bool header_declares(const VcfTextLine& line) {
        if (bcf_hdr_name2id(hdr_, key(line.chrom)) < 0)
            return false;
        const int gt = bcf_hdr_id2int(hdr_, BCF_DT_ID, "GT");
        if (!bcf_hdr_idinfo_exists(hdr_, BCF_HL_FMT, gt) ||
            bcf_hdr_id2type(hdr_, BCF_HL_FMT, gt) != BCF_HT_STR)
            return false;
        return keys_declared(line.filter, false) && keys_declared(line.info, true);
    }

    // A FILTER or INFO column: "." or keys the header declares, one ';' between two.
    bool keys_declared(std::string_view column, bool info) {
        if (column == ".")
            return true;
        for (std::size_t keys = 0;; ++keys) {
            const std::size_t semicolon = column.find(';');
            const std::string_view name = column.substr(0, semicolon);
            if (name.empty() || keys == kMostKeys ||
                (info && name.find('=') != std::string_view::npos))
                return false;
            const int id = bcf_hdr_id2int(hdr_, BCF_DT_ID, key(name));
            if (info ? !bcf_hdr_idinfo_exists(hdr_, BCF_HL_INFO, id) : id < 0)
                return false;
            if (semicolon == std::string_view::npos)
                return true;
            column.remove_prefix(semicolon + 1);
        }
    }

    // `text` as a C string for htslib's dictionaries.
    const char* key(std::string_view text) {
        key_.assign(text);
        return key_.c_str();
    }

    JobStatus take_parsed_record() {
        // Contigs and tags the header does not declare are added by htslib and harmless.
        const int faults = rec_->errcode & ~(BCF_ERR_CTG_UNDEF | BCF_ERR_TAG_UNDEF);
        if (faults != 0 || bcf_unpack(rec_, BCF_UN_STR) != 0)
            return refused();
        alleles_.assign(rec_->d.allele, rec_->d.allele + rec_->n_allele);
        if (has_symbolic(alleles_)) {
            ++notes_.skipped_symbolic_records;
            return JobStatus::ok();
        }
        if (const std::string what = allele_fault(alleles_); !what.empty())
            return fault(what);
        if (JobStatus st = decode_calls(alleles_.size()); !st.succeeded())
            return st;
        return keep_record(bcf_seqname_safe(hdr_, rec_), std::to_string(rec_->pos + 1), rec_->d.id);
    }

    // Fills `wide_` with the record's calls, two allele codes per sample, and `kinds_` with
    // each sample's kind of call.
    JobStatus decode_calls(std::size_t n_alleles) {
        const std::size_t samples = copy_.samples.size();
        if (!gt_stored_as_numbers())
            return refused();
        const int values = bcf_get_genotypes(hdr_, rec_, &gt_, &gt_size_);
        if (values <= 0) {  // no GT: every call missing
            std::fill(wide_.begin(), wide_.end(), AlleleCode{0});
            std::fill(kinds_.begin(), kinds_.end(), std::uint8_t{0});
            return JobStatus::ok();
        }
        const std::size_t ploidy = static_cast<std::size_t>(values) / samples;
        for (std::size_t i = 0; i < samples; ++i) {
            const std::int32_t* g = gt_ + i * ploidy;
            std::size_t n = 0;
            while (n < ploidy && g[n] != bcf_int32_vector_end)
                ++n;
            if (n > 2)
                return fault("sample '" + sample_id(i) + "' has a call of " + std::to_string(n) +
                             " alleles; calls are haploid or diploid");
            AlleleCode code[2] = {0, 0};
            bool called = false;
            for (std::size_t h = 0; h < n; ++h) {
                if (g[h] == bcf_int32_missing || bcf_gt_is_missing(g[h]))
                    continue;
                const int allele = bcf_gt_allele(g[h]);
                if (allele < 0 || static_cast<std::size_t>(allele) >= n_alleles)
                    return fault("sample '" + sample_id(i) + "' calls allele " +
                                 std::to_string(allele) + ", but the record has " +
                                 std::to_string(n_alleles) + " alleles");
                code[h] = static_cast<AlleleCode>(allele + 1);
                called = true;
            }
            if (n == 1)
                code[1] = code[0];
            kinds_[i] = !called ? 0 : n == 1 ? kHaploidCall : kDiploidCall;
            wide_[2 * i] = code[0];
            wide_[2 * i + 1] = code[1];
        }
        return JobStatus::ok();
    }

    // A malformed record can leave its GT stored as text, and htslib then ends the program
    // when asked for the genotypes instead of failing: such a record is refused first.
    bool gt_stored_as_numbers() {
        const bcf_fmt_t* gt = bcf_get_fmt(hdr_, rec_, "GT");
        if (gt == nullptr || gt->p == nullptr)
            return true;  // no GT: htslib says so
        return gt->type == BCF_BT_INT8 || gt->type == BCF_BT_INT16 || gt->type == BCF_BT_INT32 ||
               gt->type == BCF_BT_FLOAT;
    }

    // Adds the record whose alleles are `alleles_` and whose calls are in `wide_` and
    // `kinds_`, whichever reader found them.
    JobStatus keep_record(std::string_view chrom_text, const std::string& pos,
                          std::string_view id) {
        note_calls();
        const std::string chrom(chrom_text);
        // An ID column may hold several IDs, ";"-separated; the first names the SNP (a ";"
        // would split the RDF's column names).
        if (const std::size_t semicolon = id.find(';'); semicolon != std::string_view::npos) {
            id = id.substr(0, semicolon);
            ++notes_.several_id_records;
        }
        if (std::string fault = rdf_name_fault("SNP name", id); !fault.empty())
            return this->fault(fault);
        copy_.snps.names.push_back(id.empty() || id == "." ? chrom + ":" + pos : std::string(id));
        copy_.snps.positions.push_back(pos);
        copy_.snps.chromosomes.push_back(chrom);
        copy_.rows.push_back(
            {written_ + out_.size(), static_cast<std::uint32_t>(copy_.alleles.size()), false});
        for (const std::string_view allele : alleles_)
            copy_.alleles.emplace_back(allele);
        return write_row(copy_.rows.back());
    }

    // Notes each sample's kind of call and the two-bit code of each call where all fit.
    void note_calls() {
        // Plain pointers: stores through bytes may alias anything, and the loop would reload
        // every vector's data on each call otherwise.
        const std::size_t samples = copy_.samples.size();
        const AlleleCode* codes = wide_.data();
        const std::uint8_t* kinds = kinds_.data();
        std::uint8_t* calls = calls_.data();
        std::uint8_t* narrow = narrow_.data();
        // Any bit above the lowest two: a call without a two-bit code, or an allele code above 3.
        unsigned odd = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            calls[i] |= kinds[i];
            const unsigned a = codes[2 * i];
            const unsigned b = codes[2 * i + 1];
            narrow[i] = kNarrowOf[4 * (a & 3u) + (b & 3u)];
            odd |= narrow[i] | a | b;
        }
        all_narrow_ = (odd & ~3u) == 0;
    }

    // Appends the record's calls to the copy: two bits per sample when every call fits.
    JobStatus write_row(VcfRow& row) {
        const std::size_t samples = copy_.samples.size();
        row.wide = !all_narrow_;
        if (all_narrow_) {
            const std::size_t at = out_.size();
            out_.resize(at + (samples + 3) / 4, 0);
            unsigned char* to = out_.data() + at;
            const std::uint8_t* from = narrow_.data();
            std::size_t i = 0;
            for (; i + 4 <= samples; i += 4, from += 4)
                *to++ = static_cast<unsigned char>(from[0] | from[1] << 2 | from[2] << 4 |
                                                   from[3] << 6);
            for (unsigned shift = 0; i < samples; ++i, shift += 2)
                *to |= static_cast<unsigned char>(*from++ << shift);
        } else {
            out_.insert(out_.end(), wide_.begin(), wide_.end());
        }
        if (out_.size() >= (std::size_t{1} << 20) && !flush())
            return write_failed();
        return JobStatus::ok();
    }

    bool flush() {
        if (!write_fully(copy_.fd, out_.data(), out_.size()))
            return false;
        written_ += out_.size();
        out_.clear();
        return true;
    }

    std::string sample_id(std::size_t i) const { return std::string(copy_.sample_id(i)); }

    // More FILTER or INFO keys than this on a line are left to htslib, which limits them.
    static constexpr std::size_t kMostKeys = 64;

    const std::string& path_;
    VcfCopy& copy_;
    SourceNotes& notes_;
    JobSteps* steps_;
    unsigned long long size_ = 0;  // of the file on disk
    VcfLines lines_;
    htsFile* fp_ = nullptr;
    bcf_hdr_t* hdr_ = nullptr;
    bcf1_t* rec_ = nullptr;
    bool text_ = true;
    std::int32_t* gt_ = nullptr;
    int gt_size_ = 0;
    std::size_t records_ = 0;
    std::string key_;
    unsigned threads_ = 1;
    std::size_t line_number_ = 0;  // of the line being decoded
    kstring_t parse_line_ = {0, 0, nullptr};
    std::vector<std::string_view> alleles_;  // the record's, REF first
    std::vector<std::uint8_t> calls_;        // per sample: kHaploidCall | kDiploidCall
    std::vector<AlleleCode> wide_;           // the record's calls, two codes per sample
    std::vector<std::uint8_t> kinds_;        // the kind of each sample's call in the record
    std::vector<std::uint8_t> narrow_;       // the same as two-bit codes, where `all_narrow_`
    bool all_narrow_ = true;
    std::vector<unsigned char> out_;  // rows not yet written
    unsigned long long written_ = 0;  // bytes of the copy written so far
};

}  // namespace

JobStatus decode_vcf(const std::string& path, unsigned threads, VcfLines lines, VcfCopy& copy,
                     SourceNotes& notes, JobSteps* steps) {
    // htslib writes its own messages to stderr; ours name the file and line instead.
    hts_set_log_level(HTS_LOG_OFF);
    copy.fd = open_scratch_file("brenn-vcf");
    if (copy.fd < 0)
        return JobStatus::cannot_open(path,
                                      "cannot create a scratch copy of its calls in the "
                                      "temporary folder");
    VcfDecoder decoder(path, copy, notes, steps, lines);
    if (JobStatus st = decoder.open_header(threads); !st.succeeded())
        return st;
    if (JobStatus st = decoder.read_records(); !st.succeeded())
        return st;
    decoder.set_sex_from_ploidy();
    return JobStatus::ok();
}

}  // namespace brenn
