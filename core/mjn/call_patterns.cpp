#include "mjn/call_patterns.h"

#include <algorithm>
#include <cstring>

namespace brenn::mjn {

namespace {

constexpr char kMissing = 'N';

std::uint64_t hash_words(const std::uint64_t* row, std::size_t words) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ words;
    for (std::size_t w = 0; w < words; ++w) {
        h ^= row[w] + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    return h;
}

}  // namespace

std::size_t DistinctRows::find_or_add(const std::uint64_t* row) {
    if ((hashes_.size() + 1) * 2 > slots_.size())
        grow();
    const std::uint64_t h = hash_words(row, words_);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const std::uint32_t at = slots_[s];
        if (at == 0) {
            slots_[s] = static_cast<std::uint32_t>(hashes_.size() + 1);
            hashes_.push_back(h);
            rows_.insert(rows_.end(), row, row + words_);
            return hashes_.size() - 1;
        }
        const std::size_t i = at - 1;
        if (hashes_[i] == h && std::equal(row, row + words_, this->row(i)))
            return i;
    }
}

void DistinctRows::grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < hashes_.size(); ++i) {
        std::size_t s = hashes_[i] & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(i + 1);
    }
}

PatternCollector::PatternCollector(std::size_t columns, double max_missing_samples)
    : columns_(columns),
      words_((columns + 63) / 64),
      max_missing_samples_(max_missing_samples),
      missing_per_column_(columns, 0),
      states_(columns),
      first_two_(columns, {kMissing, kMissing}),
      rows_(2 * words_),
      scratch_(2 * words_) {}

bool PatternCollector::add(std::string_view sequence) {
    const auto missing =
        static_cast<std::size_t>(std::count(sequence.begin(), sequence.end(), kMissing));
    if (columns_ > 0 &&
        static_cast<double>(missing) > max_missing_samples_ * static_cast<double>(columns_))
        return false;
    std::uint64_t* called = scratch_.data();
    std::uint64_t* second = scratch_.data() + words_;
    // One word of each plane at a time; a symbol that is neither of the column's first two
    // states (nor missing) takes the slow way, which adds a state when it is new.
    for (std::size_t w = 0; w < words_; ++w) {
        std::uint64_t c_word = 0;
        std::uint64_t s_word = 0;
        const std::size_t end = std::min(columns_, (w + 1) * 64);
        for (std::size_t k = w * 64; k < end; ++k) {
            const char c = sequence[k];
            const std::uint64_t bit = std::uint64_t{1} << (k % 64);
            const std::array<char, 2>& two = first_two_[k];
            if (c == kMissing) {
                ++missing_per_column_[k];
            } else if (c == two[0]) {
                c_word |= bit;
            } else if (c == two[1]) {
                c_word |= bit;
                s_word |= bit;
            } else {
                c_word |= bit;
                std::string& st = states_[k];
                if (st.find(c) == std::string::npos && st.size() < 3) {
                    if (st.size() < 2)
                        first_two_[k][st.size()] = c;
                    st += c;
                }
                if (st.size() > 1 && st[1] == c)
                    s_word |= bit;
            }
        }
        called[w] = c_word;
        second[w] = s_word;
    }
    pattern_of_.push_back(rows_.find_or_add(scratch_.data()));
    return true;
}

CallPatterns PatternCollector::finish() {
    CallPatterns out;
    out.columns = columns_;
    out.words = words_;
    out.patterns = rows_.size();
    out.called.reserve(out.patterns * words_);
    out.second.reserve(out.patterns * words_);
    const std::vector<std::uint64_t> rows = rows_.take_rows();
    for (std::size_t p = 0; p < out.patterns; ++p) {
        const std::uint64_t* r = rows.data() + p * 2 * words_;
        out.called.insert(out.called.end(), r, r + words_);
        out.second.insert(out.second.end(), r + words_, r + 2 * words_);
    }
    out.pattern_of = std::move(pattern_of_);
    rows_ = DistinctRows(2 * words_);
    return out;
}

CallPatterns keep_columns(CallPatterns&& patterns, const std::vector<std::size_t>& columns) {
    if (columns.size() == patterns.columns)
        return std::move(patterns);
    CallPatterns out;
    out.columns = columns.size();
    out.words = (columns.size() + 63) / 64;
    const std::size_t words = out.words;
    DistinctRows rows(2 * words);
    std::vector<std::uint64_t> scratch(2 * words);
    std::vector<std::size_t> renamed(patterns.count());
    for (std::size_t p = 0; p < patterns.count(); ++p) {
        std::fill(scratch.begin(), scratch.end(), 0);
        const std::uint64_t* called = patterns.called_row(p);
        const std::uint64_t* second = patterns.second_row(p);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::size_t c = columns[k];
            const std::uint64_t bit = std::uint64_t{1} << (k % 64);
            if ((called[c / 64] >> (c % 64)) & 1U)
                scratch[k / 64] |= bit;
            if ((second[c / 64] >> (c % 64)) & 1U)
                scratch[words + k / 64] |= bit;
        }
        renamed[p] = rows.find_or_add(scratch.data());
    }
    out.patterns = rows.size();
    const std::vector<std::uint64_t> all = rows.take_rows();
    out.called.reserve(out.patterns * words);
    out.second.reserve(out.patterns * words);
    for (std::size_t p = 0; p < out.patterns; ++p) {
        const std::uint64_t* r = all.data() + p * 2 * words;
        out.called.insert(out.called.end(), r, r + words);
        out.second.insert(out.second.end(), r + words, r + 2 * words);
    }
    out.pattern_of.reserve(patterns.pattern_of.size());
    for (std::size_t p : patterns.pattern_of)
        out.pattern_of.push_back(renamed[p]);
    return out;
}

}  // namespace brenn::mjn
