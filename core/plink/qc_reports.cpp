#include "plink/qc_reports.h"

#include <cstdint>
#include <string>

#include "common/number_format.h"
#include "common/text_writer.h"

namespace brenn {

namespace {

constexpr const char* kFemaleReportEnding = "_SNP_in_females.txt";
constexpr const char* kHeterozygousReportEnding = "_heterozygous_SNP_in_males.txt";
constexpr const char* kMissingReportEnding = "_missing_SNP_in_males.txt";
constexpr const char* kInvariantReportEnding = "_invariant_SNP_in_males.txt";

// What sits between the SNP name and position and the ISOGG cells of a row.
enum class LeadingCells { None, HeterozygousIds, MissingIds, Allele };

struct ReportKind {
    const char* file_ending;
    std::string title;
    const char* columns;
    LeadingCells leading;
    SnpReport lists;  // the SNPs whose report_of is this one
    // Empty lines after the last row (or after the column header when there is none).
    int (*trailing_empty_lines)(std::size_t rows, bool annotated);
};

// The female report ends with one empty line. The heterozygous and missing reports join their
// rows and end the block with one line end, so only an empty block leaves an empty line; the
// missing report adds one more in the plain layout. The invariant report ends with its last row.
int female_trailer(std::size_t, bool) {
    return 1;
}
int heterozygous_trailer(std::size_t rows, bool) {
    return rows == 0 ? 1 : 0;
}
int missing_trailer(std::size_t rows, bool annotated) {
    return (rows == 0 ? 1 : 0) + (annotated ? 0 : 1);
}
int invariant_trailer(std::size_t, bool) {
    return 0;
}

// The ISOGG and annotation cells of rows, and the annotation part of the column header.
class LookupCells {
  public:
    LookupCells(const IsoggTable& isogg, const AnnotationTable& annotation, bool annotated)
        : isogg_(isogg), annotation_(annotation), annotated_(annotated) {
        if (!annotated_)
            return;
        for (const std::string& name : annotation_.header()) {
            header_tail_ += '\t';
            header_tail_ += name;
        }
        // One empty cell per header name for a position the annotation file does not hold.
        no_annotation_.assign(annotation_.header().size(), '\t');
    }

    const std::string& header_tail() const { return header_tail_; }

    // Appends "\tmarker\thaplogroup" and, in the annotated layout, "\t" and the annotation
    // cells. `known` is false for a SNP without a MAP position: its cells stay empty.
    void append(std::string& row, const std::string& position, bool known) const {
        const auto entry = known ? isogg_.entry_at(position) : std::nullopt;
        row += '\t';
        if (entry)
            row += entry->markers;
        row += '\t';
        if (entry)
            row += entry->haplogroups;
        if (!annotated_)
            return;
        const auto values = known ? annotation_.values_at(position) : std::nullopt;
        if (!values) {
            row += no_annotation_;
            return;
        }
        row += '\t';
        for (std::size_t i = 0; i < values->size(); ++i) {
            if (i > 0)
                row += '\t';
            row += (*values)[i];
        }
    }

  private:
    const IsoggTable& isogg_;
    const AnnotationTable& annotation_;
    bool annotated_;
    std::string header_tail_;
    std::string no_annotation_;
};

void append_ids(std::string& row, const std::vector<SampleIdList>& ids_by_snp, std::size_t k) {
    static const SampleIdList none;
    const SampleIdList& ids = k < ids_by_snp.size() ? ids_by_snp[k] : none;
    row += '\t';
    row += std::to_string(ids.size());
    row += '\t';
    row += ids.joined();
}

JobStatus write_report(const std::string& path, const ReportKind& kind, const SnpTable& snps,
                       const LookupCells& cells, bool annotated) {
    std::size_t rows = 0;
    for (std::uint8_t c : snps.classes)
        rows += report_of(c) == kind.lists ? 1 : 0;

    TextWriter out;
    if (!out.open(path))
        return JobStatus::cannot_open(path, "cannot create the report file");
    out.write_line(kind.title);
    out.write_line("Number: " + std::to_string(rows));
    out.write(kind.columns);
    out.write_line(cells.header_tail());

    static const std::string no_text;
    std::string row;
    for (std::size_t k = 0; k < snps.classes.size(); ++k) {
        if (report_of(snps.classes[k]) != kind.lists)
            continue;
        // The job's input checks give every SNP a MAP line; should one be missing all the
        // same, its row shows empty name, position and annotation cells.
        const bool known = k < snps.names.size() && k < snps.positions.size();
        const std::string& position = known ? snps.positions[k] : no_text;
        row.clear();
        row += known ? snps.names[k] : no_text;
        row += '\t';
        row += position;
        switch (kind.leading) {
            case LeadingCells::None:
                break;
            case LeadingCells::HeterozygousIds:
                append_ids(row, snps.heterozygous_male_ids, k);
                break;
            case LeadingCells::MissingIds:
                append_ids(row, snps.missing_male_ids, k);
                break;
            case LeadingCells::Allele:
                row += '\t';
                if (k < snps.first_allele.size())
                    row += snps.first_allele[k];
                break;
        }
        cells.append(row, position, known);
        out.write_line(row);
    }
    for (int i = kind.trailing_empty_lines(rows, annotated); i > 0; --i)
        out.end_line();
    if (!out.close())
        return JobStatus::cannot_write(path, "writing the report file failed");
    return JobStatus::ok();
}

}  // namespace

std::vector<std::string> qc_report_paths(const QcReportSettings& settings) {
    std::vector<std::string> paths;
    if (writes_female_report(settings))
        paths.push_back(settings.output_base + kFemaleReportEnding);
    for (const char* ending :
         {kHeterozygousReportEnding, kMissingReportEnding, kInvariantReportEnding})
        paths.push_back(settings.output_base + ending);
    return paths;
}

JobStatus write_qc_reports(const QcReportSettings& settings, const SnpTable& snps,
                           const IsoggTable& isogg, const AnnotationTable& annotation,
                           std::vector<std::string>* written, const StagedOutputs* staged) {
    const bool annotated = use_annotated_layout(settings.annotation_enabled, annotation);
    const LookupCells cells(isogg, annotation, annotated);

    std::vector<ReportKind> reports;
    if (writes_female_report(settings)) {
        reports.push_back({kFemaleReportEnding,
                           "##### Y-SNPs detected in females and their calling rate > " +
                               format_threshold(settings.female_call_rate_threshold) + " #####",
                           "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup", LeadingCells::None,
                           SnpReport::Female, female_trailer});
    }
    reports.push_back({kHeterozygousReportEnding, "##### Y-SNPs with heterozygous alleles #####",
                       "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup",
                       LeadingCells::HeterozygousIds, SnpReport::Heterozygous,
                       heterozygous_trailer});
    reports.push_back({kMissingReportEnding,
                       "##### Y-SNPs with missing rate > " +
                           format_threshold(settings.missing_rate_threshold) + " #####",
                       "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup",
                       LeadingCells::MissingIds, SnpReport::Missing, missing_trailer});
    reports.push_back({kInvariantReportEnding, "##### Y-SNPs Invariants #####",
                       "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup",
                       LeadingCells::Allele, SnpReport::Invariant, invariant_trailer});

    for (const ReportKind& kind : reports) {
        const std::string path = settings.output_base + kind.file_ending;
        const std::string write_to = staged != nullptr ? staged->path(path) : path;
        if (JobStatus st = write_report(write_to, kind, snps, cells, annotated); !st.succeeded())
            return st;
        if (written != nullptr)
            written->push_back(path);
    }
    return JobStatus::ok();
}

}  // namespace brenn
