#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "genotypes/open_source.h"
#include "passes/genotype_tally.h"
#include "passes/tally_pass.h"
#include "support/temp_dir.h"

namespace {

using namespace brenn;

// A sample whose pairs do not match the count the tally holds is named as the unit of its
// own file: a PED line, a VCF record, a record of the .bed file. Each source holds one SNP
// with an allele of two characters, so that it hands its samples over as text (coded samples
// never reach the shape check), and the tally comes in holding a line of two pairs.
TEST(TallyPass, AFaultNamesTheUnitOfItsFile) {
    TempDir dir;
    dir.write("d.ped", "F m1 0 0 1 -9 AT AT\n");
    dir.write("d.map", "24 rs1 0 100\n");
    dir.write("d.vcf",
              "##fileformat=VCFv4.2\n"
              "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
              "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tm1\n"
              "Y\t100\trs1\tAT\tA\t.\t.\t.\tGT\t1\n");
    dir.write("d.fam", "F m1 0 0 1 -9\n");
    dir.write("d.bim", "24 rs1 0 100 AT A\n");
    dir.write("d.bed", std::string("\x6c\x1b\x01\x00", 4));

    struct Case {
        GenotypeFormat format;
        const char* file;
        const char* map;
        const char* fam;
        std::string want;
    } cases[] = {
        {GenotypeFormat::Ped, "d.ped", "d.map", "",
         dir.file("d.ped") + ":1: this PED line has 1 allele pair; the first line has 2"},
        {GenotypeFormat::Vcf, "d.vcf", "", "",
         dir.file("d.vcf") + ": this VCF record has 1 allele pair; the first record has 2"},
        {GenotypeFormat::PlinkBinary, "d.bed", "d.bim", "d.fam",
         dir.file("d.bed") +
             ": this record of the .bed file has 1 allele pair; the first record has 2"},
    };
    for (const Case& c : cases) {
        GenotypeInputs inputs;
        inputs.format = c.format;
        inputs.genotype_file_path = dir.file(c.file);
        if (*c.map != '\0')
            inputs.map_file_path = dir.file(c.map);
        if (*c.fam != '\0')
            inputs.fam_file_path = dir.file(c.fam);
        std::unique_ptr<GenotypeSource> source;
        SourceNotes notes;
        const JobStatus opened = open_genotype_source(inputs, {}, source, notes);
        ASSERT_TRUE(opened.succeeded()) << c.file << ": " << opened.message();

        GenotypeTally tally(false, 0.5);
        ASSERT_FALSE(tally.add_line("F x 0 0 1 -9 A A G G"));
        SampleLayout layout;
        const JobStatus st = tally_samples(*source, PassFrame{}, tally, layout);
        EXPECT_FALSE(st.succeeded()) << c.file;
        EXPECT_EQ(st.message(), c.want);
    }
}

}  // namespace
