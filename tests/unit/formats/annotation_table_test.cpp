#include "formats/annotation_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

using brenn::AnnotationTable;
using Values = std::vector<std::string>;

namespace {

AnnotationTable read_table(std::string_view content) {
    AnnotationTable table;
    brenn::read_annotation_text(content, table);
    return table;
}

}  // namespace

TEST(AnnotationTable, HeaderAndFieldsAsWritten) {
    const AnnotationTable table = read_table(
        "\n"
        "  \r\n"
        "pos;gene; effect ;\r\n"
        "7;;b;\n"
        " 8;x\n"
        "9\n"
        "\n"
        "10-12;r;s\n");
    EXPECT_EQ(table.header(), (Values{"gene", " effect ", ""}));
    EXPECT_EQ(table.values_at("7"), (Values{"", "b", ""}));  // empty pieces stay
    EXPECT_FALSE(table.values_at("8"));                      // the key is " 8", untrimmed
    EXPECT_EQ(table.values_at(" 8"), (Values{"x"}));
    EXPECT_EQ(table.values_at("9"), Values{});
    EXPECT_EQ(table.values_at("11"), (Values{"r", "s"}));
    EXPECT_FALSE(table.values_at("pos"));  // the header is never data
    EXPECT_FALSE(table.values_at("011"));
}

TEST(AnnotationTable, RepeatedKeysJoinValueByValue) {
    const AnnotationTable table = read_table(
        "pos;a;b\n"
        "5;x;y\n"
        "5;z;w\n"
        "4..6;p;q\n"
        "5;m\n"      // fewer values: empty text added
        "5;1;2;3\n"  // more values: the extra one dropped
        "6;only\n");
    EXPECT_EQ(table.values_at("5"), (Values{"x/z/p/m/1", "y/w/q//2"}));
    EXPECT_EQ(table.values_at("4"), (Values{"p", "q"}));
    EXPECT_EQ(table.values_at("6"), (Values{"p/only", "q/"}));
}

TEST(AnnotationTable, RangesAndLayoutChoice) {
    const struct {
        const char* content;
        bool has_entries;
        bool annotated;  // with the option on
    } cases[] = {
        {"", false, false},
        {"pos;a;b\n", false, false},      // header only
        {"pos;a\n100;x\n", true, false},  // one annotation column
        {"pos;a;b\n100;x;y\n", true, true},
        {"pos;a;b\n102-100;x;y\n", false, false},  // reversed range: no entry
        {"pos;a;b\n100-;x;y\n", false, false},     // one bound: skipped
        {"pos;a;b\n1-4000000000;x;y\n", true, true},
    };
    for (const auto& c : cases) {
        const AnnotationTable table = read_table(c.content);
        EXPECT_EQ(table.has_entries(), c.has_entries) << c.content;
        EXPECT_EQ(brenn::use_annotated_layout(true, table), c.annotated) << c.content;
        EXPECT_FALSE(brenn::use_annotated_layout(false, table)) << c.content;
    }
    const AnnotationTable big = read_table("pos;a;b\n1-4000000000;x;y\n0100;z;z\n");
    EXPECT_EQ(big.values_at("3999999999"), (Values{"x", "y"}));
    EXPECT_EQ(big.values_at("0100"), (Values{"z", "z"}));
    EXPECT_EQ(big.values_at("100"), (Values{"x", "y"}));
}

TEST(AnnotationTable, FileThatCannotBeOpened) {
    TempDir dir;
    AnnotationTable table;
    const std::string missing = dir.file("nowhere/annotation.txt");
    const auto status = brenn::read_annotation_table(missing, table);
    EXPECT_FALSE(status.succeeded());
    EXPECT_EQ(status.file, missing);
    EXPECT_NE(status.message().find(missing), std::string::npos);
}
