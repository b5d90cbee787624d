// Editing a saved diagram: a real network-program FDI (CRLF, padded names) opened, a taxon
// moved, the network rotated and mirrored, the layout saved and opened again: the taxon is
// where it was left, only TAXON_X and TAXON_Y changed, and the NETWORK job's reader finds the
// same link lines. Also the diagram reader's errors.

#include "jobs/diagram_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "formats/fdi_diagram.h"
#include "formats/fdi_file.h"
#include "formats/label_offsets.h"
#include "support/temp_dir.h"

using namespace brenn;

namespace {

const std::string kBear = std::string(BRENN_SHARED_DATA_DIR) + "/network_fdi/bear_2.fdi";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string without_places(const std::string& text) {
    return std::regex_replace(text, std::regex(";TAXON_X;-?[0-9]+;TAXON_Y;-?[0-9]+;"), ";;");
}

TEST(DiagramEdit, AMovedTaxonStaysWhereItWasLeftAndNothingElseChanges) {
    if (!std::filesystem::exists(kBear))
        GTEST_SKIP() << "real data absent: " << kBear;
    TempDir dir;
    const std::string path = dir.write("bear.fdi", slurp(kBear));
    const std::string before = slurp(path);

    DiagramEdit edit;
    ASSERT_TRUE(edit.open(path).succeeded());
    const FdiTaxon first = edit.diagram().taxa[0];
    EXPECT_EQ(first.name, "H_1");  // padding trimmed
    const draw::SvgPicture picture = edit.draw({});
    ASSERT_GT(picture.scale, 0);
    edit.move_taxon(0, 30 * picture.scale, -20 * picture.scale);  // 30, -20 diagram units
    EXPECT_TRUE(edit.changed());
    ASSERT_TRUE(edit.save_layout().succeeded());
    EXPECT_FALSE(edit.changed());

    DiagramEdit again;
    ASSERT_TRUE(again.open(path).succeeded());
    EXPECT_EQ(again.diagram().taxa[0].x, first.x + 30);
    EXPECT_EQ(again.diagram().taxa[0].y, first.y - 20);
    for (std::size_t t = 1; t < again.diagram().taxa.size(); ++t)
        EXPECT_EQ(again.diagram().taxa[t].x, edit.diagram().taxa[t].x);
    const std::string after = slurp(path);
    EXPECT_EQ(without_places(after), without_places(before));
    EXPECT_NE(after.find("\r\n"), std::string::npos);  // line ends kept

    // The NETWORK job reads the same links.
    const auto links_before = parse_fdi_text(before);
    const auto links_after = parse_fdi_text(after);
    ASSERT_EQ(links_after.size(), links_before.size());
    for (std::size_t l = 0; l < links_before.size(); ++l)
        EXPECT_EQ(links_after[l].pieces.size(), links_before[l].pieces.size());

    // A quarter turn four times, and a mirror twice, give the places back.
    const std::vector<FdiTaxon> saved = again.diagram().taxa;
    for (int k = 0; k < 4; ++k)
        again.rotate(90);
    again.mirror();
    again.mirror();
    again.draw({});
    for (std::size_t t = 0; t < saved.size(); ++t) {
        EXPECT_EQ(again.diagram().taxa[t].x, saved[t].x);
        EXPECT_EQ(again.diagram().taxa[t].y, saved[t].y);
    }
}

// A count dragged beside its link is kept in the side file and drawn there when the diagram
// is opened again; the side file names its bad line.
TEST(DiagramEdit, AMovedCountIsKeptBesideTheDiagram) {
    const std::string bear = std::string(BRENN_SHARED_DATA_DIR) + "/network_fdi/bear_6.fdi";
    if (!std::filesystem::exists(bear))
        GTEST_SKIP() << "real data absent: " << bear;
    TempDir dir;
    const std::string path = dir.write("bear.fdi", slurp(bear));
    const std::regex count(
        "<text class=\"count\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*data-link=\"([0-9]+)\"");
    DiagramEdit edit;
    ASSERT_TRUE(edit.open(path).succeeded());
    const std::string before = edit.draw({}).svg;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(before, m, count));  // the link of 80 mutations
    const std::size_t link = std::stoul(m[3]);
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    edit.move_text(link, 1, 10, -5);
    ASSERT_TRUE(edit.save_layout().succeeded());
    EXPECT_EQ(slurp(dir.file("bear_labels.tsv")),
              "link\tkind\tdx\tdy\n" + std::to_string(link) + "\tcount\t10.00\t-5.00\n");

    DiagramEdit again;
    ASSERT_TRUE(again.open(path).succeeded());
    const std::string after = again.draw({}).svg;
    ASSERT_TRUE(std::regex_search(after, m, count));
    EXPECT_NEAR(std::stod(m[1]), x + 10, 0.01);
    EXPECT_NEAR(std::stod(m[2]), y - 5, 0.01);

    LabelOffsets offsets;
    const JobStatus bad =
        parse_label_offsets("link\tkind\tdx\tdy\n3\tcount\t1\n", "l.tsv", offsets);
    EXPECT_EQ(bad.kind, JobStatus::Kind::Malformed);
    EXPECT_EQ(bad.line, 2u);
}

struct BadDiagram {
    const char* text;
    std::size_t line;
    const char* words;
};

TEST(FdiDiagram, NamesTheBadLine) {
    const BadDiagram cases[] = {
        {"SHOW_NODENAMES;TRUE\r\n", 0, "no TAXON_NAME"},
        {"TAXON_NAME;H_1;TAXON_FREQUENCY;1;TAXON_X;a;TAXON_Y;2\n", 1, "TAXON_X"},
        {"TAXON_NAME;H_1;TAXON_FREQUENCY;1;TAXON_X;1;TAXON_Y;2\r\n"
         "LINK_TAXON1;H_1;LINK_TAXON2;H_9;NUMBER_OF_MUTATIONS;0\r\n",
         2, "H_9"},
        {"TAXON_NAME;H_1;TAXON_FREQUENCY;1;TAXON_X;1;TAXON_Y;2\n"
         "TAXON_NAME;H_1 ;TAXON_FREQUENCY;1;TAXON_X;1;TAXON_Y;2\n",
         2, "twice"},
    };
    for (const BadDiagram& c : cases) {
        SCOPED_TRACE(c.text);
        FdiDiagram d;
        const JobStatus st = parse_fdi_diagram(c.text, "d.fdi", d);
        EXPECT_EQ(st.kind, JobStatus::Kind::Malformed);
        EXPECT_EQ(st.file, "d.fdi");
        EXPECT_EQ(st.line, c.line);
        EXPECT_NE(st.reason.find(c.words), std::string::npos) << st.reason;
    }
}

}  // namespace
