#include "formats/haplotype_files.h"

#include <algorithm>

#include "common/fields.h"

namespace brenn {

JobStatus HaplotypeFiles::open(const std::string& rdf_path, const std::string& fasta_path) {
    rdf_path_ = rdf_path;
    fasta_path_ = fasta_path;
    if (!rdf_.open(rdf_path))
        return JobStatus::cannot_open(rdf_path, "cannot create the RDF file");
    if (!fasta_.open(fasta_path))
        return JobStatus::cannot_open(fasta_path, "cannot create the FASTA file");
    return JobStatus::ok();
}

void HaplotypeFiles::write_rdf_title() {
    rdf_.write_line("  ;1.0");
}

void HaplotypeFiles::write_rdf_columns(const std::vector<std::string>& short_names) {
    for (const std::string& name : short_names) {
        rdf_.write(name);
        rdf_.write(';');
    }
    rdf_.end_line();
    for (std::size_t i = 0; i < short_names.size(); ++i)
        rdf_.write("10;");
    rdf_.end_line();
}

char long_allele_column_symbol(std::string_view first, std::string_view second,
                               std::string_view allele) {
    if (allele == "0" || (allele != first && allele != second))
        return 'N';
    if (first.size() != second.size()) {
        const std::string_view other = allele == first ? second : first;
        return allele.size() > other.size() ? 'B' : '-';
    }
    std::size_t i = 0;
    while (i < first.size() && first[i] == second[i])
        ++i;
    return i < allele.size() ? allele[i] : 'N';
}

void HaplotypeRecords::reserve(std::size_t samples, std::size_t id_bytes,
                               std::size_t sequence_bytes) {
    const std::size_t record = id_bytes + sequence_bytes + 12;  // ">" ";1;;;;;;;\n" "\n"
    rdf_.reserve(samples * record);
    records_.reserve(samples);
}

char* HaplotypeRecords::start_record(std::string_view sample_id, std::size_t room) {
    static constexpr std::string_view kRdfFields = ";1;;;;;;;\n";
    const std::size_t id_size = 1 + sample_id.size();
    pending_ = {committed_, id_size, committed_ + id_size + kRdfFields.size(), 0};
    rdf_.resize(pending_.sequence + room);
    char* at = rdf_.data() + committed_;
    *at++ = '>';
    at = std::copy(sample_id.begin(), sample_id.end(), at);
    return std::copy(kRdfFields.begin(), kRdfFields.end(), at);
}

void HaplotypeRecords::end_record(std::size_t sequence_size) {
    pending_.sequence_size = sequence_size + 1;
    committed_ = pending_.sequence + sequence_size;
    rdf_.resize(committed_ + 1);
    rdf_[committed_++] = '\n';
    records_.push_back(pending_);
}

void HaplotypeRecords::fasta_pieces(std::vector<std::string_view>& to) const {
    const std::string_view text = rdf_text();
    to.clear();
    to.reserve(3 * records_.size());
    for (const Record& r : records_) {
        to.push_back(text.substr(r.begin, r.id_size));
        to.emplace_back("\n");
        to.push_back(text.substr(r.sequence, r.sequence_size));
    }
}

RecordBytes HaplotypeRecords::bytes() const {
    RecordBytes b{committed_, 0};
    for (const Record& r : records_)
        b.fasta += r.id_size + 1 + r.sequence_size;
    return b;
}

void HaplotypeFiles::end_header() {
    start_ = {rdf_.flush(), fasta_.flush()};
}

JobStatus HaplotypeFiles::write_records_at(const HaplotypeRecords& records, RecordBytes at,
                                           std::vector<std::string_view>& pieces,
                                           bool fasta_first) {
    const auto write_rdf = [&] {
        const std::string_view rdf_text = records.rdf_text();
        return rdf_.write_pieces_at(start_.rdf + at.rdf, {&rdf_text, 1})
                   ? JobStatus::ok()
                   : JobStatus::cannot_write(rdf_path_, "writing the RDF file failed");
    };
    const auto write_fasta = [&] {
        records.fasta_pieces(pieces);
        return fasta_.write_pieces_at(start_.fasta + at.fasta, pieces)
                   ? JobStatus::ok()
                   : JobStatus::cannot_write(fasta_path_, "writing the FASTA file failed");
    };
    JobStatus first = fasta_first ? write_fasta() : write_rdf();
    if (!first.succeeded())
        return first;
    return fasta_first ? write_rdf() : write_fasta();
}

JobStatus HaplotypeFiles::close() {
    const bool rdf_ok = rdf_.close();
    const bool fasta_ok = fasta_.close();
    if (!rdf_ok)
        return JobStatus::cannot_write(rdf_path_, "writing the RDF file failed");
    if (!fasta_ok)
        return JobStatus::cannot_write(fasta_path_, "writing the FASTA file failed");
    return JobStatus::ok();
}

}  // namespace brenn
