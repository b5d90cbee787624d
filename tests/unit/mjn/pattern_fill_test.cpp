// The fill by patterns against the pairwise fill it replaced (the oracle): on generated data
// with many missing calls, repeated samples, near lineages and ties, every kept sample, used
// character, filled call and left-out character is the same, read from text or streamed from
// a file, on one thread or several.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/rdf_reader.h"
#include "mjn/missing_data.h"
#include "mjn/pairwise_fill_oracle.h"
#include "support/temp_dir.h"

namespace {

using brenn::mjn::CleanData;
using brenn::mjn::MissingDataPolicy;
using brenn::mjn::RdfData;

struct Shape {
    const char* name;
    int samples;
    int columns;
    int lineages;         // 0: every sample its own random sequence
    int flips;            // differences of a lineage with its parent
    double most_missing;  // a sample misses up to this share of its calls
    int repeats;          // samples that copy an earlier sample call for call
    MissingDataPolicy policy;
};

// Symbols of a column: two states (a third now and then), "N" for a missing call.
std::string generated_rdf(const Shape& s, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    auto chance = [&](double p) { return (rng() % 1000000) < p * 1000000; };
    std::vector<std::string> alphabet(s.columns);
    for (auto& a : alphabet)
        a = below(2) ? "AGT" : "CTA";
    std::vector<std::vector<int>> lineage;
    for (int l = 0; l < s.lineages; ++l) {
        std::vector<int> seq(s.columns, 0);
        if (l > 0)
            seq = lineage[below(l)];
        for (int f = 0; f < s.flips; ++f)
            seq[below(s.columns)] ^= 1;
        lineage.push_back(seq);
    }
    std::string text = "  ;1.0\n";
    for (int k = 0; k < s.columns; ++k)
        text += "c" + std::to_string(k) + ";";
    text += "\n";
    for (int k = 0; k < s.columns; ++k)
        text += k % 7 == 0 ? "20;" : "10;";
    text += "\n";
    std::vector<std::string> rows;
    for (int i = 0; i < s.samples; ++i) {
        std::string row;
        if (i >= s.samples - s.repeats && !rows.empty()) {
            row = rows[below(static_cast<int>(rows.size()))];
        } else {
            const double missing = s.most_missing * (below(1000) / 1000.0);
            std::vector<int> seq(s.columns);
            if (s.lineages > 0)
                seq = lineage[below(s.lineages)];
            else
                for (int& v : seq)
                    v = below(2);
            for (int k = 0; k < s.columns; ++k) {
                // A few columns miss often, so that the per-character share matters.
                const double p = k % 11 == 3 ? 3 * missing : missing;
                if (chance(p))
                    row += 'N';
                else
                    row += alphabet[k][chance(0.002) ? 2 : seq[k]];
            }
        }
        rows.push_back(row);
        text += ">S" + std::to_string(i) + ";" + std::to_string(1 + below(3)) + ";;;;;;;\n" + row +
                "\n";
    }
    return text;
}

void expect_same(const CleanData& oracle, const CleanData& got, const std::string& what) {
    EXPECT_EQ(got.samples, oracle.samples) << what;
    EXPECT_EQ(got.dropped_samples, oracle.dropped_samples) << what;
    EXPECT_EQ(got.columns, oracle.columns) << what;
    ASSERT_EQ(got.left_out.size(), oracle.left_out.size()) << what;
    for (std::size_t i = 0; i < got.left_out.size(); ++i) {
        EXPECT_EQ(got.left_out[i].column, oracle.left_out[i].column) << what;
        EXPECT_EQ(got.left_out[i].reason, oracle.left_out[i].reason) << what;
    }
    EXPECT_EQ(got.filled_calls, oracle.filled_calls) << what;
    ASSERT_EQ(got.sequences.size(), oracle.sequences.size()) << what;
    for (std::size_t i = 0; i < got.sequences.size(); ++i)
        ASSERT_EQ(got.sequences[i], oracle.sequences[i]) << what << ", kept sample " << i;
}

// The streamed form of the job, spelled out per sample as CleanData has it.
CleanData streamed(const std::string& path, const MissingDataPolicy& policy, unsigned threads) {
    RdfData rdf;
    brenn::mjn::CollectedCalls calls;
    EXPECT_TRUE(brenn::mjn::read_collected_calls(path, policy, rdf, calls).succeeded());
    for (const auto& r : rdf.records)
        EXPECT_TRUE(r.sequence.empty());
    brenn::mjn::CleanHaplotypes h =
        brenn::mjn::clean_collected_calls(std::move(calls), policy, threads);
    CleanData c;
    c.samples = h.samples;
    c.columns = h.columns;
    c.dropped_samples = h.dropped_samples;
    c.left_out = h.left_out;
    c.filled_calls = h.filled_calls;
    for (std::size_t s : h.sequence_of)
        c.sequences.push_back(h.sequences[s]);
    return c;
}

}  // namespace

TEST(PatternFill, FillsAsThePairwiseRuleOnGeneratedData) {
    const Shape shapes[] = {
        // Lineages one or two differences apart: a missing call often decides between them.
        {"near lineages", 400, 90, 40, 2, 0.3, 60, {1.0, 1.0}},
        {"near lineages, policy", 400, 90, 40, 2, 0.3, 60, {0.2, 0.15}},
        // Few characters: distances tie all the time and the first sample must win.
        {"ties", 300, 6, 5, 1, 0.5, 30, {1.0, 1.0}},
        {"no tree", 250, 40, 0, 0, 0.4, 20, {1.0, 1.0}},
        {"one lineage", 200, 70, 1, 0, 0.2, 10, {1.0, 1.0}},
        // More than one word of characters, and a biobank's few calls missing per man.
        {"wide", 600, 200, 25, 4, 0.05, 100, {0.05, 0.05}},
    };
    TempDir dir;
    for (const Shape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            const std::string what = std::string(shape.name) + ", seed " + std::to_string(seed);
            const std::string text = generated_rdf(shape, seed);
            RdfData rdf;
            ASSERT_TRUE(brenn::mjn::parse_rdf(text, "g.rdf", rdf).succeeded()) << what;
            const CleanData oracle =
                brenn::mjn::oracle::pairwise_missing_data_policy(rdf, shape.policy);
            ASSERT_GT(oracle.filled_calls, 0U) << what;
            expect_same(oracle, brenn::mjn::apply_missing_data_policy(rdf, shape.policy), what);
            dir.write("g.rdf", text);
            for (unsigned threads : {1U, 5U})
                expect_same(oracle, streamed(dir.file("g.rdf"), shape.policy, threads),
                            what + ", streamed on " + std::to_string(threads) + " threads");
        }
    }
}
