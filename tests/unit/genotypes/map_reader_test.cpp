#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genotypes/map_reader.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using Kind = brenn::JobStatus::Kind;

TEST(MapReader, ReadsOneSnpALineAndNamesTheLineThatIsNot) {
    const struct {
        std::string text;
        std::size_t snps;
        std::string fault;  // empty: read whole
        Kind kind;
    } cases[] = {
        {"\xEF\xBB\xBFY rs1 0 101\r\n\nY\trs2\t0\t102\textra\n", 2, "", Kind::Ok},
        // A line of the wrong shape is the MAP file's own fault; a count that disagrees with
        // the PED file's is a fault of the two together.
        {"Y rs1 0 101\nY rs2 0\n", 2,
         "m.map:2: this MAP line has 3 fields; a MAP line needs at least 4 (chromosome, name, "
         "distance, position)",
         Kind::Malformed},
        {"Y rs1 0 101\nY rs2 0 102\n", 1,
         "m.map:2: one SNP line too many: the PED file holds 1 allele pair per sample",
         Kind::Inconsistent},
        {"Y rs1 0 101\n\n", 3,
         "m.map: holds 1 SNP line, but the PED file holds 3 allele pairs per sample",
         Kind::Inconsistent},
    };
    for (const auto& c : cases) {
        brenn::SnpList snps;
        const auto status = brenn::read_map_text(c.text, "m.map", c.snps, snps);
        EXPECT_EQ(status.succeeded() ? std::string() : status.message(), c.fault) << c.text;
        EXPECT_EQ(status.kind, c.kind) << c.text;
        if (status.succeeded()) {
            EXPECT_EQ(snps.chromosomes, (std::vector<std::string>{"Y", "Y"}));
            EXPECT_EQ(snps.names, (std::vector<std::string>{"rs1", "rs2"}));
            EXPECT_EQ(snps.positions, (std::vector<std::string>{"101", "102"}));
        }
    }
}

TEST(MapReader, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    brenn::SnpList snps;
    const auto missing = brenn::read_map_file(dir.file("none.map"), 1, snps);
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.map") + ": cannot open the MAP file");
    ASSERT_TRUE(brenn::read_map_file(dir.write("d.map", "Y rs1 0 7\n"), 1, snps).succeeded());
    EXPECT_EQ(snps.positions, (std::vector<std::string>{"7"}));
}
