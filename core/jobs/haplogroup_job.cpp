#include "jobs/haplogroup_job.h"

#include "common/job_steps.h"
#include "genotypes/open_source.h"
#include "haplogroups/sample_calls.h"
#include "haplogroups/source_haplogroups.h"
#include "jobs/genotype_steps.h"
#include "passes/sample_pass.h"
#include "passes/tally_pass.h"

namespace brenn {

namespace {

std::string malformed_lines(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " malformed line" : " malformed lines");
}

}  // namespace

std::vector<std::string> haplogroup_summary_lines(const HaplogroupSummary& s) {
    std::string table = "Haplogroup table: " + s.table_path + " (" +
                        std::to_string(s.data_snps_used) + " of the data's SNPs used";
    if (s.malformed_table_lines > 0)
        table += "; " + malformed_lines(s.malformed_table_lines) + " skipped";
    table += ")";
    std::string men = "Men per major haplogroup (" + std::to_string(s.men) + " men):";
    const char* sep = " ";
    for (const auto& [major, count] : s.men_per_major) {
        men += sep + major + " " + std::to_string(count);
        sep = ", ";
    }
    return {table, men};
}

JobStatus load_haplogroup_table(const std::string& path, std::unique_ptr<HaplogroupSites>& sites,
                                HaplogroupSummary& summary) {
    HaplogroupTable table;
    if (JobStatus st = read_haplogroup_table(path, table); !st.succeeded())
        return st;
    sites = std::make_unique<HaplogroupSites>(table, HaplogroupTree());
    summary.table_path = path;
    summary.malformed_table_lines = table.malformed_lines;
    summary.first_malformed_line = table.first_malformed_line;
    summary.table_lines_not_a_clade = sites->lines_not_a_clade();
    if (table.malformed_lines > 0)
        summary.warnings.push_back(path + ": " + malformed_lines(table.malformed_lines) +
                                   " skipped (too few fields, an empty field, or a position "
                                   "that is neither a number nor NA); the first is line " +
                                   std::to_string(table.first_malformed_line));
    return JobStatus::ok();
}

JobStatus call_and_write_haplogroups(const HaplogroupSites& sites, GenotypeSource& source,
                                     const PassFrame& frame, const SampleLayout& layout,
                                     bool infer_sex, const GenotypeTally& tally,
                                     const std::vector<std::string>& positions,
                                     const std::string& calls_path, const StagedOutputs& outputs,
                                     HaplogroupSummary& summary) {
    const HaplogroupCaller caller(sites, data_snps_of(tally, positions));
    summary.data_snps_at_table_positions = caller.snps_at_table_positions();
    summary.data_snps_used = caller.snps_used();
    summary.allele_mismatches = caller.allele_mismatches();
    summary.strand_flips = caller.strand_flips();
    if (caller.snps_at_table_positions() == 0)
        summary.warnings.push_back(
            "none of the " + std::to_string(positions.size()) +
            " SNP positions of the data is in the haplogroup table " + summary.table_path +
            ": every man is unassigned. Are the data and the table on the same genome build "
            "(GRCh37 or GRCh38)?");

    std::vector<SampleCall> calls;
    if (JobStatus st = call_source_men(source, frame, layout, infer_sex, tally, caller, calls);
        !st.succeeded())
        return st;
    if (JobStatus st = write_haplogroup_calls(outputs.path(calls_path), calls); !st.succeeded())
        return st;
    summary.calls_path = calls_path;
    summary.men = calls.size();
    summary.men_per_major = men_per_major_haplogroup(calls);
    return JobStatus::ok();
}

namespace {

JobStatus call_into(const PlinkParams& params, const std::string& calls_path,
                    const StagedOutputs& outputs, HaplogroupSummary& sum, const ScanSettings& scan,
                    const JobControl* control) {
    std::unique_ptr<HaplogroupSites> sites;
    if (JobStatus st = load_haplogroup_table(params.haplogroup_table_path, sites, sum);
        !st.succeeded())
        return st;
    const std::vector<std::string> nothing_written;
    JobSteps steps(control, nothing_written);
    const bool decodes = opening_decodes(params.genotypes);
    if (decodes)
        steps.plan(kDecodingStep);
    steps.plan(kTallyStep);
    steps.plan(kHaplogroupStep);

    if (decodes && !steps.begin_next())
        return steps.cancelled();
    std::unique_ptr<GenotypeSource> source;
    SourceNotes notes;
    if (JobStatus st = open_genotype_source(params.genotypes, scan, source, notes, &steps);
        !st.succeeded())
        return st.was_cancelled() ? steps.cancelled() : st;
    if (!steps.begin_next())
        return steps.cancelled();
    PassFrame frame{1, scan, &steps};
    GenotypeTally tally(params.infer_sex, params.female_threshold);
    SampleLayout layout;
    if (JobStatus st = tally_samples(*source, frame, tally, layout); !st.succeeded())
        return st.was_cancelled() ? steps.cancelled() : st;
    SnpList snps;
    if (JobStatus st = source->read_snps(snps); !st.succeeded())
        return st;
    if (!steps.begin_next())
        return steps.cancelled();
    frame.number = 2;
    const JobStatus st =
        call_and_write_haplogroups(*sites, *source, frame, layout, params.infer_sex, tally,
                                   snps.positions, calls_path, outputs, sum);
    return st.was_cancelled() ? steps.cancelled() : st;
}

}  // namespace

JobStatus run_haplogroup_job(const PlinkParams& params, const std::string& calls_path,
                             HaplogroupSummary* summary, const ScanSettings& scan,
                             const JobControl* control) {
    HaplogroupSummary unused;
    HaplogroupSummary& sum = summary != nullptr ? *summary : unused;
    sum = HaplogroupSummary{};
    StagedOutputs outputs({calls_path});
    std::vector<std::string> inputs = genotype_input_paths(params.genotypes);
    inputs.push_back(params.haplogroup_table_path);
    JobStatus st = outputs.check(inputs);
    if (st.succeeded())
        st = call_into(params, calls_path, outputs, sum, scan, control);
    std::vector<std::string> completed;
    if (st.succeeded())
        completed.push_back(calls_path);
    return outputs.finish(std::move(st), completed);
}

}  // namespace brenn
