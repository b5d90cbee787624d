#pragma once

// The kept samples' calls as distinct patterns. Men whose calls are identical (the same
// symbols and the same missing positions) share one pattern, so the fill, the missing-data
// policy and the network cost what the distinct patterns cost, not what the men do: a biobank
// of 250,000 men holds a few thousand haplotypes. A pattern is two bit planes of one bit per
// column: `called` where the sample has a call, `second` where the call is the column's second
// state (states in the order the kept samples show them). A third state is stored as the first:
// such a column is left out, so its bits are never read. Cost: two bits per column and distinct
// pattern, one index per kept sample, and a hash slot per pattern while they are collected.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brenn::mjn {

// Rows of `words` 64-bit words, each stored once; find_or_add gives a row's index, new rows
// numbered in the order they first come.
class DistinctRows {
  public:
    explicit DistinctRows(std::size_t words) : words_(words) {}

    std::size_t words() const { return words_; }
    std::size_t size() const { return hashes_.size(); }
    const std::vector<std::uint64_t>& rows() const { return rows_; }
    std::vector<std::uint64_t> take_rows() { return std::move(rows_); }
    const std::uint64_t* row(std::size_t i) const { return rows_.data() + i * words_; }

    // The index of `row` (`words` words), added when it is new.
    std::size_t find_or_add(const std::uint64_t* row);

  private:
    void grow();

    std::size_t words_;
    std::vector<std::uint64_t> rows_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint32_t> slots_;  // open addressing: row index + 1, 0 for empty
};

struct CallPatterns {
    std::size_t columns = 0;
    std::size_t words = 0;  // per plane: ceil(columns / 64)
    std::size_t patterns = 0;
    std::vector<std::uint64_t> called;    // patterns x words
    std::vector<std::uint64_t> second;    // patterns x words
    std::vector<std::size_t> pattern_of;  // per kept sample, in file order

    std::size_t count() const { return patterns; }
    const std::uint64_t* called_row(std::size_t p) const { return called.data() + p * words; }
    const std::uint64_t* second_row(std::size_t p) const { return second.data() + p * words; }
    bool is_called(std::size_t p, std::size_t k) const {
        return (called[p * words + k / 64] >> (k % 64)) & 1U;
    }
    bool is_second(std::size_t p, std::size_t k) const {
        return (second[p * words + k / 64] >> (k % 64)) & 1U;
    }
};

// Takes the RDF's sequences one by one in file order and keeps those of the samples that
// pass the missing-call share, as patterns; counts each column's missing calls and collects
// its states (at most three: a third is enough to leave the column out) among the kept ones.
class PatternCollector {
  public:
    PatternCollector(std::size_t columns, double max_missing_samples);

    // False when the sample has too many missing calls (it is dropped).
    bool add(std::string_view sequence);

    const std::vector<std::size_t>& missing_per_column() const { return missing_per_column_; }
    const std::vector<std::string>& states() const { return states_; }
    std::size_t kept() const { return pattern_of_.size(); }
    // The patterns collected; the collector is spent.
    CallPatterns finish();

  private:
    std::size_t columns_;
    std::size_t words_;
    double max_missing_samples_;
    std::vector<std::size_t> missing_per_column_;
    std::vector<std::string> states_;
    std::vector<std::array<char, 2>> first_two_;  // the first two states, for the common case
    DistinctRows rows_;  // called plane then second plane, 2 x words per row
    std::vector<std::size_t> pattern_of_;
    std::vector<std::uint64_t> scratch_;
};

// The patterns over `columns` (ascending indexes into the patterns' columns) alone; patterns
// that differ only in other columns become one, numbered in the order they first come. With
// every column kept, the patterns as they are.
CallPatterns keep_columns(CallPatterns&& patterns, const std::vector<std::size_t>& columns);

}  // namespace brenn::mjn
