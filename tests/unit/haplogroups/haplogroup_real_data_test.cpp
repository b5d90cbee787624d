// Calls of the 1000 Genomes men on the MEGA array against the GRCh37 curated table, compared
// with the calls another published caller made for the same men. The comparison goes through
// the markers: the other caller's defining marker, looked up in the table, gives today's
// clade, and our call must be that clade or lie below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/fields.h"
#include "formats/haplogroup_table.h"
#include "haplogroups/haplogroup_tree.h"
#include "jobs/haplogroup_job.h"
#include "support/temp_dir.h"

namespace {

const std::string kData = BRENN_SHARED_DATA_DIR;
const std::string kMega = kData + "/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA";
const std::string kTable = kData + "/isogg/211108.snps_isogg_curated.txt";
const std::string kPublished = kData + "/plink/snappy_1kg_chrY_mega/TGP_SNAPPY_results.out";

std::vector<std::vector<std::string>> tab_lines(const std::string& path, char sep) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, sep);)
            row.push_back(f);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(HaplogroupRealData, MegaCallsAgreeWithPublishedMarkers) {
    for (const std::string& f : {kMega + ".ped", kTable, kPublished})
        if (!std::filesystem::exists(f))
            GTEST_SKIP() << "real data absent: " << f;

    TempDir dir;
    brenn::PlinkParams params;
    params.genotypes.genotype_file_path = kMega + ".ped";
    params.genotypes.map_file_path = kMega + ".map";
    params.haplogroup_table_path = kTable;
    params.infer_sex = true;
    const std::string calls_path = dir.file("mega_haplogroups.txt");
    brenn::HaplogroupSummary summary;
    const brenn::JobStatus st = brenn::run_haplogroup_job(params, calls_path, &summary);
    ASSERT_TRUE(st.succeeded()) << st.message();
    EXPECT_EQ(summary.men, 1233u);

    std::map<std::string, std::string> ours;
    for (const auto& row : tab_lines(calls_path, '\t'))
        if (row.size() >= 2 && row[0] != "sample")
            ours[row[0]] = row[1];

    // Each marker name's clade in the table; a firm placement wins over a "~" one.
    brenn::HaplogroupTree tree;
    const brenn::HaplogroupTable table = brenn::parse_haplogroup_table([] {
        std::ifstream in(kTable);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    // A marker the table lists under several clades counts for each of them.
    std::multimap<std::string, std::string> clades_of_marker;
    for (const auto& line : table.lines)
        clades_of_marker.emplace(line.marker, line.haplogroup);

    std::size_t compared = 0, within = 0, majors_agree = 0, men = 0;
    std::ostringstream outside, other_major;
    for (const auto& row : tab_lines(kPublished, '\t')) {
        if (row.size() < 4)
            continue;
        ++men;
        const std::string& call = ours[row[0]];
        if (!call.empty() && call[0] == row[1][0])
            ++majors_agree;
        else
            other_major << "  " << row[0] << " published " << row[1] << " (" << row[3] << "), ours "
                        << call << "\n";
        // The first of the published markers that the table holds.
        std::stringstream markers(row[3]);
        std::vector<int> published;
        std::string clades;
        for (std::string marker; published.empty() && std::getline(markers, marker, ',');) {
            auto [first, last] = clades_of_marker.equal_range(marker);
            for (auto it = first; it != last; ++it) {
                const int clade = tree.place(it->second);
                if (clade == brenn::HaplogroupTree::kNotAClade)
                    continue;
                published.push_back(clade);
                clades += (clades.empty() ? "" : "/") + it->second;
            }
        }
        if (published.empty())
            continue;
        ++compared;
        const int node = tree.place(call);
        const bool below = node != brenn::HaplogroupTree::kNotAClade &&
                           std::any_of(published.begin(), published.end(),
                                       [&](int p) { return tree.descends_from(node, p); });
        if (below)
            ++within;
        else
            outside << "  " << row[0] << " published " << row[1] << " (" << row[3] << " = "
                    << clades << "), ours " << call << "\n";
    }
    const double within_share = static_cast<double>(within) / static_cast<double>(compared);
    const double major_share = static_cast<double>(majors_agree) / static_cast<double>(men);
    std::cout << "clade or below: " << within << " of " << compared << " = " << within_share << "\n"
              << outside.str() << "major haplogroup agrees: " << majors_agree << " of " << men
              << " = " << major_share << "\n"
              << other_major.str();
    EXPECT_GE(within_share, 0.90);
    EXPECT_GE(major_share, 0.98);
}
