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
        // Another layout (FID IID SEX) is refused, not read wrongly.
        {"fam m1 1\n",
         "s.txt:1: a sex-file line holds two fields, a sample ID and its sex code (0, 1 or 2)",
         {}},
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
