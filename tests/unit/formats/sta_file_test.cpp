#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/sta_file.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

namespace {

// The characters as "short name|count@line".
std::vector<std::string> characters_of(const std::vector<brenn::StaCharacter>& characters) {
    std::vector<std::string> out;
    out.reserve(characters.size());
    for (const brenn::StaCharacter& c : characters)
        out.push_back(c.short_name + "|" + c.count + "@" + std::to_string(c.line));
    return out;
}

}  // namespace

TEST(StaFile, SplitsAtBlankColonBlank) {
    const struct {
        const char* line;
        std::vector<std::string_view> pieces;
    } cases[] = {
        {"rs1 : 2", {"rs1", "2"}},
        {"rs1\t:\t 2 ", {"rs1", "2 "}},
        {"  rs1  :  2", {"  rs1", "2"}},
        {"rs1:2", {"rs1:2"}},
        {"rs1 :2", {"rs1 :2"}},
        {"a : : 3", {"a", ": 3"}},
        {"a : b : c", {"a", "b", "c"}},
        {" : 3", {"3"}},
        {"", {}},
    };
    std::vector<std::string_view> pieces;
    for (const auto& c : cases) {
        brenn::split_sta_data_line(c.line, pieces);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.line << '"';
    }
}

TEST(StaFile, ReadsTheDataLinesAfterTheHeaderWithTheirLineNumbers) {
    const std::string header = "Maximum number of mutations at character\n";
    const struct {
        std::string sta;
        std::vector<std::string> characters;
    } cases[] = {
        {"Network statistics\n" + header + "rs1 : 2\nrs2 : 02\n", {"rs1|2@3", "rs2|02@4"}},
        // Lines before the header are never data; no header, no data.
        {"rs1 : 5\n" + header + "rs2 : 2\n", {"rs2|2@3"}},
        {"rs1 : 2\n", {}},
        {"maximum number of mutations at character\nrs1 : 2\n", {}},
        // Lines without a separator are passed over but keep their numbers; a third piece is
        // not read; padded names keep their blanks; CRLF and a byte-order mark read the same.
        {"\xEF\xBB\xBF" + header + "\nNext section\nrs1:4\nrs3 : 4 : 1\r\n  SNP4   :   x\r\n",
         {"rs3|4@5", "  SNP4|x@6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characters_of(brenn::parse_sta_text(c.sta)), c.characters) << c.sta;
}

TEST(StaFile, FileThatCannotBeReadIsNamed) {
    TempDir dir;
    std::vector<brenn::StaCharacter> characters;
    const auto missing = brenn::read_sta_file(dir.file("none.sta"), characters);
    EXPECT_EQ(missing.kind, brenn::JobStatus::Kind::CannotOpen);
    EXPECT_EQ(missing.message(), dir.file("none.sta") + ": the STA file cannot be opened");

    ASSERT_TRUE(
        brenn::read_sta_file(
            dir.write("run.sta", "Maximum number of mutations at character\nM9 : 3\n"), characters)
            .succeeded());
    EXPECT_EQ(characters_of(characters), (std::vector<std::string>{"M9|3@2"}));
}
