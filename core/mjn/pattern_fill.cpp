#include "mjn/pattern_fill.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <thread>
#include <utility>

#include "common/vector_clones.h"
#include "mjn/on_threads.h"

namespace brenn::mjn {

namespace {

using Index = std::uint32_t;
constexpr Index kNone = std::numeric_limits<Index>::max();
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max() / 4;

// The differences of one center with every center.
BRENN_VECTOR_CLONES void center_distances(const std::uint64_t* from, const std::uint64_t* centers,
                                          std::size_t clusters, std::size_t words,
                                          std::int64_t* h) {
    for (std::size_t r = 0; r < clusters; ++r) {
        const std::uint64_t* v = centers + r * words;
        std::int64_t n = 0;
        for (std::size_t w = 0; w < words; ++w)
            n += std::popcount(from[w] ^ v[w]);
        h[r] = n;
    }
}

// Patterns whose calls agree wherever both have one, grouped around a center that holds
// every member's calls (positions no member has called stay 0: every member misses them, so
// they count in no distance to a member).
struct Clusters {
    std::size_t words = 0;
    std::vector<std::uint64_t> value;         // clusters x words: the center
    std::vector<std::uint64_t> known;         // clusters x words: some member has the call
    std::vector<std::vector<Index>> members;  // ascending
    // For every call a member misses, (cluster, member) by character: the entries of
    // character k are [gap_start[k], gap_start[k + 1]), sorted.
    std::vector<std::size_t> gap_start;
    std::vector<std::pair<Index, Index>> gaps;
    std::vector<std::int64_t> most_missing;  // per cluster: a member's most missing calls
    std::int64_t most_missing_anywhere = 0;

    std::size_t size() const { return members.size(); }
    const std::uint64_t* center(std::size_t r) const { return value.data() + r * words; }
};

bool agrees(const CallPatterns& pt, std::size_t q, const Clusters& c, std::size_t r) {
    const std::uint64_t* cq = pt.called_row(q);
    const std::uint64_t* sq = pt.second_row(q);
    const std::uint64_t* v = c.value.data() + r * c.words;
    const std::uint64_t* k = c.known.data() + r * c.words;
    for (std::size_t w = 0; w < c.words; ++w)
        if (((sq[w] ^ v[w]) & cq[w] & k[w]) != 0)
            return false;
    return true;
}

void join(const CallPatterns& pt, std::size_t q, Clusters& c, std::size_t r) {
    const std::uint64_t* cq = pt.called_row(q);
    const std::uint64_t* sq = pt.second_row(q);
    for (std::size_t w = 0; w < c.words; ++w) {
        c.value[r * c.words + w] |= sq[w];
        c.known[r * c.words + w] |= cq[w];
    }
    c.members[r].push_back(static_cast<Index>(q));
}

void open_cluster(const CallPatterns& pt, std::size_t q, Clusters& c) {
    c.value.insert(c.value.end(), c.words, 0);
    c.known.insert(c.known.end(), c.words, 0);
    c.members.emplace_back();
    join(pt, q, c, c.size() - 1);
}

// Each pattern joins the first cluster it agrees with (larger clusters tried first), or opens
// one. Blocks of patterns look for their cluster on all threads against the clusters as they
// stood before the block; each is then checked again, in order, against the cluster as it is.
Clusters cluster_patterns(const CallPatterns& pt, unsigned threads) {
    Clusters c;
    c.words = pt.words;
    constexpr std::size_t kBlock = 2048;
    std::vector<std::size_t> order;
    std::vector<std::size_t> hint(kBlock);
    auto first_agreeing = [&](std::size_t q) {
        for (std::size_t r : order)
            if (agrees(pt, q, c, r))
                return r;
        return c.size();
    };
    for (std::size_t begin = 0; begin < pt.count(); begin += kBlock) {
        const std::size_t end = std::min(pt.count(), begin + kBlock);
        order.resize(c.size());
        for (std::size_t r = 0; r < c.size(); ++r)
            order[r] = r;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return c.members[a].size() > c.members[b].size();
        });
        std::atomic<std::size_t> next{begin};
        on_threads(threads, [&](unsigned) {
            for (std::size_t q; (q = next.fetch_add(1)) < end;)
                hint[q - begin] = first_agreeing(q);
        });
        for (std::size_t q = begin; q < end; ++q) {
            std::size_t r = hint[q - begin];
            if (r == c.size() || !agrees(pt, q, c, r)) {
                r = c.size();
                for (std::size_t s = 0; s < c.size() && r == c.size(); ++s)
                    if (agrees(pt, q, c, s))
                        r = s;
            }
            if (r == c.size())
                open_cluster(pt, q, c);
            else
                join(pt, q, c, r);
        }
    }
    c.most_missing.assign(c.size(), 0);
    const std::uint64_t last =
        pt.columns % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (pt.columns % 64)) - 1;
    std::vector<std::pair<Index, std::pair<Index, Index>>> all;  // (character, (cluster, member))
    for (std::size_t r = 0; r < c.size(); ++r) {
        for (Index q : c.members[r]) {
            std::int64_t n = 0;
            const std::uint64_t* cq = pt.called_row(q);
            for (std::size_t w = 0; w < pt.words; ++w) {
                std::uint64_t x = ~cq[w] & (w + 1 == pt.words ? last : ~std::uint64_t{0});
                for (; x != 0; x &= x - 1, ++n)
                    all.push_back(
                        {static_cast<Index>(w * 64 + static_cast<std::size_t>(std::countr_zero(x))),
                         {static_cast<Index>(r), q}});
            }
            c.most_missing[r] = std::max(c.most_missing[r], n);
        }
        c.most_missing_anywhere = std::max(c.most_missing_anywhere, c.most_missing[r]);
    }
    std::sort(all.begin(), all.end());
    c.gap_start.assign(pt.columns + 1, 0);
    c.gaps.reserve(all.size());
    for (const auto& [k, entry] : all) {
        ++c.gap_start[k + 1];
        c.gaps.push_back(entry);
    }
    for (std::size_t k = 0; k < pt.columns; ++k)
        c.gap_start[k + 1] += c.gap_start[k];
    return c;
}

// The nearest donor of each missing call of one pattern.
class NearestSearch {
  public:
    NearestSearch(const CallPatterns& pt, const Clusters& c) : pt_(pt), c_(c), h_(c.size()) {}

    // Before the searches of members of cluster r0: every center's differences with r0's,
    // nearest first, and where they lie for the centers near enough to matter. A member p of
    // r0 has r0's calls, so its differences with a center are those of r0 at the calls p has.
    void start_cluster(std::size_t r0) {
        r0_ = static_cast<Index>(r0);
        center_distances(c_.center(r0), c_.value.data(), c_.size(), pt_.words, h_.data());
        by_h_.resize(c_.size());
        for (std::size_t r = 0; r < c_.size(); ++r)
            by_h_[r] = static_cast<Index>(r);
        std::stable_sort(by_h_.begin(), by_h_.end(),
                         [&](Index a, Index b) { return h_[a] < h_[b]; });
        listed_.clear();
        list_start_.assign(c_.size() + 1, 0);
        const std::uint64_t* own = c_.center(r0);
        for (std::size_t r = 0; r < c_.size(); ++r) {
            list_start_[r] = listed_.size();
            if (h_[r] > kListed)
                continue;
            const std::uint64_t* v = c_.center(r);
            for (std::size_t w = 0; w < pt_.words; ++w)
                for (std::uint64_t x = own[w] ^ v[w]; x != 0; x &= x - 1)
                    listed_.push_back(
                        static_cast<Index>(w * 64 + static_cast<std::size_t>(std::countr_zero(x))));
        }
        list_start_[c_.size()] = listed_.size();
    }

    // The donors of the missing calls `gaps` of pattern p, a member of the cluster started:
    // donor[j] for gaps[j], kNone when no pattern has the call.
    void run(std::size_t p, const std::vector<Index>& gaps, std::vector<Index>& donor) {
        gaps_ = &gaps;
        best_d_.assign(gaps.size(), kFar);
        best_q_.assign(gaps.size(), kNone);
        worst_ = kFar;
        diff_.clear();
        visit(r0_);
        const auto missing = static_cast<std::int64_t>(gaps.size());
        for (Index r : by_h_) {
            // p's differences with center r are at least r0's less p's missing calls.
            if (h_[r] - missing - c_.most_missing_anywhere > worst_)
                break;
            if (r == r0_ || h_[r] - missing - c_.most_missing[r] > worst_ ||
                c_.members[r].front() >= donor_limit())
                continue;
            differences(p, r);
            const auto b = static_cast<std::int64_t>(diff_.size());
            if (b - std::min(b, c_.most_missing[r]) > worst_)
                continue;
            visit(r);
        }
        donor = best_q_;
    }

  private:
    // Centers this near have their differences with r0's center listed once per piece.
    static constexpr std::int64_t kListed = 256;

    bool misses(Index q, Index k) const { return !pt_.is_called(q, k); }

    // D into diff_: the characters p has called and center r differs at, ascending.
    void differences(std::size_t p, Index r) {
        diff_.clear();
        if (h_[r] <= kListed) {
            for (std::size_t i = list_start_[r]; i < list_start_[r + 1]; ++i)
                if (pt_.is_called(p, listed_[i]))
                    diff_.push_back(listed_[i]);
            return;
        }
        const std::uint64_t* own = c_.center(r0_);
        const std::uint64_t* v = c_.center(r);
        const std::uint64_t* cp = pt_.called_row(p);
        for (std::size_t w = 0; w < pt_.words; ++w)
            for (std::uint64_t x = (own[w] ^ v[w]) & cp[w]; x != 0; x &= x - 1)
                diff_.push_back(
                    static_cast<Index>(w * 64 + static_cast<std::size_t>(std::countr_zero(x))));
    }

    // Donor q at distance d for every missing call it has called and is nearer for.
    void offer(Index q, std::int64_t d) {
        if (d > worst_)
            return;
        bool changed = false;
        for (std::size_t j = 0; j < gaps_->size(); ++j) {
            if (d > best_d_[j] || (d == best_d_[j] && q > best_q_[j]))
                continue;
            if (misses(q, (*gaps_)[j]))
                continue;
            best_d_[j] = d;
            best_q_[j] = q;
            changed = true;
        }
        if (changed)
            worst_ = *std::max_element(best_d_.begin(), best_d_.end());
    }

    // Only a donor numbered below this can still be taken: at a bound of 0 every call has a
    // donor at distance 0, and a tie goes to the lower number.
    Index donor_limit() const {
        return worst_ == 0 ? *std::max_element(best_q_.begin(), best_q_.end()) : kNone;
    }

    // The members of cluster r as donors, with D in diff_: member q is b - |D ∩ M_q| away.
    void visit(Index r) {
        const auto b = static_cast<std::int64_t>(diff_.size());
        // Members that miss some of D are nearer than b. One at most the bound away misses all
        // but at most `worst_` of them, so it misses one of the first worst_ + 1.
        const std::size_t lists = worst_ >= b ? diff_.size() : static_cast<std::size_t>(worst_ + 1);
        const Index limit = donor_limit();
        for (std::size_t i = 0; i < lists; ++i) {
            const Index k = diff_[i];
            const auto begin = c_.gaps.begin() + static_cast<std::ptrdiff_t>(c_.gap_start[k]);
            const auto end = c_.gaps.begin() + static_cast<std::ptrdiff_t>(c_.gap_start[k + 1]);
            for (auto it = std::lower_bound(begin, end, std::make_pair(r, Index{0}));
                 it != end && it->first == r && it->second < limit; ++it) {
                const Index q = it->second;
                bool seen = false;
                for (std::size_t e = 0; e < i && !seen; ++e)
                    seen = misses(q, diff_[e]);
                if (seen)
                    continue;
                // q is as far as the differences it has called (all before the i-th, since it
                // misses none of them); past the bound it is no donor.
                auto d = static_cast<std::int64_t>(i);
                for (std::size_t e = i + 1; e < diff_.size() && d <= worst_; ++e)
                    d += !misses(q, diff_[e]);
                offer(q, d);
            }
        }
        // Members that miss none of D are at distance b: the first in order that has a missing
        // call called is its donor among them.
        if (b > worst_)
            return;
        for (Index q : c_.members[r]) {
            bool hit = false;
            for (std::size_t e = 0; e < diff_.size() && !hit; ++e)
                hit = misses(q, diff_[e]);
            if (hit)
                continue;
            bool open = false;
            for (std::size_t j = 0; j < gaps_->size() && !open; ++j)
                open = b < best_d_[j] || (b == best_d_[j] && q < best_q_[j]);
            if (!open)
                break;
            offer(q, b);
        }
    }

    const CallPatterns& pt_;
    const Clusters& c_;
    std::vector<std::int64_t> h_;
    std::vector<Index> by_h_;
    std::vector<Index> listed_;
    std::vector<std::size_t> list_start_;
    Index r0_ = 0;
    std::vector<Index> diff_;
    const std::vector<Index>* gaps_ = nullptr;
    std::vector<std::int64_t> best_d_;
    std::vector<Index> best_q_;
    std::int64_t worst_ = kFar;
};

}  // namespace

FilledPatterns fill_patterns(const CallPatterns& pt, unsigned threads) {
    threads = std::max(1U, threads);
    FilledPatterns out;
    out.second = pt.second;
    out.filled.assign(pt.count(), 0);
    if (pt.columns == 0)
        return out;
    const Clusters clusters = cluster_patterns(pt, threads);
    const std::uint64_t last =
        pt.columns % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (pt.columns % 64)) - 1;
    // Work in pieces of one cluster's members, the largest clusters first.
    constexpr std::size_t kPiece = 256;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;  // (cluster, first member)
    std::vector<std::size_t> by_size(clusters.size());
    for (std::size_t r = 0; r < by_size.size(); ++r)
        by_size[r] = r;
    std::stable_sort(by_size.begin(), by_size.end(), [&](std::size_t a, std::size_t b) {
        return clusters.members[a].size() > clusters.members[b].size();
    });
    for (std::size_t r : by_size)
        for (std::size_t m = 0; m < clusters.members[r].size(); m += kPiece)
            pieces.emplace_back(r, m);
    std::atomic<std::size_t> next{0};
    on_threads(threads, [&](unsigned) {
        NearestSearch search(pt, clusters);
        std::vector<Index> gaps;
        std::vector<Index> donor;
        for (std::size_t i; (i = next.fetch_add(1)) < pieces.size();) {
            const auto [r, first] = pieces[i];
            const std::vector<Index>& members = clusters.members[r];
            bool started = false;
            for (std::size_t m = first; m < std::min(members.size(), first + kPiece); ++m) {
                const Index p = members[m];
                gaps.clear();
                const std::uint64_t* cp = pt.called_row(p);
                for (std::size_t w = 0; w < pt.words; ++w)
                    for (std::uint64_t x = ~cp[w] & (w + 1 == pt.words ? last : ~std::uint64_t{0});
                         x != 0; x &= x - 1)
                        gaps.push_back(static_cast<Index>(
                            w * 64 + static_cast<std::size_t>(std::countr_zero(x))));
                if (gaps.empty())
                    continue;
                if (!started)
                    search.start_cluster(r);
                started = true;
                search.run(p, gaps, donor);
                std::uint64_t* row = out.second.data() + std::size_t{p} * pt.words;
                for (std::size_t j = 0; j < gaps.size(); ++j) {
                    if (donor[j] == kNone)
                        continue;
                    const Index k = gaps[j];
                    if (pt.is_second(donor[j], k))
                        row[k / 64] |= std::uint64_t{1} << (k % 64);
                    ++out.filled[p];
                }
            }
        }
    });
    return out;
}

}  // namespace brenn::mjn
