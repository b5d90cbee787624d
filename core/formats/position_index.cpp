#include "formats/position_index.h"

#include <algorithm>

#include "formats/range_key.h"

namespace brenn {

void PositionIndex::reserve(std::size_t rows) {
    exact_.reserve(rows);
    next_row_.reserve(rows);
}

void PositionIndex::add_exact(std::string key, std::uint32_t row) {
    if (next_row_.size() <= row)
        next_row_.resize(row + 1, kNone);
    auto [it, inserted] = exact_.try_emplace(std::move(key), Chain{row, row});
    if (!inserted) {
        next_row_[it->second.tail] = row;
        it->second.tail = row;
    }
}

void PositionIndex::add_range(std::int64_t first, std::int64_t last, std::uint32_t row) {
    if (first > last)
        return;
    ranges_.push_back({first, last, row});
}

// The sorted ranges form an implicit balanced search tree: the node of [lo, hi) is its middle
// element, and max_last_ at that index holds the largest last bound within [lo, hi). A lookup
// then visits only subtrees that can hold a match.
namespace {
std::int64_t build_max_last(const std::vector<std::int64_t>& lasts, std::size_t lo, std::size_t hi,
                            std::vector<std::int64_t>& max_last) {
    if (lo >= hi)
        return INT64_MIN;
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::int64_t m = std::max({lasts[mid], build_max_last(lasts, lo, mid, max_last),
                                     build_max_last(lasts, mid + 1, hi, max_last)});
    max_last[mid] = m;
    return m;
}
}  // namespace

void PositionIndex::index_ranges() {
    if (indexed_ == ranges_.size())
        return;
    std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) {
        return a.first != b.first ? a.first < b.first : a.row < b.row;
    });
    std::vector<std::int64_t> lasts(ranges_.size());
    for (std::size_t i = 0; i < ranges_.size(); ++i)
        lasts[i] = ranges_[i].last;
    max_last_.assign(ranges_.size(), INT64_MIN);
    build_max_last(lasts, 0, ranges_.size(), max_last_);
    indexed_ = ranges_.size();
}

void PositionIndex::collect_ranges(std::size_t lo, std::size_t hi, std::int64_t value,
                                   std::vector<std::uint32_t>& out) const {
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (max_last_[mid] < value)
            return;
        collect_ranges(lo, mid, value, out);
        if (ranges_[mid].first > value)
            return;  // so does every first bound to the right
        if (ranges_[mid].last >= value)
            out.push_back(ranges_[mid].row);
        lo = mid + 1;
    }
}

void PositionIndex::rows_at(std::string_view position, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (auto it = exact_.find(position); it != exact_.end()) {
        for (std::uint32_t row = it->second.head; row != kNone; row = next_row_[row])
            out.push_back(row);
    }
    if (ranges_.empty())
        return;
    std::int64_t value = 0;
    if (!plain_decimal_value(position, value))
        return;
    const std::size_t exact_count = out.size();
    collect_ranges(0, indexed_, value, out);
    for (std::size_t i = indexed_; i < ranges_.size(); ++i)
        if (ranges_[i].first <= value && value <= ranges_[i].last)
            out.push_back(ranges_[i].row);
    if (out.size() > exact_count)
        std::sort(out.begin(), out.end());
}

}  // namespace brenn
