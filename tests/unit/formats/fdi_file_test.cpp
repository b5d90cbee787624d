#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/fdi_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

// Each link line as "LINE:" and its pieces: "L(a,b)>after" for a link group ("L(a,-)" when
// the line ends inside it), "M(name)>after" for a mutation, "." for any other piece.
std::vector<std::string> links_of(const std::vector<brenn::FdiLinkLine>& links) {
    std::vector<std::string> out;
    for (const brenn::FdiLinkLine& link : links) {
        std::string s = std::to_string(link.line) + ":";
        for (const brenn::FdiPiece& p : link.pieces) {
            switch (p.kind) {
                case brenn::FdiPiece::Kind::Link:
                    s += " L(" + p.first + "," + (p.has_second ? p.second : "-") + ")>" +
                         std::to_string(p.after);
                    break;
                case brenn::FdiPiece::Kind::Mutation:
                    s += " M(" + p.first + ")>" + std::to_string(p.after);
                    break;
                case brenn::FdiPiece::Kind::Other:
                    s += " .";
                    break;
            }
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(FdiFile, ReadsEveryPieceOfTheLinkLines) {
    const struct {
        std::string fdi;
        std::vector<std::string> links;
    } cases[] = {
        // As the network program writes it; only link lines are read, with their numbers. Each
        // piece is read where it stands, the LINK_TAXON2 piece too: the walk over the line
        // decides which of them it takes.
        {"NUMBER_OF_LINKS;1\nTAXON_NAME;H_1\n"
         "LINK_TAXON1;H_1;LINK_TAXON2;H_2;MUTATION1_NAME;rs1;\n",
         {"3: L(H_1,H_2)>4 . L(H_2,rs1)>6 . M(rs1)>6 ."}},
        // Not link lines: a blank before, no digit.
        {" LINK_TAXON1;A;LINK_TAXON2;B\nLINK_TAXONX;A\n", {}},
        // Empty pieces are dropped; a name after a mutation piece is read as a piece too;
        // padded names keep their blanks; CRLF line ends.
        {"LINK_TAXON1;;A ;LINK_TAXON2;B;;MUTATION1_NAME;MUTATION2_NAME;rs2  \r\n",
         {"1: L(A ,B)>4 . L(B,MUTATION2_NAME)>6 . M(MUTATION2_NAME)>6 M(rs2  )>7 ."}},
        // Not mutation pieces: other letter case, text after _NAME, no digits.
        {"LINK_TAXON1;mutation1_NAME;x;MUTATION1_NAME_HEIGHT;x;MUTATION_NAME;x\n",
         {"1: L(mutation1_NAME,MUTATION1_NAME_HEIGHT)>4 . . . . . ."}},
        // Lines that end inside a link group or after a mutation piece.
        {"LINK_TAXON1;A;LINK_TAXON2\nLINK_TAXON1;A;x;B;MUTATION1_NAME\nLINK_TAXON1\n",
         {"1: L(A,-)>4 . L(,-)>6", "2: L(A,B)>4 . . . .", "3: L(,-)>4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links_of(brenn::parse_fdi_text(c.fdi)), c.links) << c.fdi;
}

TEST(FdiFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    std::vector<brenn::FdiLinkLine> links;
    const auto missing = brenn::read_fdi_file(dir.file("none.fdi"), links);
    EXPECT_EQ(missing.kind, brenn::JobStatus::Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.fdi") + ": the FDI file cannot be opened");
    const auto folder = brenn::read_fdi_file(dir.path().string(), links);
    EXPECT_EQ(folder.kind, brenn::JobStatus::Kind::CannotOpen);
    EXPECT_EQ(folder.message(), dir.path().string() + ": the FDI file cannot be opened");

    ASSERT_TRUE(
        brenn::read_fdi_file(dir.write("d.fdi", "LINK_TAXON1;A;x;B;MUTATION1_NAME;M9"), links)
            .succeeded());
    EXPECT_EQ(links_of(links), (std::vector<std::string>{"1: L(A,B)>4 . . . M(M9)>6 ."}));
}
