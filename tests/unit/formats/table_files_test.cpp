// Tables as TSV text and as worksheets of one workbook.

#include <gtest/gtest.h>

#include "formats/table_files.h"

namespace {

TEST(TableFiles, TsvAndWorkbook) {
    const brenn::TextTable a{"amova", {{"source", "df", "value"}, {"A & <B>", "3", "-0.25"}}};
    const brenn::TextTable b{"a/very:long[name]*that?goes_past_thirty_one",
                             {{"x"}, {"NA"}, {"1e-05"}}};
    EXPECT_EQ(brenn::tsv_text(a), "source\tdf\tvalue\nA & <B>\t3\t-0.25\n");
    const std::string book = brenn::workbook_text({&a, &b});
    EXPECT_NE(book.find("<Worksheet ss:Name=\"amova\">"), std::string::npos);
    // At most 31 characters, none that a sheet name cannot hold.
    EXPECT_NE(book.find("<Worksheet ss:Name=\"a_very_long_name__that_goes_pas\">"),
              std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"String\">A &amp; &lt;B&gt;</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"Number\">3</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"Number\">-0.25</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"Number\">1e-05</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"String\">NA</Data>"), std::string::npos);
    EXPECT_EQ(book.substr(book.size() - 12), "</Workbook>\n");
}

}  // namespace
