#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "formats/isogg_table.h"
#include "formats/run_log.h"
#include "network/snp_classification.h"
#include "network/snp_tables.h"
#include "support/temp_dir.h"

namespace {

struct Classified {
    std::map<std::string, std::string> marker, haplogroup, name;
    std::map<std::string, std::string> recurrent_markers, recurrent_haplogroups;
    std::vector<std::string> unclassified;
};

// Runs the classification for a run log whose SNP i is named "rs<i>" and sits at
// positions[i]; the positions in `recurrent` are recurrent mutations.
Classified classify(const TempDir& dir, const std::vector<std::string>& positions,
                    const std::vector<std::string>& recurrent, const std::string& isogg_text) {
    std::string shorts, names, pos;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        shorts += "rs" + std::to_string(i) + ";";
        names += (i ? ";rs" : "rs") + std::to_string(i);
        pos += (i ? ";" : "") + positions[i];
    }
    brenn::RunLog log;
    EXPECT_TRUE(brenn::read_run_log(dir.write("Brenn.log", shorts + "\n" + names + "\n" + pos), log)
                    .succeeded());
    auto tables = brenn::build_snp_tables(log);
    for (const auto& p : recurrent) {
        const std::size_t slot = *tables.slot_of(p);
        tables.unclassified[slot] = 0;
        tables.recurrent[slot] = brenn::RecurrentMutation{"n", "s", p, "2", {}, {}};
    }
    brenn::IsoggTable isogg;
    EXPECT_TRUE(brenn::read_isogg_table(dir.write("isogg.txt", isogg_text), isogg).succeeded());
    brenn::classify_snps(isogg, tables);

    Classified c;
    for (std::size_t s = 0; s < tables.slot_count(); ++s) {
        const std::string& p = tables.positions[s];
        if (tables.classified[s]) {
            c.marker[p] = tables.classified_marker[s];
            c.haplogroup[p] = tables.classified_haplogroup[s];
            c.name[p] = tables.classified_name[s];
        }
        if (tables.unclassified[s])
            c.unclassified.push_back(p);
        if (tables.recurrent[s] && !tables.recurrent[s]->markers.empty()) {
            c.recurrent_markers[p] = tables.recurrent[s]->markers;
            c.recurrent_haplogroups[p] = tables.recurrent[s]->haplogroups;
        }
    }
    return c;
}

}  // namespace

TEST(NetworkClassification, SortsRunLogSnpsByTheIsoggTable) {
    TempDir dir;
    // rs0..rs5 at 500, 100, 105, 0101, 7, 8; 7 and 8 are recurrent.
    const auto c = classify(dir, {"500", "100", "105", "0101", "7", "8", "500"}, {"7", "8"},
                            "M9;500;K\n"
                            "P128 ; 500 ; K\n"
                            "L1;100-105;R\n"
                            "L2;99 .. 100;R1\n"
                            "L3;105:106;R\n"
                            "L4;0101;Q\n"
                            "L5;101-101;Z\n"
                            "M7a;7;C\n"
                            "M7b;5 - 9;C\n"
                            "Z1;999;Z\n");
    EXPECT_EQ(c.marker,
              (std::map<std::string, std::string>{
                  {"500", "M9/P128"}, {"100", "L1/L2"}, {"105", "L1/L3"}, {"0101", "L4"}}));
    // Haplogroups of classified SNPs appear once each.
    EXPECT_EQ(c.haplogroup, (std::map<std::string, std::string>{
                                {"500", "K"}, {"100", "R/R1"}, {"105", "R"}, {"0101", "Q"}}));
    // The position's name is that of the last run-log SNP there.
    EXPECT_EQ(c.name.at("500"), "rs6");
    EXPECT_TRUE(c.unclassified.empty());
    // Recurrent mutations get markers and haplogroups, repeats kept, and stay recurrent.
    EXPECT_EQ(c.recurrent_markers,
              (std::map<std::string, std::string>{{"7", "M7a/M7b"}, {"8", "M7b"}}));
    EXPECT_EQ(c.recurrent_haplogroups,
              (std::map<std::string, std::string>{{"7", "C/C"}, {"8", "C"}}));
}

// Ranges are held as ranges; the result must be what writing every position of every range
// out, line by line, gives. Compared on random tables against that line-by-line reading.
TEST(NetworkClassification, RangesGiveWhatLineByLineExpansionGives) {
    TempDir dir;
    std::mt19937 rng(20240611);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::vector<std::string> pool = {"1",  "2",  "3",   "5", "8",  "13", "14",
                                           "15", "20", "007", "x", "21", "0",  "+5"};
    const char* separators[] = {"-", ":", "..", " - ", " .. ", ":"};
    const char* haplogroups[] = {"A", "B", "A/B", "C", "B/C/B"};

    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> positions;
        for (int i = 0, n = 1 + pick(8); i < n; ++i)
            positions.push_back(pool[pick(pool.size())]);
        std::vector<std::string> recurrent;
        for (const auto& p : positions)
            if (pick(4) == 0 && std::find(recurrent.begin(), recurrent.end(), p) == recurrent.end())
                recurrent.push_back(p);

        // The table and, beside it, the keys every line names.
        std::string text;
        std::vector<std::pair<std::vector<std::string>, std::pair<std::string, std::string>>> lines;
        for (int k = 0, n = pick(12); k < n; ++k) {
            const std::string marker = "M" + std::to_string(k);
            const std::string group = haplogroups[pick(5)];
            std::vector<std::string> keys;
            std::string field;
            if (pick(2) == 0) {
                field = pool[pick(pool.size())];
                keys.push_back(field);
            } else {
                const int a = pick(23), b = pick(23);
                field = (pick(4) == 0 ? "0" : "") + std::to_string(a) + separators[pick(6)] +
                        std::to_string(b);
                for (int p = a; p <= b; ++p)
                    keys.push_back(std::to_string(p));
            }
            text.append(marker).append(";").append(field).append(";").append(group).append("\n");
            lines.push_back({keys, {marker, group}});
        }

        // Line by line.
        Classified want;
        std::map<std::string, std::string> raw_groups;
        for (const auto& [keys, row] : lines) {
            for (const auto& key : keys) {
                const bool in_run =
                    std::find(positions.begin(), positions.end(), key) != positions.end();
                const bool is_recurrent =
                    std::find(recurrent.begin(), recurrent.end(), key) != recurrent.end();
                if (in_run && !is_recurrent) {
                    auto [it, fresh] = want.marker.try_emplace(key, row.first);
                    if (!fresh)
                        it->second += "/" + row.first;
                    auto [g, gfresh] = raw_groups.try_emplace(key, row.second);
                    if (!gfresh)
                        g->second += "/" + row.second;
                }
                if (is_recurrent) {
                    auto [it, fresh] = want.recurrent_markers.try_emplace(key, row.first);
                    if (!fresh)
                        it->second += "/" + row.first;
                    auto [g, gfresh] = want.recurrent_haplogroups.try_emplace(key, row.second);
                    if (!gfresh)
                        g->second += "/" + row.second;
                }
            }
        }
        for (const auto& [key, joined] : raw_groups) {
            std::vector<std::string> seen;
            std::string out;
            std::size_t start = 0;
            while (start <= joined.size()) {
                std::size_t stop = joined.find('/', start);
                if (stop == std::string::npos)
                    stop = joined.size();
                const std::string piece = joined.substr(start, stop - start);
                if (!piece.empty() && std::find(seen.begin(), seen.end(), piece) == seen.end()) {
                    out += (seen.empty() ? "" : "/") + piece;
                    seen.push_back(piece);
                }
                start = stop + 1;
            }
            want.haplogroup[key] = out;
        }

        const auto got = classify(dir, positions, recurrent, text);
        EXPECT_EQ(got.marker, want.marker) << text;
        EXPECT_EQ(got.haplogroup, want.haplogroup) << text;
        EXPECT_EQ(got.recurrent_markers, want.recurrent_markers) << text;
        EXPECT_EQ(got.recurrent_haplogroups, want.recurrent_haplogroups) << text;
    }
}
