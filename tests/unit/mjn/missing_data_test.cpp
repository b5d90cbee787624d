// Reading the RDF file a network is built from, and the missing-data policy that turns its
// samples into complete two-state sequences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/rdf_reader.h"
#include "mjn/haplotypes.h"
#include "mjn/missing_data.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

using brenn::mjn::RdfData;

const std::string kHeader = "  ;1.0\nc1;c2;c3;\n10;10;10;\n";

}  // namespace

TEST(RdfReader, ReadsHeaderRecordsAndFrequencies) {
    RdfData rdf;
    const std::string text =
        "\xEF\xBB\xBF  ;1.0\r\nc1;c2;c3;\r\n10;20;10;\r\n>S1;1;;;;;;;\r\nAC-\r\n"
        "\n>S2;3;;;;;;;\nACB";
    ASSERT_TRUE(brenn::mjn::parse_rdf(text, "a.rdf", rdf).succeeded());
    EXPECT_EQ(rdf.names, (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(rdf.weights, (std::vector<int>{10, 20, 10}));
    ASSERT_EQ(rdf.records.size(), 2U);
    EXPECT_EQ(rdf.records[0].id, "S1");
    EXPECT_EQ(rdf.records[0].sequence, "AC-");
    EXPECT_EQ(rdf.records[1].frequency, 3U);
    EXPECT_EQ(rdf.records[1].line, 7U);
}

TEST(RdfReader, BadInputNamesFileAndLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "a.rdf: empty file, not an RDF file"},
        {"x\ny\n",
         "a.rdf:1: not an RDF file: the header needs a first line with ';', the names "
         "and the weights"},
        {"  ;1.0\nc1;;c3;\n10;10;10;\n>S;1\nAAA\n", "a.rdf:2: empty column name"},
        {"  ;1.0\nc1;c2;c3;\n10;10;\n>S;1\nAAA\n", "a.rdf:3: 2 weights for 3 columns"},
        {"  ;1.0\nc1;c2;c3;\n10;x;10;\n>S;1\nAAA\n",
         "a.rdf:3: weight 'x' is not a whole number from 1 to 1000000"},
        {kHeader, "a.rdf:3: holds no sample"},
        {kHeader + ">S1;1;;;;;;;\nAAAA\n", "a.rdf:5: sequence of 'S1' has 4 symbols for 3 columns"},
        {kHeader + ">S1;1;;;;;;;\nAA\n", "a.rdf:5: sequence of 'S1' has 2 symbols for 3 columns"},
        {kHeader + ">S1;1;;;;;;;\nAAA\nCCC\n", "a.rdf:6: expected a sample line starting with '>'"},
        {kHeader + ">S1;1;;;;;;;\n", "a.rdf:4: sample 'S1' has no sequence line"},
        {kHeader + ">S1;0;;;;;;;\nAAA\n", "a.rdf:4: frequency '0' is not a whole number from 1 up"},
        {kHeader + ">;1;;;;;;;\nAAA\n", "a.rdf:4: sample line is not '>ID;FREQUENCY;...'"},
        {kHeader + ">S1;1;;;;;;;\nA A\n",
         "a.rdf:5: sequence of 'S1' holds the symbol ' ' at column 2: a sequence holds letters, "
         "digits, '-', '?', '*' and '.' only"},
        {kHeader + ">S1;1;;;;;;;\nAC@\n",
         "a.rdf:5: sequence of 'S1' holds the symbol '@' at column 3: a sequence holds letters, "
         "digits, '-', '?', '*' and '.' only"},
        {kHeader + ">S1;1;;;;;;;\n\x01"
                   "AC\n",
         "a.rdf:5: sequence of 'S1' holds the byte 0x01 at column 1: a sequence holds letters, "
         "digits, '-', '?', '*' and '.' only"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        RdfData rdf;
        const brenn::JobStatus s = brenn::mjn::parse_rdf(c.text, "a.rdf", rdf);
        EXPECT_EQ(s.kind, brenn::JobStatus::Kind::Malformed) << c.text;
        EXPECT_EQ(s.message(), c.message) << c.text;
        // Streamed from the file, the same words.
        const std::string path = dir.write("a.rdf", c.text);
        const brenn::JobStatus streamed =
            brenn::mjn::read_rdf_records(path, rdf, [](std::size_t, std::string_view) {});
        EXPECT_EQ(streamed.message(), path + c.message.substr(5)) << c.text;
    }
    RdfData rdf;
    const brenn::JobStatus missing = brenn::mjn::read_rdf(dir.file("none.rdf"), rdf);
    EXPECT_EQ(missing.kind, brenn::JobStatus::Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.rdf") + ": cannot be opened for reading");
    const brenn::JobStatus folder = brenn::mjn::read_rdf(dir.path().string(), rdf);
    EXPECT_EQ(folder.kind, brenn::JobStatus::Kind::CannotOpen);
    EXPECT_EQ(folder.message(), dir.path().string() + ": is a folder, not an RDF file");
    auto none = [](std::size_t, std::string_view) {};
    EXPECT_EQ(brenn::mjn::read_rdf_records(dir.path().string(), rdf, none).message(),
              folder.message());
    EXPECT_EQ(brenn::mjn::read_rdf_records(dir.file("none.rdf"), rdf, none).message(),
              missing.message());
}

TEST(MissingData, DropsSamplesThenCharactersThenFillsFromTheNearestSample) {
    // 20 characters; S3 misses 2 of 20 (10%, dropped at 5%); column 20 misses in S2 and S5
    // (2 of 4 kept, left out at 30%); S4's miss at column 1 is filled from S1, which like S5
    // differs from S4 at one called character (S2 at 17) and comes first.
    auto row = [](std::string s) { return s; };
    const std::string names = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;\n";
    std::string weights;
    for (int i = 0; i < 20; ++i)
        weights += "10;";
    const std::string text =
        "  ;1.0\n" + names + weights + "\n" + ">S1;1;;;;;;;\n" + row("A000000000000000000T") +
        "\n" + ">S2;1;;;;;;;\n" + row("C111111111111111111N") + "\n" + ">S3;1;;;;;;;\n" +
        row("NN00000000000000000T") + "\n" + ">S4;1;;;;;;;\n" + row("N000000000000000001T") + "\n" +
        ">S5;1;;;;;;;\n" + row("C000000000000000000N") + "\n";
    RdfData rdf;
    ASSERT_TRUE(brenn::mjn::parse_rdf(text, "m.rdf", rdf).succeeded());
    const auto clean = brenn::mjn::apply_missing_data_policy(rdf, {0.05, 0.3});
    EXPECT_EQ(clean.dropped_samples, (std::vector<std::size_t>{2}));
    EXPECT_EQ(clean.samples, (std::vector<std::size_t>{0, 1, 3, 4}));
    ASSERT_EQ(clean.left_out.size(), 1U);
    EXPECT_EQ(clean.left_out[0].column, 19U);
    EXPECT_EQ(clean.left_out[0].reason, brenn::mjn::LeftOutReason::Missing);
    EXPECT_EQ(clean.filled_calls, 1U);
    EXPECT_EQ(clean.sequences[2], "A000000000000000001");

    // Ties go to the first sample in file order; characters with three states and characters
    // that do not vary are left out.
    const std::string tie =
        "  ;1.0\na;b;c;d;\n10;10;10;10;\n>X;1;;;;;;;\nG0AT\n>Y;1;;;;;;;\nT1CT\n"
        ">Z;2;;;;;;;\nN0GT\n>W;1;;;;;;;\nG0AT\n";
    ASSERT_TRUE(brenn::mjn::parse_rdf(tie, "t.rdf", rdf).succeeded());
    const auto c2 = brenn::mjn::apply_missing_data_policy(rdf, {1.0, 1.0});
    EXPECT_EQ(c2.columns, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(c2.left_out.size(), 2U);
    EXPECT_EQ(c2.left_out[0].reason, brenn::mjn::LeftOutReason::MoreThanTwoStates);
    EXPECT_EQ(c2.left_out[1].reason, brenn::mjn::LeftOutReason::Invariant);
    EXPECT_EQ(c2.sequences[2], "G0");  // X and W tie at distance 0; X comes first

    // Identical sequences collapse, frequencies add up, in order of the first sample.
    const auto haplotypes = brenn::mjn::collapse_haplotypes(rdf, c2);
    ASSERT_EQ(haplotypes.size(), 2U);
    EXPECT_EQ(haplotypes[0].frequency, 4U);
    EXPECT_EQ(haplotypes[0].records, (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(haplotypes[1].sequence, "T1");
}
