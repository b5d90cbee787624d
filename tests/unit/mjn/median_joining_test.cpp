// The median-joining builder on cases whose network is known: a perfect phylogeny comes back
// as its tree, a square stays a square, small examples worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "formats/rdf_reader.h"
#include "mjn/missing_data.h"
#include "mjn/network_builder.h"

namespace {

using brenn::mjn::Network;

// An RDF text with one sample per sequence (S1, S2, ...) and the given weights (10 each when
// empty).
std::string rdf_text(const std::vector<std::string>& seqs, std::vector<int> weights = {}) {
    const std::size_t m = seqs.empty() ? 0 : seqs[0].size();
    if (weights.empty())
        weights.assign(m, 10);
    std::string t = "  ;1.0\n";
    for (std::size_t k = 0; k < m; ++k)
        t += "c" + std::to_string(k + 1) + ";";
    t += "\n";
    for (int w : weights)
        t += std::to_string(w) + ";";
    t += "\n";
    for (std::size_t i = 0; i < seqs.size(); ++i)
        t += ">S" + std::to_string(i + 1) + ";1;;;;;;;\n" + seqs[i] + "\n";
    return t;
}

Network build(const std::vector<std::string>& seqs, std::int64_t epsilon = 0,
              std::vector<int> weights = {}, unsigned threads = 1) {
    brenn::mjn::RdfData rdf;
    EXPECT_TRUE(
        brenn::mjn::parse_rdf(rdf_text(seqs, std::move(weights)), "t.rdf", rdf).succeeded());
    const auto clean = brenn::mjn::apply_missing_data_policy(rdf, {});
    brenn::mjn::BuildOptions options;
    options.epsilon = epsilon;
    options.threads = threads;
    Network net;
    const brenn::JobStatus status = brenn::mjn::build_network(rdf, clean, options, net);
    EXPECT_TRUE(status.succeeded()) << status.message();
    return net;
}

// Links as pairs of taxon sequences over the used characters, each pair sorted.
std::set<std::pair<std::string, std::string>> links_by_sequence(const Network& net) {
    std::set<std::pair<std::string, std::string>> out;
    for (const auto& l : net.links) {
        std::string a = net.taxa[l.taxon1].sequence, b = net.taxa[l.taxon2].sequence;
        out.insert(std::minmax(a, b));
    }
    return out;
}

std::size_t medians(const Network& net) {
    return static_cast<std::size_t>(
        std::count_if(net.taxa.begin(), net.taxa.end(), [](const auto& t) { return t.median; }));
}

// A random tree whose every edge carries 1 to 3 characters that mutate only there. The
// root, the leaves and about half of the other nodes are sampled. The expected network is the tree
// with the unsampled nodes of degree 2 smoothed away; unsampled nodes of degree 3 or more must come
// back as median vectors.
struct Phylogeny {
    std::vector<std::string> sampled;
    std::set<std::pair<std::string, std::string>> links;
    std::size_t hidden_branch_points = 0;
    std::size_t characters = 0;
};

Phylogeny random_phylogeny(unsigned seed, std::size_t nodes) {
    std::mt19937 rng(seed);
    std::vector<std::size_t> parent(nodes, 0);
    std::vector<std::size_t> edge_chars(nodes, 0);
    std::size_t m = 0;
    for (std::size_t v = 1; v < nodes; ++v) {
        parent[v] = std::uniform_int_distribution<std::size_t>(0, v - 1)(rng);
        edge_chars[v] = std::uniform_int_distribution<std::size_t>(1, 3)(rng);
        m += edge_chars[v];
    }
    std::vector<std::string> seq(nodes, std::string(m, '0'));
    std::vector<std::size_t> degree(nodes, 0);
    std::size_t next = 0;
    for (std::size_t v = 1; v < nodes; ++v) {
        seq[v] = seq[parent[v]];
        for (std::size_t c = 0; c < edge_chars[v]; ++c)
            seq[v][next++] = '1';
        ++degree[v], ++degree[parent[v]];
    }
    // Children always come after their parent, so the copying above saw the final parent.
    std::vector<bool> sampled(nodes);
    for (std::size_t v = 0; v < nodes; ++v)
        sampled[v] = v == 0 || degree[v] == 1 || std::bernoulli_distribution(0.5)(rng);
    Phylogeny p;
    p.characters = m;
    for (std::size_t v = 0; v < nodes; ++v) {
        if (sampled[v])
            p.sampled.push_back(seq[v]);
        if (!sampled[v] && degree[v] >= 3)
            ++p.hidden_branch_points;
    }
    // Smooth away unsampled nodes of degree 2: follow each kept node's parent chain up to the
    // next kept node.
    auto kept = [&](std::size_t v) { return sampled[v] || degree[v] >= 3; };
    for (std::size_t v = 1; v < nodes; ++v) {
        if (!kept(v))
            continue;
        std::size_t u = parent[v];
        while (!kept(u))
            u = parent[u];
        p.links.insert(std::minmax(seq[u], seq[v]));
    }
    std::shuffle(p.sampled.begin(), p.sampled.end(), rng);
    return p;
}

}  // namespace

TEST(MedianJoining, PerfectPhylogenyComesBackAsItsTree) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Phylogeny p = random_phylogeny(seed, 8 + seed * 3);
        const Network net = build(p.sampled);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(links_by_sequence(net), p.links);
        EXPECT_EQ(medians(net), p.hidden_branch_points);
        for (const auto& t : net.taxa)
            if (t.median) {
                std::size_t degree = 0;
                for (const auto& l : net.links)
                    degree += (net.taxa[l.taxon1].sequence == t.sequence) +
                              (net.taxa[l.taxon2].sequence == t.sequence);
                EXPECT_GE(degree, 3U);
            }
        // Each character on exactly one link.
        EXPECT_EQ(brenn::mjn::mutations_per_character(net),
                  std::vector<std::size_t>(net.characters.size(), 1));
    }
}

TEST(MedianJoining, KnownNetworks) {
    using Links = std::set<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        std::vector<std::string> seqs;
        std::vector<int> weights;
        std::int64_t epsilon;
        Links links;
        std::vector<std::size_t> per_character;
    } cases[] = {
        // Four corners of a square: the four sides, no diagonal, no median; each character
        // mutates on two parallel sides.
        {"square",
         {"00", "01", "10", "11"},
         {},
         0,
         Links{{"00", "01"}, {"00", "10"}, {"01", "11"}, {"10", "11"}},
         {2, 2}},
        // Three sequences two mutations from a common centre and four from each other: the
        // spanning network is the triangle, the triplet's median 000000 costs 6, it is added,
        // and the next spanning network is the star around it (every side of the triangle is
        // longer than its path of two-mutation links).
        {"star",
         {"110000", "001100", "000011"},
         {},
         0,
         Links{{"000000", "110000"}, {"000000", "001100"}, {"000000", "000011"}},
         {1, 1, 1, 1, 1, 1}},
        // A chain A-B-C with one mutation per step (weight 10): epsilon 9 keeps A-C out
        // (20 > 10 + 9); epsilon 10 lets it in (20 <= 10 + 10), and its median is B, so no
        // median vector appears.
        {"chain, epsilon 9", {"00", "10", "11"}, {}, 9, Links{{"00", "10"}, {"10", "11"}}, {1, 1}},
        {"chain, epsilon 10",
         {"00", "10", "11"},
         {},
         10,
         Links{{"00", "10"}, {"10", "11"}, {"00", "11"}},
         {2, 2}},
        // Weights decide what is short: 00-01 costs 10, 01-11 costs 100, and 00-11 (110) is
        // longer than the largest step of the path through 01.
        {"weighted", {"00", "01", "11"}, {100, 10}, 0, Links{{"00", "01"}, {"01", "11"}}, {1, 1}},
        // 000-011 and 100-111 cost 20, the two heavy sides 50 each join the two pairs, and
        // both diagonals (70) are longer: a rectangle with no median.
        {"weighted rectangle",
         {"000", "100", "011", "111"},
         {50, 10, 10},
         0,
         Links{{"000", "011"}, {"011", "111"}, {"000", "100"}, {"100", "111"}},
         {2, 2, 2}},
        // Worked by hand, in mutations (every weight 10, epsilon 0). A=00000, B=00011,
        // C=00101, D=01110, E=11111; A-B, A-C, B-C, D-E are 2 apart, A-D, B-D, B-E, C-D, C-E 3,
        // A-E 5.
        // Round 1. Linked: the four pairs at 2 (nothing shorter joins them), and the five pairs
        // at 3 (they cross between {A,B,C} and {D,E}, which steps below 3 do not join); A-E
        // not (the path A-D-E has no step of 5). Every triplet is feasible. New medians:
        // ABC -> 00001 (cost (2+2+2)/2 = 3); ABD -> 00010, ACD -> 00100, BCD and BCE -> 00111,
        // BDE and CDE -> 01111 (cost 4 each); the other triplets' median is one of them
        // (ABE -> B, ACE -> C, ADE -> D). Least cost 3: only F=00001 is added.
        // Round 2. F is 1 from A, B and C, so A-B, A-C, B-C give way to A-F, B-F, C-F; D-E and
        // the five pairs at 3 stay; F-D and F-E (4) do not join. F has three links and stays.
        // The least new median now costs 4 (ABD, ACD, BCD, BDE as in round 1, still feasible
        // through their links to D); no triplet with F gives a new one (FAB -> F, FBD -> B,
        // FCD -> C, ...). All four are added: G=00010, H=00100, I=00111, J=01111.
        // Round 3. The pairs one mutation apart join all ten taxa, so they are the network:
        // A-F, B-F, C-F, A-G, B-G, A-H, C-H, B-I, C-I, I-J, D-J, E-J. G (A, B) and H (A, C)
        // have two links: superfluous, removed. Without them the pairs one apart still join
        // all eight, F, I and J keep three links each. The only cycle is the square F-B-I-C,
        // whose triplets' medians are its own corners: no new median, the build ends.
        // Mutations: c5 on A-F; c4 on B-F and C-I; c3 on C-F and B-I; c2 on I-J; c5 on D-J;
        // c1 on E-J.
        {"worked by hand: one median first, four next, two of them superfluous",
         {"00000", "00011", "00101", "01110", "11111"},
         {},
         0,
         Links{{"00000", "00001"},
               {"00001", "00011"},
               {"00001", "00101"},
               {"00011", "00111"},
               {"00101", "00111"},
               {"00111", "01111"},
               {"01110", "01111"},
               {"01111", "11111"}},
         {1, 1, 2, 2, 2}},
        // Epsilon changes the network (the last character weighs 11, the others 10). The
        // spanning tree is 0000-0001 (11), 0001-0011 (10), 0000-1110 (30). 0011-1110 costs 31
        // and the largest step of its tree path is 30: out with epsilon 0 (31 > 30), in with
        // epsilon 1 (31 <= 31). Epsilon 0 ends there, a tree without medians.
        {"worked by hand, epsilon 0",
         {"0000", "0001", "0011", "1110"},
         {10, 10, 10, 11},
         0,
         Links{{"0000", "0001"}, {"0001", "0011"}, {"0000", "1110"}},
         {1, 1, 2, 1}},
        // Epsilon 1: the new link makes the triplet 0000, 0011, 1110 feasible; its median
        // 0010 costs (21 + 30 + 31) / 2 = 41 and is the only new one (every other feasible
        // triplet's median is one of the three). With 0010 (10 from 0000, 11 from 0011, 20
        // from 1110) the network is the square 0000-0001-0011-0010 (0010-0011 costs 11, the
        // largest step of the other way round) and 0010-1110; the old long links now have
        // paths of shorter steps, and 0010, with three links, stays. No new median follows.
        {"worked by hand, epsilon 1",
         {"0000", "0001", "0011", "1110"},
         {10, 10, 10, 11},
         1,
         Links{{"0000", "0001"},
               {"0001", "0011"},
               {"0000", "0010"},
               {"0010", "0011"},
               {"0010", "1110"}},
         {1, 1, 2, 2}},
        // A median that several triplets share counts with its cheapest. 0000, 0011, 0101,
        // 0110, 1001, the last character weighing 20: 0001 is the median of 0000, 0011, 0101
        // at cost (30 + 30 + 20) / 2 = 40, but of 0011, 0101, 1001 (all three linked, 20
        // apart) at 30, the least of the round; 0010, 0100 and 0111 cost 40 and stay out.
        // With 0001 (10 from 0011, 0101, 1001 and 20 from 0000) the network is the star
        // around it plus 0000-0110 (20), the shortest way to 0110.
        {"a shared median at its least cost",
         {"0000", "0011", "0101", "0110", "1001"},
         {10, 10, 10, 20},
         0,
         Links{{"0000", "0001"},
               {"0001", "0011"},
               {"0001", "0101"},
               {"0001", "1001"},
               {"0000", "0110"}},
         {1, 2, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Network net = build(c.seqs, c.epsilon, c.weights);
        EXPECT_EQ(links_by_sequence(net), c.links);
        EXPECT_EQ(brenn::mjn::mutations_per_character(net), c.per_character);
    }
}

TEST(MedianJoining, SameNetworkWhateverTheThreadCount) {
    // A tree with some recurrent mutations, so that there are reticulations and medians.
    std::vector<std::string> seqs = random_phylogeny(5, 60).sampled;
    std::mt19937 rng(7);
    for (int i = 0; i < 12; ++i) {
        std::string& s = seqs[std::uniform_int_distribution<std::size_t>(0, seqs.size() - 1)(rng)];
        char& c = s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng)];
        c = c == '0' ? '1' : '0';
    }
    const Network one = build(seqs, 10, {}, 1);
    const Network two = build(seqs, 10, {}, 2);
    const Network three = build(seqs, 10, {}, 3);
    ASSERT_EQ(one.taxa.size(), two.taxa.size());
    ASSERT_EQ(one.taxa.size(), three.taxa.size());
    for (std::size_t i = 0; i < one.taxa.size(); ++i) {
        EXPECT_EQ(one.taxa[i].sequence, two.taxa[i].sequence);
        EXPECT_EQ(one.taxa[i].sequence, three.taxa[i].sequence);
    }
    EXPECT_GT(medians(one), 0U);
    ASSERT_EQ(one.links.size(), two.links.size());
    ASSERT_EQ(one.links.size(), three.links.size());
    for (std::size_t i = 0; i < one.links.size(); ++i) {
        EXPECT_EQ(one.links[i].taxon1, two.links[i].taxon1);
        EXPECT_EQ(one.links[i].taxon2, two.links[i].taxon2);
        EXPECT_EQ(one.links[i].taxon1, three.links[i].taxon1);
        EXPECT_EQ(one.links[i].taxon2, three.links[i].taxon2);
    }
}

TEST(MedianJoining, AStoppedBuildSaysWhy) {
    // The star of KnownNetworks: three taxa and three links in round 1, a fourth taxon (the
    // median) in round 2.
    using Kind = brenn::JobStatus::Kind;
    const std::vector<std::string> star = {"110000", "001100", "000011"};
    const struct {
        const char* name;
        brenn::mjn::MjLimits limits;
        bool stop = false;  // the progress callback asks to stop
        int weight = 10;    // of each character
        Kind kind;
        std::string reason;  // empty: not checked
    } cases[] = {
        {"more observed taxa than the limit",
         {2, 100},
         false,
         10,
         Kind::TooLarge,
         "the network needs more than 2 taxa (3 reached), beyond what fits in memory; leave out "
         "samples or characters, or lower epsilon"},
        {"a median beyond the limit",
         {3, 100},
         false,
         10,
         Kind::TooLarge,
         "the network needs more than 3 taxa (4 reached), beyond what fits in memory; leave out "
         "samples or characters, or lower epsilon"},
        {"more links than the limit",
         {100, 2},
         false,
         10,
         Kind::TooLarge,
         "the network needs more than 2 links (3 reached), beyond what fits in memory; leave out "
         "samples or characters, or lower epsilon"},
        {"weights beyond 32 bits",
         {},
         false,
         1'000'000'000,
         Kind::TooLarge,
         "the weights of the characters add up to more than 4294967295"},
        {"asked to stop", {}, true, 10, Kind::Cancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        brenn::mjn::RdfData rdf;
        ASSERT_TRUE(brenn::mjn::parse_rdf(rdf_text(star), "t.rdf", rdf).succeeded());
        rdf.weights.assign(rdf.weights.size(), c.weight);
        const auto clean = brenn::mjn::apply_missing_data_policy(rdf, {});
        brenn::mjn::BuildOptions options;
        options.threads = 1;
        options.limits = c.limits;
        options.progress = [&c](const brenn::mjn::MjProgress&) { return !c.stop; };
        Network net;
        const brenn::JobStatus status = brenn::mjn::build_network(rdf, clean, options, net);
        EXPECT_EQ(status.kind, c.kind) << status.message();
        EXPECT_EQ(status.file, "");  // the build knows no file; its caller names the input
        if (!c.reason.empty()) {
            EXPECT_EQ(status.reason, c.reason);
        }
    }
}

TEST(MedianJoining, TheLastSpanningNetworkIsTheRelaxedNetworkOfAllTaxa) {
    // Random sequences with no tree: many rounds, with medians added and removed, so the
    // network is carried from round to round; at the end it must be the relaxed minimum
    // spanning network of the final taxa, made from scratch here (least largest step between
    // every two taxa over the complete graph), and no median has fewer than three links.
    const struct {
        std::size_t samples, characters;
        std::int64_t epsilon;
        std::vector<int> weights;
    } cases[] = {
        {30, 14, 0, {10, 20, 10, 10, 10, 20, 10, 10, 10, 10, 10, 10, 20, 10}},
        {14, 10, 10, {}},  // relaxed: some 500 medians
    };
    std::mt19937 rng(11);
    for (const auto& c : cases) {
        const std::int64_t epsilon = c.epsilon;
        std::vector<std::string> seqs(c.samples, std::string(c.characters, '0'));
        for (std::string& s : seqs)
            for (char& ch : s)
                ch = rng() % 2 ? '1' : '0';
        const Network net = build(seqs, epsilon, c.weights, 3);
        const std::size_t n = net.taxa.size();
        std::vector<std::vector<std::int64_t>> d(n, std::vector<std::int64_t>(n, 0));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                for (std::size_t k = 0; k < net.characters.size(); ++k)
                    d[i][j] += net.taxa[i].sequence[k] != net.taxa[j].sequence[k]
                                   ? net.characters[k].weight
                                   : 0;
        std::vector<std::vector<std::int64_t>> step = d;
        for (std::size_t m = 0; m < n; ++m)
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    step[i][j] = std::min(step[i][j], std::max(step[i][m], step[m][j]));
        std::set<std::pair<std::size_t, std::size_t>> expected, got;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (d[i][j] <= step[i][j] + epsilon)
                    expected.emplace(i, j);
        std::vector<std::size_t> degree(n, 0);
        for (const auto& l : net.links) {
            got.emplace(l.taxon1, l.taxon2);
            ++degree[l.taxon1], ++degree[l.taxon2];
        }
        EXPECT_GT(medians(net), 5U) << "epsilon " << epsilon;
        EXPECT_EQ(got, expected) << "epsilon " << epsilon;
        for (std::size_t i = 0; i < n; ++i) {
            if (net.taxa[i].median) {
                EXPECT_GE(degree[i], 3U) << net.taxa[i].name << ", epsilon " << epsilon;
            }
        }
    }
}
