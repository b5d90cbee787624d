#include "dating/diagram_dating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "formats/clades_table.h"
#include "formats/fdi_diagram.h"

using namespace brenn;

namespace {

// Three taxa as the network program pads them: a median in the middle, men on two sides.
constexpr const char* kDiagram =
    "NUMBER_OF_TAXA;3\n"
    "TAXON_NAME;H_1   "
    ";TAXON_NAME_HEIGHT;10;TAXON_FREQUENCY;3;TAXON_ORIG_FREQUENCY;3;TAXON_X;0;TAXON_Y;0;\n"
    "TAXON_NAME;H_2   "
    ";TAXON_NAME_HEIGHT;10;TAXON_FREQUENCY;1;TAXON_ORIG_FREQUENCY;1;TAXON_X;200;TAXON_Y;0;\n"
    "TAXON_NAME;mv   1;TAXON_NAME_HEIGHT;10;TAXON_FREQUENCY;0;TAXON_X;100;TAXON_Y;0;\n"
    "NUMBER_OF_LINKS;2\n"
    "LINK_TAXON1;H_1   ;LINK_TAXON2;mv   1;LINK_IN_TORSO;FALSE;NUMBER_OF_MUTATIONS;1;"
    "MUTATION1_NAME;243   ;\n"
    "LINK_TAXON1;H_2   ;LINK_TAXON2;mv   1;MUTATION1_NAME;7;MUTATION2_NAME;9;\n";

}  // namespace

TEST(DiagramDating, ReadsPaddedNamesAndDatesFromAnyTaxon) {
    FdiDiagram d;
    ASSERT_TRUE(parse_fdi_diagram(kDiagram, "d.fdi", d).succeeded());
    ASSERT_EQ(d.taxa.size(), 3u);
    EXPECT_EQ(d.taxa[2].name, "mv   1");
    ASSERT_EQ(d.links.size(), 2u);
    EXPECT_EQ(d.links[1].mutation_count, 2u);  // counted: the line has no NUMBER_OF_MUTATIONS

    CladeTableRow row;
    ASSERT_TRUE(dating::date_diagram(d, "d.fdi", "mv1", std::nullopt, row).succeeded());
    EXPECT_EQ(row.clade, "mv   1");
    EXPECT_EQ(row.men, 4u);
    EXPECT_NEAR(*row.rho, (3 * 1 + 1 * 2) / 4.0, 1e-12);
    EXPECT_NEAR(*row.sigma, std::sqrt(1 * 9.0 + 2 * 1.0) / 4, 1e-12);
    EXPECT_FALSE(row.years);
    ASSERT_TRUE(dating::date_diagram(d, "d.fdi", "H_1", dating::MolecularClock{1e-9, 1e6}, row)
                    .succeeded());
    EXPECT_NEAR(*row.rho, (3 * 0 + 1 * 3) / 4.0, 1e-12);  // H_2 is 1 + 2 mutations away
    EXPECT_NEAR(*row.years, 750.0, 1e-6);
    EXPECT_EQ(clades_table_text({row}).substr(0, std::string(kCladeTableHeader).size()),
              kCladeTableHeader);

    const JobStatus unknown = dating::date_diagram(d, "d.fdi", "H_9", std::nullopt, row);
    EXPECT_EQ(unknown.message(), "d.fdi: no taxon named 'H_9' in the diagram");
}

TEST(DiagramDating, RefusesLinksToUnknownTaxaWithTheLine) {
    FdiDiagram d;
    const JobStatus st = parse_fdi_diagram(
        "TAXON_NAME;H_1;TAXON_FREQUENCY;1;TAXON_X;0;TAXON_Y;0;\nLINK_TAXON1;H_1;LINK_TAXON2;H_7;\n",
        "x.fdi", d);
    EXPECT_EQ(st.message(), "x.fdi:2: the link names taxon 'H_7', which the file does not hold");
    EXPECT_EQ(parse_fdi_diagram("TAXON_NAME;H_1;TAXON_FREQUENCY;1;TAXON_X;0;TAXON_Y;0;\n"
                                "LINK_TAXON1;H_1;LINK_TAXON2;H_1;NUMBER_OF_MUTATIONS;two;\n",
                                "x.fdi", d)
                  .message(),
              "x.fdi:2: NUMBER_OF_MUTATIONS is not a whole number");
    EXPECT_EQ(parse_fdi_diagram("TAXON_NAME;H_1;TAXON_FREQUENCY;many;\n", "x.fdi", d).line, 1u);
}

// Every real diagram file dated from its first taxon: every man counted (bear_8 has a taxon
// without links, whose men the note counts), a positive age.
TEST(DiagramDating, RealDiagramFiles) {
    const std::filesystem::path dir = std::filesystem::path(BRENN_SHARED_DATA_DIR) / "network_fdi";
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "real data absent";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".fdi")
            continue;
        SCOPED_TRACE(entry.path().string());
        FdiDiagram d;
        ASSERT_TRUE(read_fdi_diagram(entry.path().string(), d).succeeded());
        ASSERT_FALSE(d.taxa.empty());
        std::size_t men = 0;
        for (const FdiTaxon& t : d.taxa)
            men += t.frequency;
        CladeTableRow row;
        ASSERT_TRUE(
            dating::date_diagram(d, entry.path().string(), d.taxa.front().name, std::nullopt, row)
                .succeeded());
        const std::size_t left_out = row.note.empty() ? 0 : std::stoul(row.note);
        EXPECT_EQ(row.men + left_out, men) << row.note;
        EXPECT_GT(*row.rho, 0);
        ++files;
    }
    EXPECT_GT(files, 0u);
}
