#include "stats/pairwise_phi.h"

#include <limits>
#include <thread>

namespace brenn::stats {

PairwisePhi pairwise_phi_st(const PopulationSample& sample, const DistanceTable& distances,
                            const std::vector<std::size_t>& populations,
                            const PermutationSettings& settings, std::uint64_t first_test) {
    const std::size_t P = populations.size();
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    PairwisePhi out;
    out.populations = populations;
    out.phi_st.assign(P, std::vector<double>(P, 0.0));
    out.p_value.assign(P, std::vector<double>(P, undefined));
    out.permutations.assign(P, std::vector<std::size_t>(P, 0));
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < P; ++i)
        for (std::size_t j = i + 1; j < P; ++j)
            pairs.emplace_back(i, j);

    // One pair per thread at a time; each pair's own permutations on that thread.
    PermutationSettings one = settings;
    one.threads = 1;
    const unsigned threads = stats_threads(settings.threads);
    std::vector<char> exact(pairs.size(), 0);
    auto work = [&](unsigned t) {
        for (std::size_t k = t; k < pairs.size(); k += threads) {
            const auto [i, j] = pairs[k];
            const std::vector<std::size_t> two = {populations[i], populations[j]};
            double phi = undefined, p = undefined;
            std::size_t n = 0;
            if (amova_refusal(sample, two, AmovaDesign::Populations).empty()) {
                const AmovaResult r =
                    amova(sample, distances, two, AmovaDesign::Populations, one, first_test + k);
                phi = r.phis[0].value;
                p = r.phis[0].p_value;
                n = r.phis[0].permutations;
                exact[k] = r.phis[0].exact;
            }
            out.phi_st[i][j] = out.phi_st[j][i] = phi;
            out.p_value[i][j] = out.p_value[j][i] = p;
            out.permutations[i][j] = out.permutations[j][i] = n;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& th : pool)
        th.join();
    for (char e : exact)
        out.any_exact = out.any_exact || e;
    return out;
}

}  // namespace brenn::stats
