// The missing-data policy as it was first written, kept as the oracle of the fill by patterns:
// every sample with a missing call is compared with every other sample (fewest differences
// over the characters both have called, ties to the first in file order). Slow on purpose:
// it is the rule spelled out, not a way to run it.

#include "mjn/pairwise_fill_oracle.h"

#include "mjn/packed_sequences.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>

namespace brenn::mjn::oracle {

namespace {

constexpr char kMissing = 'N';

bool too_many(std::size_t missing, std::size_t total, double max_share) {
    return total > 0 && static_cast<double>(missing) > max_share * static_cast<double>(total);
}

// The called symbols of a column among the kept samples, in first-seen order (at most three
// are collected: a third is enough to leave the column out).
std::string column_states(const RdfData& rdf, const std::vector<std::size_t>& samples,
                          std::size_t column) {
    std::string states;
    for (std::size_t s : samples) {
        const char c = rdf.records[s].sequence[column];
        if (c != kMissing && states.find(c) == std::string::npos) {
            states += c;
            if (states.size() > 2)
                break;
        }
    }
    return states;
}

// Calls of the kept samples over the candidate columns as bits: `value` is set where the
// sample has the column's second state, `called` where it has a call at all.
struct CallBits {
    std::size_t words = 0;
    std::vector<std::uint64_t> value;
    std::vector<std::uint64_t> called;

    std::size_t differences(std::size_t a, std::size_t b) const {
        return static_cast<std::size_t>(differing_called_bits(
            &value[a * words], &value[b * words], &called[a * words], &called[b * words], words));
    }
};

CallBits encode_calls(const RdfData& rdf, const std::vector<std::size_t>& samples,
                      const std::vector<std::size_t>& columns,
                      const std::vector<std::string>& states) {
    CallBits bits;
    bits.words = (columns.size() + 63) / 64;
    bits.value.assign(samples.size() * bits.words, 0);
    bits.called.assign(samples.size() * bits.words, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string& seq = rdf.records[samples[i]].sequence;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const char c = seq[columns[k]];
            if (c == kMissing)
                continue;
            const std::uint64_t bit = std::uint64_t{1} << (k % 64);
            bits.called[i * bits.words + k / 64] |= bit;
            if (states[k].size() > 1 && c == states[k][1])
                bits.value[i * bits.words + k / 64] |= bit;
        }
    }
    return bits;
}

// Fills every missing call of sample `i` (an index into the kept samples) from the nearest
// kept sample that has the column called; `rows` are the unfilled calls, `out` the row to fill.
std::size_t fill_sample(const CallBits& bits, const std::vector<std::string>& rows, std::size_t i,
                        std::string& out) {
    std::vector<std::size_t> missing;
    for (std::size_t k = 0; k < out.size(); ++k)
        if (out[k] == kMissing)
            missing.push_back(k);
    if (missing.empty())
        return 0;
    // One pass over the other samples keeps, per missing column, the nearest sample that has
    // it called; a later sample must be strictly nearer, so ties go to the first.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> best_diff(missing.size(), kNone);
    std::vector<std::size_t> best(missing.size(), kNone);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        if (t == i)
            continue;
        const std::size_t diff = bits.differences(i, t);
        for (std::size_t m = 0; m < missing.size(); ++m)
            if (diff < best_diff[m] && rows[t][missing[m]] != kMissing)
                best_diff[m] = diff, best[m] = t;
    }
    std::size_t filled = 0;
    for (std::size_t m = 0; m < missing.size(); ++m) {
        if (best[m] == kNone)
            continue;
        out[missing[m]] = rows[best[m]][missing[m]];
        ++filled;
    }
    return filled;
}

// Fills every sample on all cores; each sample reads only the unfilled rows, so the result
// does not depend on the number of threads.
std::size_t fill_all(const CallBits& bits, const std::vector<std::string>& rows,
                     std::vector<std::string>& filled_rows) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    std::vector<std::size_t> filled(threads, 0);
    std::vector<std::thread> pool;
    auto work = [&](unsigned t) {
        for (std::size_t i = t; i < rows.size(); i += threads)
            filled[t] += fill_sample(bits, rows, i, filled_rows[i]);
    };
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& th : pool)
        th.join();
    std::size_t total = 0;
    for (std::size_t f : filled)
        total += f;
    return total;
}

}  // namespace

CleanData pairwise_missing_data_policy(const RdfData& rdf, const MissingDataPolicy& policy) {
    CleanData clean;
    const std::size_t n_columns = rdf.names.size();

    for (std::size_t s = 0; s < rdf.records.size(); ++s) {
        const std::string& seq = rdf.records[s].sequence;
        const auto missing = static_cast<std::size_t>(std::count(seq.begin(), seq.end(), kMissing));
        if (too_many(missing, n_columns, policy.max_missing_samples))
            clean.dropped_samples.push_back(s);
        else
            clean.samples.push_back(s);
    }

    // Columns that pass the missing-call and state checks; their states in first-seen order.
    std::vector<std::size_t> candidates;
    std::vector<std::string> states;
    for (std::size_t c = 0; c < n_columns; ++c) {
        std::size_t missing = 0;
        for (std::size_t s : clean.samples)
            missing += rdf.records[s].sequence[c] == kMissing;
        if (too_many(missing, clean.samples.size(), policy.max_missing_per_character)) {
            clean.left_out.push_back({c, LeftOutReason::Missing});
            continue;
        }
        std::string st = column_states(rdf, clean.samples, c);
        if (st.size() > 2) {
            clean.left_out.push_back({c, LeftOutReason::MoreThanTwoStates});
            continue;
        }
        if (st.size() < 2) {
            // One state (or none at all): filling copies called states, so it stays invariant.
            clean.left_out.push_back({c, LeftOutReason::Invariant});
            continue;
        }
        candidates.push_back(c);
        states.push_back(std::move(st));
    }

    std::vector<std::string> rows(clean.samples.size());
    for (std::size_t i = 0; i < clean.samples.size(); ++i) {
        const std::string& seq = rdf.records[clean.samples[i]].sequence;
        rows[i].reserve(candidates.size());
        for (std::size_t c : candidates)
            rows[i] += seq[c];
    }
    const CallBits bits = encode_calls(rdf, clean.samples, candidates, states);
    clean.sequences = rows;
    clean.filled_calls = fill_all(bits, rows, clean.sequences);

    // Filling copies called states, so every candidate still has its two states.
    clean.columns = std::move(candidates);
    std::sort(
        clean.left_out.begin(), clean.left_out.end(),
        [](const LeftOutCharacter& a, const LeftOutCharacter& b) { return a.column < b.column; });
    return clean;
}

}  // namespace brenn::mjn::oracle
