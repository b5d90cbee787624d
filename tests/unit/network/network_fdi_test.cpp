#include <gtest/gtest.h>

#include <unordered_set>

#include "common/text_writer.h"
#include "formats/fdi_file.h"
#include "formats/run_log.h"
#include "network/fdi_links.h"
#include "network/link_workbook.h"
#include "network/snp_tables.h"
#include "support/workbook_rows.h"

using brenn::test::Rows;

namespace {

// Run log rs1..rs4 at 100..400; rs1 and rs2 classified, rs3 and rs4 unclassified.
struct FdiFixture {
    TempDir dir;
    brenn::RunLog log;
    brenn::SnpTables tables;

    FdiFixture() {
        EXPECT_TRUE(brenn::read_run_log(dir.write("Brenn.log",
                                                  "rs1;rs2;rs3;rs4;\n"
                                                  "rs1;rs2;rs3;rs4\n"
                                                  "100;200;300;400"),
                                        log)
                        .succeeded());
        tables = brenn::build_snp_tables(log);
        classify(0, "M9/P128", "K");
        classify(1, "M89", "F");
    }

    void classify(std::size_t slot, const std::string& marker, const std::string& haplogroup) {
        tables.unclassified[slot] = 0;
        tables.classified[slot] = 1;
        tables.classified_name[slot] = log.names[slot];
        tables.classified_marker[slot] = marker;
        tables.classified_haplogroup[slot] = haplogroup;
    }

    // The workbook rows after the header row, and the linked short names.
    Rows read(const std::string& fdi, std::unordered_set<std::string>* linked_out = nullptr) {
        brenn::TextWriter out;
        EXPECT_TRUE(out.open(dir.file("link.xml")));
        brenn::LinkWorkbook workbook(out, nullptr);
        workbook.write_head_and_header();
        std::unordered_set<std::string> linked;
        brenn::write_link_rows(brenn::parse_fdi_text(fdi), log, tables, workbook, linked);
        workbook.write_tail();
        EXPECT_TRUE(out.close());
        if (linked_out != nullptr)
            *linked_out = linked;
        Rows rows = brenn::test::workbook_rows(read_file(dir.file("link.xml")));
        rows.erase(rows.begin());
        return rows;
    }
};

const std::vector<std::string> kRs1 = {"", "", "100", "rs1", "M9/P128", "K"};
const std::vector<std::string> kRs2 = {"", "", "200", "rs2", "M89", "F"};
const std::vector<std::string> kRs3 = {"", "", "300", "rs3", "", ""};
const std::vector<std::string> kRs4 = {"", "", "400", "rs4", "", ""};
std::vector<std::string> link_row(const std::string& a, const std::string& b) {
    return {a, b, "", "", "", ""};
}

}  // namespace

TEST(NetworkFdi, LinkRowsStandBeforeTheirFirstMutationRow) {
    FdiFixture f;
    const struct {
        std::string fdi;
        Rows rows;
    } cases[] = {
        {"LINK_TAXON1;H_1;LINK_TAXON2;H_2;MUTATION1_NAME;rs1\n", {link_row("H_1", "H_2"), kRs1}},
        // Two mutations on one link, in the order of the pieces; other lines have no effect.
        {"NUMBER_OF_LINKS;1\nTAXON_NAME;H_1\nLINK_TAXON1;H_1;LINK_TAXON2;H_2;LINK_ACTIVE;TRUE;"
         "MUTATION1_NAME;rs4;MUTATION2_NAME;rs2\n XLINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;rs1\n"
         "LINK_TAXONX;A;LINK_TAXON2;B;MUTATION1_NAME;rs1\n",
         {link_row("H_1", "H_2"), kRs4, kRs2}},
        // A link whose mutations no table knows gets no row, not even its link row.
        {"LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;zz\nLINK_TAXON1;C;LINK_TAXON2;D\n", {}},
        // Not mutation pieces: other letter case, text after _NAME, no digits.
        {"LINK_TAXON1;A;LINK_TAXON2;B;mutation1_NAME;rs1;MUTATION1_NAME_HEIGHT;rs1;"
         "MUTATION_NAME;rs1;MUTATION1_NAME ;rs1;MUTATION1_Name;rs1\n",
         {}},
        // Several link groups on a line: those collected before the first written mutation
        // are written; a later group is never written, its mutations follow the last row.
        {"LINK_TAXON1;A;LINK_TAXON2;B;LINK_TAXON3;C;X;D;MUTATION1_NAME;rs1;"
         "LINK_TAXON1;E;LINK_TAXON2;F;MUTATION1_NAME;rs3\n",
         {link_row("A", "B"), link_row("C", "D"), kRs1, kRs3}},
        // An unknown name moves on by one piece, so the piece after it is read as a piece.
        {"LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;MUTATION2_NAME;rs2\n",
         {link_row("A", "B"), kRs2}},
        // Padded names as the network program writes them; CRLF line ends.
        {"LINK_TAXON1;H_1   ;LINK_TAXON2;mv   1;MUTATION1_NAME;rs3   ;MUTATION2_NAME;  rs1\r\n",
         {link_row("H_1   ", "mv   1"), kRs3, kRs1}},
        // Lines that end inside a link group or after a mutation piece.
        {"LINK_TAXON1;A;LINK_TAXON2\nLINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME\n"
         "LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;rs1;LINK_TAXON1;C\nLINK_TAXON1\n",
         {link_row("A", "B"), kRs1}},
        // Each line starts with no pending link row.
        {"LINK_TAXON1;A;LINK_TAXON2;B\nLINK_TAXON1;C;LINK_TAXON2;D;MUTATION1_NAME;rs4\n",
         {link_row("C", "D"), kRs4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.read(c.fdi), c.rows) << c.fdi;
}

TEST(NetworkFdi, PruningKeepsOnlySnpsOnLinks) {
    FdiFixture f;
    std::unordered_set<std::string> linked;
    f.read(
        "LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;rs2  ;MUTATION2_NAME;rs3;"
        "MUTATION3_NAME;zz\n",
        &linked);
    EXPECT_EQ(linked, (std::unordered_set<std::string>{"rs2", "rs3"}));
    brenn::prune_unlinked_snps(f.log, linked, f.tables);
    EXPECT_EQ(f.tables.classified, (std::vector<char>{0, 1, 0, 0}));
    EXPECT_EQ(f.tables.unclassified, (std::vector<char>{0, 0, 1, 0}));
}

// A run log of an older PLINK run gives two SNPs (one classified) the short name ".": a
// mutation of that name is marked ambiguous instead of getting either SNP's annotation, and
// both SNPs count as linked.
TEST(NetworkFdi, AShortNameOfSeveralSnpsGivesAnAmbiguousRow) {
    FdiFixture f;
    f.log = {};
    ASSERT_TRUE(brenn::read_run_log(f.dir.write("Brenn.log",
                                                ".;rs2;.;rs4;\n"
                                                ".;rs2;.;rs4\n"
                                                "100;200;300;400"),
                                    f.log)
                    .succeeded());
    f.tables = brenn::build_snp_tables(f.log);
    f.classify(0, "M9", "K");
    std::unordered_set<std::string> linked;
    const Rows rows =
        f.read("LINK_TAXON1;A;LINK_TAXON2;B;MUTATION1_NAME;.;MUTATION2_NAME;rs4\n", &linked);
    const Rows want = {
        link_row("A", "B"),
        {"", "", "", "ambiguous: 2 SNPs of the run log have the short name '.'", "", ""},
        kRs4};
    EXPECT_EQ(rows, want);
    EXPECT_EQ(linked, (std::unordered_set<std::string>{".", "rs4"}));
}
