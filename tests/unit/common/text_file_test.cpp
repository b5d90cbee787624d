#include <gtest/gtest.h>

#include <string>

#include "common/text_file.h"
#include "support/temp_dir.h"

// Every format reader's path wrapper reads through here: the bytes come unchanged, and a
// file that cannot be read is named in the reader's own words.
TEST(TextFile, ReadsTheWholeFileOrNamesItInTheReadersWords) {
    TempDir dir;
    std::string bytes =
        "\xEF\xBB\xBF"
        "a\r\nb";
    bytes += '\0';
    bytes += std::string(70000, 'x');  // longer than one read of a small buffer
    const std::string path = dir.write("t.txt", bytes);

    std::string text;
    ASSERT_TRUE(brenn::read_text_file(path, text).succeeded());
    EXPECT_EQ(text, bytes);
    brenn::LargeText large;
    ASSERT_TRUE(brenn::read_text_file(path, large).succeeded());
    EXPECT_EQ(std::string(large.begin(), large.end()), bytes);
    ASSERT_TRUE(brenn::read_text_file(dir.write("empty.txt", ""), text).succeeded());
    EXPECT_EQ(text, "");

    const std::string none = dir.file("none.txt"), folder = dir.path().string();
    EXPECT_EQ(brenn::read_text_file(none, text).message(), none + ": cannot be opened for reading");
    EXPECT_EQ(brenn::read_text_file(folder, text).message(),
              folder + ": cannot be opened for reading");
    const brenn::UnreadableFile words{.cannot_open = "cannot open the table",
                                      .is_folder = "is a folder, not a table"};
    EXPECT_EQ(brenn::read_text_file(none, large, words).message(),
              none + ": cannot open the table");
    EXPECT_EQ(brenn::read_text_file(folder, large, words).message(),
              folder + ": is a folder, not a table");
    EXPECT_TRUE(large.empty());
}

TEST(TextFile, DropsOnlyALeadingByteOrderMark) {
    EXPECT_EQ(brenn::without_byte_order_mark("\xEF\xBB\xBFid"), "id");
    EXPECT_EQ(brenn::without_byte_order_mark("id\xEF\xBB\xBF"), "id\xEF\xBB\xBF");
    EXPECT_EQ(brenn::without_byte_order_mark("\xEF\xBB"), "\xEF\xBB");
}
