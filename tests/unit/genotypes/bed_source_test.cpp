// PLINK binary trios: the .fam and .bim readers on their text, the turning of rows of codes and
// the blocks kept for the second pass; without a scratch file for them the second pass turns
// the blocks anew, and a record that cannot be written names its file. What every source does
// (the samples, SNPs and pairs of the data, and the outputs of its PED text in every split) is
// checked in genotype_source_test.cpp; that the outputs equal those of the PED route on what
// PLINK itself writes, end to end (tests/e2e/scripts/plink_bfile_equivalence.sh).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "genotype_data.h"
#include "genotypes/code_rows.h"
#include "genotypes/kept_blocks.h"
#include "genotypes/plink_binary_tables.h"
#include "jobs/plink_job.h"
#include "support/job_outputs.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PlinkBinaryTables, ReadTheirText) {
    brenn::FamSamples fam;
    ASSERT_TRUE(brenn::read_fam_text("\xEF\xBB\xBF"
                                     "F1 S1 0 0 1 -9\r\n\n F2\tS2 0 0 2 -9 extra\n",
                                     "x.fam", fam)
                    .succeeded());
    ASSERT_EQ(fam.size(), 2u);
    EXPECT_EQ(fam.id(0), "S1");
    EXPECT_EQ(fam.sex(0), "1");
    EXPECT_EQ(fam.id(1), "S2");
    EXPECT_EQ(fam.sex(1), "2");

    brenn::BimSnps bim;
    ASSERT_TRUE(brenn::read_bim_text("24 rs1 0 501 A G\n\n24\t.\t0.5\t502\tTTC\tT\n", "x.bim", bim)
                    .succeeded());
    EXPECT_EQ(bim.snps.names, (std::vector<std::string>{"rs1", "."}));
    EXPECT_EQ(bim.snps.positions, (std::vector<std::string>{"501", "502"}));
    EXPECT_EQ(bim.allele1, (std::vector<std::string>{"A", "TTC"}));
    EXPECT_EQ(bim.allele2, (std::vector<std::string>{"G", "T"}));
}

// A line with fewer than six fields is named by its physical line; blank lines count.
TEST(PlinkBinaryTables, ShortLineIsNamed) {
    const struct {
        bool fam;
        const char* text;
        std::size_t line;
        const char* reason;
    } cases[] = {
        {true, "F1 S1 0 0 1 -9\n\nF2 S2 0 0 1\n", 3,
         "this .fam line has 5 fields; it needs 6 (family, sample, father, mother, sex, "
         "phenotype)"},
        {true, "F1\r\n", 1,
         "this .fam line has 1 field; it needs 6 (family, sample, father, mother, sex, "
         "phenotype)"},
        {false, "24 rs1 0 501 A G\n \t\n24 rs2 0 502 A\n", 3,
         "this .bim line has 5 fields; it needs 6 (chromosome, name, distance, position, allele "
         "1, allele 2)"},
    };
    for (const auto& c : cases) {
        brenn::FamSamples fam;
        brenn::BimSnps bim;
        const brenn::JobStatus st = c.fam ? brenn::read_fam_text(c.text, "x.fam", fam)
                                          : brenn::read_bim_text(c.text, "x.bim", bim);
        ASSERT_FALSE(st.succeeded()) << c.text;
        EXPECT_EQ(st.file, c.fam ? "x.fam" : "x.bim");
        EXPECT_EQ(st.kind, brenn::JobStatus::Kind::Malformed) << c.text;
        EXPECT_EQ(st.line, c.line) << c.text;
        EXPECT_EQ(st.reason, c.reason);
    }
}

// A block's share of every row comes out turned, tile by tile where the rows and bytes make
// whole tiles of 16 and byte by byte at the edges; read in spans of rows or, for rows far
// wider than the share, row by row.
TEST(CodeRows, TurnedBlocksHoldEveryRowsShare) {
    struct Case {
        std::size_t rows, row_bytes, first_byte, bytes;
    };
    const Case cases[] = {
        {3, 10, 2, 5},         // fewer rows than a tile
        {16, 16, 0, 16},       // one whole tile
        {37, 50, 3, 33},       // whole tiles and edges both ways
        {100, 4000, 7, 600},   // more rows than one span reads at once
        {21, 1000, 990, 10},   // rows far wider than the share: row by row
        {40, 5000, 100, 300},  // row by row, with whole tiles
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string rows(7, 'x');  // bytes before the first row
        for (std::size_t i = 0; i < c.rows * c.row_bytes; ++i)
            rows += static_cast<char>((i * 2654435761u) >> 13);
        const std::string path = dir.write("rows", rows);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        brenn::BlockBuffer block;
        const bool read =
            brenn::read_code_columns({fd, 7, c.row_bytes, c.rows}, c.first_byte, c.bytes, block);
        ::close(fd);
        ASSERT_TRUE(read) << c.rows << "x" << c.row_bytes;
        ASSERT_EQ(block.size(), c.rows * c.bytes);
        std::size_t wrong = 0;
        for (std::size_t j = 0; j < c.bytes; ++j)
            for (std::size_t r = 0; r < c.rows; ++r)
                wrong += block.data()[j * c.rows + r] !=
                         static_cast<unsigned char>(rows[7 + r * c.row_bytes + c.first_byte + j]);
        EXPECT_EQ(wrong, 0u) << c.rows << " rows of " << c.row_bytes << " bytes, bytes "
                             << c.first_byte << "+" << c.bytes;
    }
}

// Blocks kept a part at a time count as kept once every part is, whatever order the parts
// come in; a block with a part missing is not kept, and a part kept twice counts once.
TEST(KeptBlocks, BlockIsKeptOnceEveryPartIs) {
    brenn::KeptBlocks kept;
    kept.reset(3, 100);
    std::string bytes(100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Block 0 in three parts (40 + 40 + 15 bytes), the last first and one twice.
    for (std::size_t part : {2u, 0u, 0u, 1u})
        kept.keep_part(0, part, 3, 40 * part, data + 40 * part, part == 2 ? 15 : 40);
    // Block 1 misses its second part; block 2 is kept whole.
    kept.keep_part(1, 0, 2, 0, data, 50);
    brenn::BlockBuffer block;
    block.resize(100);
    kept.keep(2, block);

    brenn::BlockBuffer loaded;
    ASSERT_TRUE(kept.load(0, loaded));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded.data()), loaded.size()),
              bytes.substr(0, 95));
    EXPECT_FALSE(kept.load(1, loaded));
    ASSERT_TRUE(kept.load(2, loaded));
    EXPECT_EQ(loaded.size(), 100u);
}

class BedChunksTest : public ::testing::Test {
  protected:
    // The data set every source is held to (genotype_data.h), of one-character alleles, as a
    // trio.
    void write_trio() {
        genotype_data::write_bed(dir_,
                                 genotype_data::draw_data(1003, genotype_data::short_alleles()));
        dir_.write("isogg.txt", "M1;100;A1\nM2;300;B\n");
    }

    brenn::PlinkParams params(const std::string& run) const {
        brenn::PlinkParams p;
        p.isogg_file_path = dir_.file("isogg.txt");
        p.genotypes.format = brenn::GenotypeFormat::PlinkBinary;
        p.genotypes.genotype_file_path = dir_.file("d.bed");
        p.genotypes.map_file_path = dir_.file("d.bim");
        p.genotypes.fam_file_path = dir_.file("d.fam");
        write_outputs_into(p, dir_.path() / run);
        p.infer_sex = true;
        p.female_threshold = 0.5;
        p.female_call_rate_threshold = 0.5;
        p.missing_rate_threshold = 0.1;
        return p;
    }

    // The trio read in chunks of each of `chunk_sizes` bytes on one to three threads writes
    // `want` every time.
    void expect_in_every_split(const std::map<std::string, std::string>& want,
                               std::initializer_list<std::size_t> chunk_sizes) const {
        for (std::size_t chunk : chunk_sizes) {
            for (unsigned threads : {1u, 2u, 3u}) {
                const std::string run = std::to_string(chunk) + "_" + std::to_string(threads);
                const brenn::PlinkParams p = params(run);
                const brenn::JobStatus s = brenn::run_plink_job(p, nullptr, {}, {chunk, threads});
                ASSERT_TRUE(s.succeeded()) << run << ": " << s.message();
                EXPECT_EQ(plink_outputs(p), want) << run;
            }
        }
    }

    TempDir dir_;
};

// The second pass reads the blocks the first one turned from a scratch file; when no scratch
// file can be made, it turns them anew from the .bed file, with the same outputs.
TEST_F(BedChunksTest, WithoutScratchFileTheSecondPassTurnsTheBlocksAnew) {
    write_trio();
    const brenn::PlinkParams whole = params("whole");
    ASSERT_TRUE(brenn::run_plink_job(whole, nullptr, {}, {1 << 20, 1}).succeeded());
    const auto want = plink_outputs(whole);

    const char* tmpdir = std::getenv("TMPDIR");
    const std::string saved = tmpdir != nullptr ? tmpdir : "";
    ::setenv("TMPDIR", (dir_.path() / "no such folder").c_str(), 1);
    expect_in_every_split(want, {10});
    if (tmpdir != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// The workers write their chunks' records themselves: a write that fails ends the job with
// the file it failed on.
TEST_F(BedChunksTest, RecordsThatCannotBeWrittenNameTheirFile) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    write_trio();
    brenn::PlinkParams p = params("full");
    p.fasta_output_path = "/dev/full";
    const brenn::JobStatus st = brenn::run_plink_job(p, nullptr, {}, {10, 2});
    ASSERT_FALSE(st.succeeded());
    EXPECT_EQ(st.file, "/dev/full");
    EXPECT_EQ(st.kind, brenn::JobStatus::Kind::CannotWrite);
    EXPECT_NE(st.message().find("writing the FASTA file failed"), std::string::npos)
        << st.message();
}

}  // namespace
