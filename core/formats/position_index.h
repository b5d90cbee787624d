#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brenn {

// Finds the rows of a position-keyed table that name a given position. A row names either one
// exact key (compared as text) or an inclusive range of positions. Ranges are kept as ranges:
// a range of fifty million positions costs one entry, and a lookup still gives what writing
// out every position of the range as a plain decimal key would give. Row numbers are the order
// in which rows were added (file order); lookups return them ascending.
class PositionIndex {
  public:
    // Room for `rows` rows with exact keys, so that a large table is not rehashed and moved as
    // it grows.
    void reserve(std::size_t rows);
    void add_exact(std::string key, std::uint32_t row);
    // A reversed range (first > last) names no position and is not stored.
    void add_range(std::int64_t first, std::int64_t last, std::uint32_t row);

    // Sorts the ranges for interval search. Ranges added later are still found (by a linear
    // scan) until the next call, so lookups are always right, and fast once this has run.
    void index_ranges();

    // The rows that name `position`, ascending; `out` is cleared first.
    void rows_at(std::string_view position, std::vector<std::uint32_t>& out) const;

    bool empty() const { return exact_.empty() && ranges_.empty(); }

  private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Rows with the same exact key are chained through next_row_, in the order they came.
    struct Chain {
        std::uint32_t head;
        std::uint32_t tail;
    };
    struct Range {
        std::int64_t first;
        std::int64_t last;
        std::uint32_t row;
    };

    void collect_ranges(std::size_t lo, std::size_t hi, std::int64_t value,
                        std::vector<std::uint32_t>& out) const;

    std::unordered_map<std::string, Chain, TextHash, std::equal_to<>> exact_;
    std::vector<std::uint32_t> next_row_;  // by row; kNone ends a chain
    std::vector<Range> ranges_;            // [0, indexed_) sorted by first, then the rest
    std::vector<std::int64_t> max_last_;   // implicit search tree over the sorted part
    std::size_t indexed_ = 0;
};

}  // namespace brenn
