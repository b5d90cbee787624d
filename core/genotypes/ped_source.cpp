#include "genotypes/ped_source.h"

#include <algorithm>

#include "common/line_reader.h"
#include "common/rdf_names.h"
#include "genotypes/map_reader.h"
#include "genotypes/ped_line.h"

namespace brenn {

bool ped_sample_record(std::string_view line, SampleRecord& record, std::size_t& fields) {
    FieldCursor cursor(line);
    std::string_view lead[kPedLeadingFields];
    fields = read_leading_fields(cursor, lead);
    if (fields < kPedLeadingFields)
        return false;
    record.id = lead[kPedSampleField];
    record.sex = lead[kPedSexField];
    const char* rest = cursor.position();
    record.pairs =
        std::string_view(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
    return true;
}

JobStatus PedSource::open(const std::string& ped_path, const std::string& map_path,
                          std::size_t chunk_bytes, std::unique_ptr<GenotypeSource>& source) {
    std::unique_ptr<PedSource> ped(
        new PedSource(ped_path, map_path, std::max<std::size_t>(chunk_bytes, 1)));
    if (!ped->file_.open(ped_path, ped->chunk_bytes_))
        return JobStatus::cannot_open(ped_path, "cannot open the PED file");
    ped->first_size_ = ped->file_.size();
    if (JobStatus st = ped->read_pair_count(); !st.succeeded())
        return st;
    source = std::move(ped);
    return JobStatus::ok();
}

// Every line is checked against the pair count of the file's first non-blank line; a
// malformed first line, or none at all, stops the job.
JobStatus PedSource::read_pair_count() {
    LineReader reader;
    if (!reader.open(ped_path_))
        return JobStatus::cannot_open(ped_path_, "cannot open the PED file");
    std::string_view line;
    while (reader.next(line)) {
        if (is_blank(line))
            continue;
        SampleRecord record;
        std::size_t fields = 0;
        if (!ped_sample_record(line, record, fields))
            return JobStatus::malformed(ped_path_,
                                        ped_shape_fault(fields, 0).describe_in(sample_file_kind()),
                                        reader.line_number());
        const std::size_t rest = FieldCursor(record.pairs).count_rest();
        if (rest % 2 != 0)
            return JobStatus::malformed(
                ped_path_,
                ped_shape_fault(kPedLeadingFields + rest, 0).describe_in(sample_file_kind()),
                reader.line_number());
        pairs_ = rest / 2;
        return JobStatus::ok();
    }
    if (reader.failed())
        return JobStatus::cannot_read(ped_path_, "reading the PED file failed");
    // Without a sample line there is nothing to write, and the MAP check would blame the MAP.
    return JobStatus::malformed(ped_path_, "the PED file holds no sample line");
}

unsigned long long PedSource::progress_after(std::size_t chunk) const {
    return std::min<unsigned long long>(static_cast<unsigned long long>(chunk + 1) * chunk_bytes_,
                                        file_.size());
}

ChunkRead PedSource::read_chunk(std::size_t index, SourceScratch& scratch,
                                const SampleVisitor& visit) const {
    ChunkRead read;
    std::string_view text;
    if (!file_.read_chunk(index, scratch.text, text)) {
        read.read_failed = true;
        return read;
    }
    ChunkLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (is_blank(line))
            continue;
        SampleRecord record;
        std::size_t fields = 0;
        if (!ped_sample_record(line, record, fields))
            read.fault = ped_shape_fault(fields, pairs_).describe_in(sample_file_kind());
        else if (read.fault = rdf_name_fault("sample ID", record.id); read.fault.empty())
            read.fault = visit(record);
        if (!read.fault.empty()) {
            read.fault_line = lines.line_number();
            break;
        }
    }
    read.lines = lines.line_number();
    return read;
}

JobStatus PedSource::read_snps(SnpList& snps) const {
    return read_map_file(map_path_, pairs_, snps);
}

// The PED lines of the samples: sample i is the (i+1)-th non-blank line.
std::vector<std::size_t> PedSource::sample_lines(const std::vector<std::uint64_t>& samples) const {
    std::vector<std::size_t> lines(samples.size(), 0);
    LineReader reader;
    if (samples.empty() || !reader.open(ped_path_))
        return lines;
    const std::uint64_t last = *std::max_element(samples.begin(), samples.end());
    std::uint64_t sample = 0;
    std::string_view line;
    while (sample <= last && reader.next(line)) {
        if (is_blank(line))
            continue;
        for (std::size_t k = 0; k < samples.size(); ++k)
            if (samples[k] == sample)
                lines[k] = reader.line_number();
        ++sample;
    }
    return lines;
}

JobStatus PedSource::reopen() {
    if (!file_.open(ped_path_, chunk_bytes_))
        return JobStatus::cannot_open(ped_path_, "cannot open the PED file a second time");
    if (file_.size() != first_size_)
        return JobStatus::inconsistent(ped_path_,
                                       "the PED file changed while the job was reading it");
    return JobStatus::ok();
}

}  // namespace brenn
