#include "genotype_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "output_file.h"
#include "rng.h"

namespace brenn::gen {

namespace {

constexpr std::uint64_t kPedStream = 0x5045440000000000ULL;  // keeps PED draws apart from others
constexpr std::uint32_t kFemaleNoise16 = 33;                 // about 0.05% of women's calls

enum class Sex { Man, Woman };

void set_call(char* genotypes, std::uint64_t k, char a, char b) {
    genotypes[4 * k + 1] = a;
    genotypes[4 * k + 3] = b;
}

// Per-call noise over the whole row: 16 random bits per call, four calls per draw.
void add_call_noise(char* g, std::uint64_t snps, std::uint32_t missing16, std::uint32_t half16,
                    Sex sex, const YModel& m, Rng& rng) {
    const std::uint32_t any16 = sex == Sex::Man ? missing16 + half16 : kFemaleNoise16;
    if (any16 == 0)
        return;
    for (std::uint64_t k = 0; k < snps; k += 4) {
        std::uint64_t bits = rng.next();
        const std::uint64_t end = std::min<std::uint64_t>(k + 4, snps);
        for (std::uint64_t j = k; j < end; ++j, bits >>= 16) {
            const auto v = static_cast<std::uint32_t>(bits & 0xffff);
            if (v >= any16)
                continue;
            if (sex == Sex::Woman) {
                const char a = m.snps[j].ancestral;
                set_call(g, j, a, a);
            } else if (v < missing16) {
                set_call(g, j, '0', '0');
            } else if (v & 1) {
                g[4 * j + 1] = '0';
            } else {
                g[4 * j + 3] = '0';
            }
        }
    }
}

void add_probe_faults(char* g, Sex sex, const YModel& m, Rng& rng) {
    if (sex == Sex::Man) {
        for (std::uint32_t k : m.heterozygous_snps) {
            const SnpModel& s = m.snps[k];
            if (rng.below(65536) < s.problem_rate16) {
                if (rng.below(2))
                    set_call(g, k, s.ancestral, s.derived);
                else
                    set_call(g, k, s.derived, s.ancestral);
            }
        }
        for (std::uint32_t k : m.high_missing_snps)
            if (rng.below(65536) < m.snps[k].problem_rate16)
                set_call(g, k, '0', '0');
        return;
    }
    for (std::uint32_t k : m.called_in_women_snps) {
        const SnpModel& s = m.snps[k];
        if (rng.below(65536) >= s.problem_rate16)
            continue;
        const std::uint64_t kind = rng.below(10);
        if (kind < 2)
            set_call(g, k, s.ancestral, s.derived);
        else if (kind < 6)
            set_call(g, k, s.derived, s.derived);
        else
            set_call(g, k, s.ancestral, s.ancestral);
    }
}

}  // namespace

bool write_ped(const YModel& m, const std::string& path, PedTally& tally, std::string& error) {
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    const DataSetOptions& o = m.options;
    const std::uint64_t snps = o.snps;
    const std::uint64_t row_bytes = 4 * snps;
    const auto women_ppm = static_cast<std::uint64_t>(o.female_fraction * 1e6);
    const auto unknown_ppm = static_cast<std::uint64_t>(o.unknown_fraction * 1e6);
    const std::uint32_t missing16 = rate_to_16bit(o.missing_rate);
    const std::uint32_t half16 = rate_to_16bit(o.half_missing_rate);
    const std::string no_calls = [&] {
        std::string s(row_bytes, ' ');
        for (std::uint64_t k = 0; k < snps; ++k)
            s[4 * k + 1] = s[4 * k + 3] = '0';
        return s;
    }();
    const std::uint64_t total_weight = m.cumulative_weight.back();
    const ShownLineage shown(m);

    for (std::uint64_t i = 0; i < o.samples; ++i) {
        Rng rng = Rng::for_item(o.seed ^ kPedStream, i);
        const std::uint64_t u = rng.below(1000000);
        Sex sex = Sex::Man;
        const char* code = "1";
        if (u < women_ppm) {
            sex = Sex::Woman;
            code = "2";
            ++tally.women;
        } else if (u < women_ppm + unknown_ppm) {
            code = rng.below(2) ? "0" : "-9";
            if (rng.below(100) < 15)
                sex = Sex::Woman;
            ++tally.unknown;
        } else {
            ++tally.men;
        }
        const std::uint64_t pick = rng.below(total_weight);
        const auto node = static_cast<std::size_t>(
            std::upper_bound(m.cumulative_weight.begin(), m.cumulative_weight.end(), pick) -
            m.cumulative_weight.begin());
        const int population = rng.below(4) < 3 ? m.nodes[node].population
                                                : static_cast<int>(rng.below(kPopulationCount));

        char* line = out.reserve(64 + row_bytes + 1);
        const int head = std::snprintf(line, 64, "%s HG%06llu 0 0 %s -9", kPopulations[population],
                                       static_cast<unsigned long long>(i) + 1, code);
        char* g = line + head;
        std::memcpy(g, sex == Sex::Man ? m.male_genotypes[node].data() : no_calls.data(),
                    row_bytes);
        add_call_noise(g, snps, missing16, half16, sex, m, rng);
        add_probe_faults(g, sex, m, rng);
        if (sex == Sex::Man) {
            char id[32];
            std::snprintf(id, sizeof id, "HG%06llu", static_cast<unsigned long long>(i) + 1);
            tally.men_lineages.push_back(
                {id, static_cast<int>(node), shown.of(static_cast<int>(node), g)});
        }
        g[row_bytes] = '\n';
        out.commit(static_cast<std::size_t>(head) + row_bytes + 1);
    }
    tally.bytes = out.bytes_written();
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

bool write_map(const YModel& m, const std::string& path, std::string& error) {
    OutputFile out;
    if (!out.open(path)) {
        error = out.error();
        return false;
    }
    for (const SnpModel& s : m.snps) {
        char* p = out.reserve(s.name.size() + 48);
        const int n = std::snprintf(p, s.name.size() + 48, "24\t%s\t0\t%llu\n", s.name.c_str(),
                                    static_cast<unsigned long long>(s.position));
        out.commit(static_cast<std::size_t>(n));
    }
    if (!out.close()) {
        error = out.error();
        return false;
    }
    return true;
}

}  // namespace brenn::gen
