#include <gtest/gtest.h>

#include <string>

#include "formats/sex_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using Kind = brenn::JobStatus::Kind;

TEST(SexFile, ReadsOneCodePerSampleAndNamesTheLineThatIsNot) {
    const struct {
        std::string text;
        std::string fault;  // empty: read whole
        brenn::SexCodes codes;
    } cases[] = {
        {"\xEF\xBB\xBF# ID SEX\nm1 1\r\n\nf1\t2\n  u1   0  \n",
         "",
         {{"m1", "1"}, {"f1", "2"}, {"u1", "0"}}},
        {"", "", {}},
        // PLINK's --update-sex layout with its header: FID_IID, or IID where FID is the same.
        {"FID\tIID\tSEX\n1341\t200191449\t2\nHG1 HG1 1\n",
         "",
         {{"1341_200191449", "2"}, {"HG1", "1"}}},
        {"#IID SEX\nID sex\nm1 1\n", "", {{"m1", "1"}}},
        // Other layouts are refused, not read wrongly.
        {"fam m1 1 x\n",
         "s.txt:1: a sex-file line holds a sample ID and its sex code (0, 1 or 2), or FID IID "
         "SEX as plink --update-sex reads them",
         {}},
        {"m1\n",
         "s.txt:1: a sex-file line holds a sample ID and its sex code (0, 1 or 2), or FID IID "
         "SEX as plink --update-sex reads them",
         {}},
        {"m1 1\nfam m2 1\n",
         "s.txt:2: this line holds 3 fields, line 1 held 2 (one layout for the whole file)",
         {}},
        {"FID IID SEX\nf m1 SEX\n",
         "s.txt:2: sex code 'SEX' is not 0 (unknown), 1 (male) or 2 (female)",
         {}},
        {"f m1 1\nf_m1 2\n",
         "s.txt:2: this line holds 2 fields, line 1 held 3 (one layout for "
         "the whole file)",
         {}},
        {"a b 1\na b 2\n", "s.txt:2: sample 'a_b' is named a second time (first on line 1)", {}},
        {"m1 1\nm2 M\n", "s.txt:2: sex code 'M' is not 0 (unknown), 1 (male) or 2 (female)", {}},
        {"m1 1\n# again\nm1 1\n",
         "s.txt:3: sample 'm1' is named a second time (first on line 1)",
         {}},
    };
    for (const auto& c : cases) {
        brenn::SexCodes codes;
        const auto status = brenn::parse_sex_file(c.text, "s.txt", codes);
        EXPECT_EQ(status.succeeded() ? std::string() : status.message(), c.fault) << c.text;
        EXPECT_EQ(status.kind, c.fault.empty() ? Kind::Ok : Kind::Malformed) << c.text;
        if (status.succeeded()) {
            EXPECT_EQ(codes, c.codes) << c.text;
        }
    }
}

TEST(SexFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    brenn::SexCodes codes;
    const auto missing = brenn::read_sex_file(dir.file("none.txt"), codes);
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.txt") + ": cannot open the sex file");
    const auto folder = brenn::read_sex_file(dir.path().string(), codes);
    EXPECT_EQ(folder.kind, Kind::CannotOpen);
    EXPECT_EQ(folder.message(), dir.path().string() + ": cannot open the sex file");
    ASSERT_TRUE(brenn::read_sex_file(dir.write("sex.txt", "m1 1\n"), codes).succeeded());
    EXPECT_EQ(codes, (brenn::SexCodes{{"m1", "1"}}));
}
