#include "stats/amova.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <thread>

#include "stats/permutation_stream.h"

namespace brenn::stats {

namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The men of the AMOVA, population by population with the populations of a group together,
// as one haplotype per man; and the populations' groups (all 0 with one level).
struct Arrangement {
    std::vector<std::uint32_t> men;
    std::vector<std::size_t> pop_begin;    // P + 1 offsets into men
    std::vector<std::size_t> group_of;     // per population
    std::vector<std::size_t> group_begin;  // G + 1 population offsets (groups contiguous)
    std::size_t groups = 1;

    std::size_t populations() const { return group_of.size(); }
    std::size_t pop_men(std::size_t p) const { return pop_begin[p + 1] - pop_begin[p]; }
};

// The double sums over pairs of men (haplotype_distances.h) of the whole, each group and
// each population.
struct Sums {
    std::uint64_t total = 0;
    std::vector<std::uint64_t> group;
    std::vector<std::uint64_t> pop;
};

struct Decomposition {
    // Sources in the design's order: among groups (groups only), among populations (within
    // groups), within populations.
    std::vector<double> ss;
    std::vector<std::size_t> df;
    std::vector<double> sigma;
};

// Counts the men of a range into haplotype counts, for pair_distance_sum.
class RangeCounter {
  public:
    explicit RangeCounter(std::size_t haplotypes) : men_(haplotypes, 0) {}

    std::uint64_t pair_sum(const DistanceTable& d, const std::uint32_t* begin,
                           const std::uint32_t* end) {
        list_.clear();
        for (const std::uint32_t* m = begin; m != end; ++m)
            if (men_[*m]++ == 0)
                list_.push_back({*m, 0});
        for (HaplotypeCount& c : list_) {
            c.men = men_[c.haplotype];
            men_[c.haplotype] = 0;
        }
        return pair_distance_sum(d, list_);
    }

  private:
    std::vector<std::uint32_t> men_;
    std::vector<HaplotypeCount> list_;
};

// The pair sums of each population, and of each group, with `men` in the arrangement's
// places (the arrangement's own men, or a permutation of them).
std::vector<std::uint64_t> population_sums(const Arrangement& a, const std::uint32_t* men,
                                           const DistanceTable& d, RangeCounter& counter) {
    std::vector<std::uint64_t> sums(a.populations());
    for (std::size_t p = 0; p < a.populations(); ++p)
        sums[p] = counter.pair_sum(d, men + a.pop_begin[p], men + a.pop_begin[p + 1]);
    return sums;
}

std::vector<std::uint64_t> group_sums(const Arrangement& a, const std::uint32_t* men,
                                      const DistanceTable& d, RangeCounter& counter) {
    std::vector<std::uint64_t> sums(a.groups);
    for (std::size_t g = 0; g < a.groups; ++g)
        sums[g] = counter.pair_sum(d, men + a.pop_begin[a.group_begin[g]],
                                   men + a.pop_begin[a.group_begin[g + 1]]);
    return sums;
}

// The sums of squares, degrees of freedom and variance components of one arrangement;
// `group_of` may differ from the arrangement's own (whole populations permuted among groups).
Decomposition decompose(const Arrangement& a, const std::vector<std::size_t>& group_of,
                        const Sums& s, AmovaDesign design) {
    const std::size_t P = a.populations();
    const auto N = static_cast<double>(a.men.size());
    double ssd_within = 0, sum_np2 = 0;
    for (std::size_t p = 0; p < P; ++p) {
        const auto np = static_cast<double>(a.pop_men(p));
        ssd_within += static_cast<double>(s.pop[p]) / (2 * np);
        sum_np2 += np * np;
    }
    const double ssd_total = static_cast<double>(s.total) / (2 * N);
    Decomposition out;
    if (design == AmovaDesign::Populations) {
        const std::size_t df_among = P - 1, df_within = a.men.size() - P;
        const double n = (N - sum_np2 / N) / static_cast<double>(df_among);
        const double ss_among = ssd_total - ssd_within;
        const double sigma_c = ssd_within / static_cast<double>(df_within);
        const double sigma_b = (ss_among / static_cast<double>(df_among) - sigma_c) / n;
        out.ss = {ss_among, ssd_within};
        out.df = {df_among, df_within};
        out.sigma = {sigma_b, sigma_c};
        return out;
    }
    const std::size_t G = a.groups;
    std::vector<double> group_men(G, 0), group_np2(G, 0);
    for (std::size_t p = 0; p < P; ++p) {
        const auto np = static_cast<double>(a.pop_men(p));
        group_men[group_of[p]] += np;
        group_np2[group_of[p]] += np * np;
    }
    double ssd_groups = 0, sum_within_groups = 0, sum_ng2 = 0;
    for (std::size_t g = 0; g < G; ++g) {
        ssd_groups += static_cast<double>(s.group[g]) / (2 * group_men[g]);
        sum_within_groups += group_np2[g] / group_men[g];
        sum_ng2 += group_men[g] * group_men[g];
    }
    const std::size_t df_a = G - 1, df_b = P - G, df_c = a.men.size() - P;
    const double n = (N - sum_within_groups) / static_cast<double>(df_b);
    const double n1 = (sum_within_groups - sum_np2 / N) / static_cast<double>(df_a);
    const double n2 = (N - sum_ng2 / N) / static_cast<double>(df_a);
    const double ss_a = ssd_total - ssd_groups, ss_b = ssd_groups - ssd_within;
    const double sigma_c = ssd_within / static_cast<double>(df_c);
    const double sigma_b = (ss_b / static_cast<double>(df_b) - sigma_c) / n;
    const double sigma_a = (ss_a / static_cast<double>(df_a) - sigma_c - n1 * sigma_b) / n2;
    out.ss = {ss_a, ss_b, ssd_within};
    out.df = {df_a, df_b, df_c};
    out.sigma = {sigma_a, sigma_b, sigma_c};
    return out;
}

double ratio(double a, double b) {
    return b != 0 ? a / b : kUndefined;
}

// Phi_ST, Phi_SC, Phi_CT of a decomposition (the last two with groups only).
double phi(const Decomposition& d, std::string_view which) {
    const double total = std::accumulate(d.sigma.begin(), d.sigma.end(), 0.0);
    if (d.sigma.size() == 2)
        return ratio(d.sigma[0], total);
    if (which == "Phi_ST")
        return ratio(d.sigma[0] + d.sigma[1], total);
    if (which == "Phi_SC")
        return ratio(d.sigma[1], d.sigma[1] + d.sigma[2]);
    return ratio(d.sigma[0], total);
}

// What a test permutes: the men (across all populations, or within each group) or the
// populations' groups.
enum class Moves { MenAmongAll, MenWithinGroups, PopulationsAmongGroups };

// One test: its moving parts and how it scores an arrangement of them.
struct Test {
    std::string statistic;
    Moves moves;
};

class Tester {
  public:
    Tester(const Arrangement& a, const DistanceTable& d, AmovaDesign design, const Sums& observed,
           std::vector<std::vector<std::uint64_t>> cross)
        : a_(a), d_(d), design_(design), observed_(observed), cross_(std::move(cross)) {
        // With two populations (the pairwise Phi_ST) the men of the second are all men less
        // those of the first, c2 = C - c1, so c2'Dc2 = C'DC - 2 c1'(DC) + c1'Dc1: one
        // population's pairs and a pass over its men per permutation, not both populations'
        // pairs. The first population is the smaller (arrange()).
        if (design != AmovaDesign::Populations || a.populations() != 2)
            return;
        std::vector<std::uint32_t> men_of(d.size(), 0);
        for (std::uint32_t m : a.men)
            ++men_of[m];
        std::vector<std::uint32_t> present;
        for (std::size_t h = 0; h < men_of.size(); ++h)
            if (men_of[h] > 0)
                present.push_back(static_cast<std::uint32_t>(h));
        towards_.assign(d.size(), 0);
        for (std::uint32_t x : present) {
            const std::uint32_t* row = d.row(x);
            std::uint64_t sum = 0;
            for (std::uint32_t y : present)
                sum += std::uint64_t{row[y]} * men_of[y];
            towards_[x] = sum;
        }
    }

    // The items a test moves, and the runs of them it shuffles apart.
    std::vector<std::uint32_t> items(Moves m) const {
        if (m != Moves::PopulationsAmongGroups)
            return a_.men;
        return {a_.group_of.begin(), a_.group_of.end()};
    }
    std::vector<std::pair<std::size_t, std::size_t>> segments(Moves m) const {
        if (m == Moves::MenAmongAll)
            return {{0, a_.men.size()}};
        if (m == Moves::PopulationsAmongGroups)
            return {{0, a_.populations()}};
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (std::size_t g = 0; g < a_.groups; ++g)
            out.emplace_back(a_.pop_begin[a_.group_begin[g]], a_.pop_begin[a_.group_begin[g + 1]]);
        return out;
    }

    double score(const Test& t, const std::vector<std::uint32_t>& items,
                 RangeCounter& counter) const {
        if (t.moves == Moves::PopulationsAmongGroups) {
            const std::vector<std::size_t> group_of(items.begin(), items.end());
            Sums s = observed_;
            std::fill(s.group.begin(), s.group.end(), 0);
            for (std::size_t p = 0; p < group_of.size(); ++p)
                for (std::size_t q = 0; q < group_of.size(); ++q)
                    if (group_of[p] == group_of[q])
                        s.group[group_of[p]] += cross_[p][q];
            return phi(decompose(a_, group_of, s, design_), t.statistic);
        }
        Sums s = observed_;
        if (!towards_.empty()) {
            // Two populations: the second's sum follows from the first's (see the constructor).
            const std::uint32_t* first = items.data();
            const std::uint32_t* second = first + a_.pop_begin[1];
            std::uint64_t dot = 0;
            for (const std::uint32_t* m = first; m != second; ++m)
                dot += towards_[*m];
            s.pop[0] = counter.pair_sum(d_, first, second);
            s.pop[1] = observed_.total + s.pop[0] - 2 * dot;
        } else {
            s.pop = population_sums(a_, items.data(), d_, counter);
        }
        if (t.moves == Moves::MenAmongAll && design_ == AmovaDesign::Groups)
            s.group = group_sums(a_, items.data(), d_, counter);
        return phi(decompose(a_, a_.group_of, s, design_), t.statistic);
    }

    const Arrangement& arrangement() const { return a_; }
    const DistanceTable& distances() const { return d_; }

  private:
    const Arrangement& a_;
    const DistanceTable& d_;
    AmovaDesign design_;
    const Sums& observed_;
    std::vector<std::vector<std::uint64_t>> cross_;  // population x population pair sums
    std::vector<std::uint64_t> towards_;             // with two populations: (DC)_h, by haplotype h
};

// The number of distinct arrangements of the items (multiset permutations within each
// segment), when it is at most `limit`; 0 when there are more.
std::size_t arrangement_count(const std::vector<std::uint32_t>& items,
                              const std::vector<std::pair<std::size_t, std::size_t>>& segments,
                              std::size_t limit) {
    double log_count = 0;
    for (auto [begin, end] : segments) {
        std::map<std::uint32_t, std::size_t> alike;
        for (std::size_t i = begin; i < end; ++i)
            ++alike[items[i]];
        log_count += std::lgamma(static_cast<double>(end - begin) + 1);
        for (const auto& [item, n] : alike)
            log_count -= std::lgamma(static_cast<double>(n) + 1);
    }
    if (log_count > std::log(static_cast<double>(limit)) + 1e-9)
        return 0;
    return static_cast<std::size_t>(std::llround(std::exp(log_count)));
}

PhiStatistic run_test(const Tester& tester, const Test& test, double observed,
                      const PermutationSettings& settings, std::uint64_t stream) {
    PhiStatistic out;
    out.statistic = test.statistic;
    out.value = observed;
    const std::vector<std::uint32_t> items = tester.items(test.moves);
    const auto segments = tester.segments(test.moves);
    const std::size_t haplotypes = tester.distances().size();
    if (!std::isfinite(observed)) {
        out.p_value = kUndefined;
        return out;
    }
    // Few enough arrangements: each of them once, in order.
    if (const std::size_t count = arrangement_count(items, segments, settings.permutations);
        count > 0) {
        std::vector<std::uint32_t> state = items;
        for (auto [begin, end] : segments)
            std::sort(state.begin() + static_cast<std::ptrdiff_t>(begin),
                      state.begin() + static_cast<std::ptrdiff_t>(end));
        RangeCounter counter(haplotypes);
        std::size_t as_large = 0;
        for (bool more = true; more;) {
            as_large += tester.score(test, state, counter) >= observed;
            more = false;
            for (auto [begin, end] : segments)
                if (std::next_permutation(state.begin() + static_cast<std::ptrdiff_t>(begin),
                                          state.begin() + static_cast<std::ptrdiff_t>(end))) {
                    more = true;
                    break;
                }
        }
        out.permutations = count;
        out.exact = true;
        out.p_value = static_cast<double>(as_large) / static_cast<double>(count);
        return out;
    }
    const std::size_t n = settings.permutations;
    const unsigned threads =
        static_cast<unsigned>(std::min<std::size_t>(stats_threads(settings.threads), n));
    std::vector<std::size_t> as_large(threads, 0);
    auto work = [&](unsigned t) {
        RangeCounter counter(haplotypes);
        std::vector<std::uint32_t> state;
        for (std::size_t k = t; k < n; k += threads) {
            state = items;
            PermutationStream random(settings.seed, stream, k);
            for (auto [begin, end] : segments)
                random.shuffle(std::span<std::uint32_t>(state.data() + begin, end - begin));
            as_large[t] += tester.score(test, state, counter) >= observed;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& th : pool)
        th.join();
    const std::size_t total = std::accumulate(as_large.begin(), as_large.end(), std::size_t{0});
    out.permutations = n;
    out.p_value = static_cast<double>(1 + total) / static_cast<double>(1 + n);
    return out;
}

// The men of the populations in arrangement order: groups in the sample's order, the
// populations of a group in the order given.
Arrangement arrange(const PopulationSample& sample, const std::vector<std::size_t>& populations,
                    AmovaDesign design) {
    std::vector<std::size_t> order;
    for (std::size_t p : populations)
        if (sample.men_of(p) > 0)
            order.push_back(p);
    if (design == AmovaDesign::Populations && order.size() == 2 &&
        sample.men_of(order[1]) < sample.men_of(order[0]))
        std::swap(order[0], order[1]);  // the smaller first, for Tester's shortcut
    Arrangement a;
    std::vector<std::size_t> group_index;  // sample's supergroup -> arrangement's group
    if (design == AmovaDesign::Groups) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return sample.supergroup_of[x] < sample.supergroup_of[y];
        });
        group_index.assign(sample.supergroups.size(), static_cast<std::size_t>(-1));
        a.groups = 0;
    }
    a.pop_begin.push_back(0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t p = order[i];
        std::size_t g = 0;
        if (design == AmovaDesign::Groups) {
            std::size_t& gi = group_index[sample.supergroup_of[p]];
            if (gi == static_cast<std::size_t>(-1)) {
                gi = a.groups++;
                a.group_begin.push_back(i);
            }
            g = gi;
        }
        a.group_of.push_back(g);
        for (const HaplotypeCount& c : sample.counts[p])
            a.men.insert(a.men.end(), c.men, c.haplotype);
        a.pop_begin.push_back(a.men.size());
    }
    if (design == AmovaDesign::Populations)
        a.group_begin.push_back(0);
    a.group_begin.push_back(order.size());
    return a;
}

}  // namespace

std::string amova_refusal(const PopulationSample& sample,
                          const std::vector<std::size_t>& populations, AmovaDesign design) {
    std::size_t of_two = 0, with_men = 0;
    std::vector<bool> group_seen(sample.supergroups.size(), false);
    for (std::size_t p : populations) {
        const std::size_t n = sample.men_of(p);
        of_two += n >= 2;
        with_men += n > 0;
        if (n > 0 && design == AmovaDesign::Groups)
            group_seen[sample.supergroup_of[p]] = true;
    }
    if (of_two < 2)
        return "an AMOVA needs two populations of two men or more; " + std::to_string(of_two) +
               (of_two == 1 ? " population has" : " populations have") + " two or more";
    if (design == AmovaDesign::Groups) {
        const auto groups =
            static_cast<std::size_t>(std::count(group_seen.begin(), group_seen.end(), true));
        if (groups < 2)
            return "an AMOVA among groups needs two supergroups; the populations are in " +
                   std::to_string(groups);
        if (with_men <= groups)
            return "an AMOVA among groups needs more populations than supergroups; each "
                   "supergroup holds one population";
    }
    return {};
}

AmovaResult amova(const PopulationSample& sample, const DistanceTable& distances,
                  const std::vector<std::size_t>& populations, AmovaDesign design,
                  const PermutationSettings& settings, std::uint64_t test) {
    const Arrangement a = arrange(sample, populations, design);
    RangeCounter counter(distances.size());
    Sums observed;
    observed.total = counter.pair_sum(distances, a.men.data(), a.men.data() + a.men.size());
    observed.pop = population_sums(a, a.men.data(), distances, counter);
    observed.group = group_sums(a, a.men.data(), distances, counter);
    const Decomposition d = decompose(a, a.group_of, observed, design);

    AmovaResult result;
    result.design = design;
    const std::vector<std::string> names =
        design == AmovaDesign::Populations
            ? std::vector<std::string>{"Among populations", "Within populations"}
            : std::vector<std::string>{"Among groups", "Among populations within groups",
                                       "Within populations"};
    const double sigma_total = std::accumulate(d.sigma.begin(), d.sigma.end(), 0.0);
    double ss_total = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        result.sources.push_back(
            {names[k], d.df[k], d.ss[k], d.sigma[k], 100 * ratio(d.sigma[k], sigma_total)});
        ss_total += d.ss[k];
    }
    result.sources.push_back({"Total", a.men.size() - 1, ss_total, sigma_total, 100});

    // Cross sums between populations, for whole populations moved among groups.
    std::vector<std::vector<std::uint64_t>> cross;
    if (design == AmovaDesign::Groups) {
        cross.assign(a.populations(), std::vector<std::uint64_t>(a.populations(), 0));
        for (std::size_t p = 0; p < a.populations(); ++p)
            for (std::size_t q = p; q < a.populations(); ++q) {
                if (p == q) {
                    cross[p][p] = observed.pop[p];
                    continue;
                }
                // Pairs across p and q: the pooled sum less the sums within each.
                std::vector<std::uint32_t> both(
                    a.men.begin() + static_cast<std::ptrdiff_t>(a.pop_begin[p]),
                    a.men.begin() + static_cast<std::ptrdiff_t>(a.pop_begin[p + 1]));
                both.insert(both.end(), a.men.begin() + static_cast<std::ptrdiff_t>(a.pop_begin[q]),
                            a.men.begin() + static_cast<std::ptrdiff_t>(a.pop_begin[q + 1]));
                const std::uint64_t pooled =
                    counter.pair_sum(distances, both.data(), both.data() + both.size());
                cross[p][q] = cross[q][p] = (pooled - observed.pop[p] - observed.pop[q]) / 2;
            }
    }
    const Tester tester(a, distances, design, observed, std::move(cross));
    std::vector<Test> tests = {{"Phi_ST", Moves::MenAmongAll}};
    if (design == AmovaDesign::Groups) {
        tests.push_back({"Phi_SC", Moves::MenWithinGroups});
        tests.push_back({"Phi_CT", Moves::PopulationsAmongGroups});
    }
    for (std::size_t k = 0; k < tests.size(); ++k)
        result.phis.push_back(
            run_test(tester, tests[k], phi(d, tests[k].statistic), settings, test * 4 + k));
    return result;
}

}  // namespace brenn::stats
