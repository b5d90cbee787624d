#include "mjn/missing_data.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "mjn/pattern_fill.h"

namespace brenn::mjn {

namespace {

bool too_many(std::size_t missing, std::size_t total, double max_share) {
    return total > 0 && static_cast<double>(missing) > max_share * static_cast<double>(total);
}

unsigned worker_threads(unsigned asked) {
    if (asked > 0)
        return asked;
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

void finish_collecting(PatternCollector& collector, CollectedCalls& out) {
    out.missing_per_column = collector.missing_per_column();
    out.states = collector.states();
    out.patterns = collector.finish();
}

}  // namespace

JobStatus read_collected_calls(const std::string& path, const MissingDataPolicy& policy,
                               RdfData& rdf, CollectedCalls& out) {
    out = CollectedCalls{};
    // The column count is known once the header is read, before the first sequence.
    std::unique_ptr<PatternCollector> collector;
    const RdfSequenceSink take = [&](std::size_t record, std::string_view sequence) {
        if (!collector)
            collector =
                std::make_unique<PatternCollector>(rdf.names.size(), policy.max_missing_samples);
        (collector->add(sequence) ? out.samples : out.dropped_samples).push_back(record);
    };
    if (JobStatus st = read_rdf_records(path, rdf, take); !st.succeeded())
        return st;
    finish_collecting(*collector, out);
    return JobStatus::ok();
}

CollectedCalls collect_calls(const RdfData& rdf, const MissingDataPolicy& policy) {
    CollectedCalls out;
    PatternCollector collector(rdf.names.size(), policy.max_missing_samples);
    for (std::size_t s = 0; s < rdf.records.size(); ++s)
        (collector.add(rdf.records[s].sequence) ? out.samples : out.dropped_samples).push_back(s);
    finish_collecting(collector, out);
    return out;
}

CleanHaplotypes clean_collected_calls(CollectedCalls&& calls, const MissingDataPolicy& policy,
                                      unsigned threads) {
    CleanHaplotypes clean;
    clean.samples = std::move(calls.samples);
    clean.dropped_samples = std::move(calls.dropped_samples);

    // Columns that pass the missing-call and state checks.
    std::vector<std::string> states;
    for (std::size_t c = 0; c < calls.states.size(); ++c) {
        if (too_many(calls.missing_per_column[c], clean.samples.size(),
                     policy.max_missing_per_character)) {
            clean.left_out.push_back({c, LeftOutReason::Missing});
            continue;
        }
        const std::string& st = calls.states[c];
        if (st.size() > 2) {
            clean.left_out.push_back({c, LeftOutReason::MoreThanTwoStates});
            continue;
        }
        if (st.size() < 2) {
            // One state (or none at all): filling copies called states, so it stays invariant.
            clean.left_out.push_back({c, LeftOutReason::Invariant});
            continue;
        }
        clean.columns.push_back(c);
        states.push_back(st);
    }

    CallPatterns patterns = keep_columns(std::move(calls.patterns), clean.columns);
    calls.patterns = CallPatterns{};
    const FilledPatterns filled = fill_patterns(patterns, worker_threads(threads));
    clean.patterns = patterns.count();
    for (std::size_t p : patterns.pattern_of)
        clean.filled_calls += filled.filled[p];

    // Filled patterns that agree become one sequence; filling copies called states, so every
    // column still has its two states.
    DistinctRows distinct(patterns.words);
    std::vector<std::size_t> sequence_of_pattern(patterns.count());
    for (std::size_t p = 0; p < patterns.count(); ++p)
        sequence_of_pattern[p] = distinct.find_or_add(filled.second.data() + p * patterns.words);
    clean.sequences.resize(distinct.size());
    for (std::size_t h = 0; h < distinct.size(); ++h) {
        const std::uint64_t* row = distinct.row(h);
        std::string& seq = clean.sequences[h];
        seq.resize(clean.columns.size());
        for (std::size_t k = 0; k < clean.columns.size(); ++k)
            seq[k] = states[k][(row[k / 64] >> (k % 64)) & 1U];
    }
    clean.sequence_of.reserve(patterns.pattern_of.size());
    for (std::size_t p : patterns.pattern_of)
        clean.sequence_of.push_back(sequence_of_pattern[p]);
    std::sort(
        clean.left_out.begin(), clean.left_out.end(),
        [](const LeftOutCharacter& a, const LeftOutCharacter& b) { return a.column < b.column; });
    return clean;
}

CleanData apply_missing_data_policy(const RdfData& rdf, const MissingDataPolicy& policy) {
    CleanHaplotypes h = clean_collected_calls(collect_calls(rdf, policy), policy);
    CleanData clean;
    clean.samples = std::move(h.samples);
    clean.columns = std::move(h.columns);
    clean.dropped_samples = std::move(h.dropped_samples);
    clean.left_out = std::move(h.left_out);
    clean.filled_calls = h.filled_calls;
    clean.sequences.reserve(h.sequence_of.size());
    for (std::size_t s : h.sequence_of)
        clean.sequences.push_back(h.sequences[s]);
    return clean;
}

}  // namespace brenn::mjn
