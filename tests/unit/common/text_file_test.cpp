#include <gtest/gtest.h>

#include <string>

#include "common/text_file.h"
#include "support/status_kind.h"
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

    // Each fault in the reader's words, and of the kind the program tells apart: a file or
    // folder that does not open, and one that opens but then cannot be read (the kernel's view
    // of the process's own memory, unmapped at offset 0, fails on its first read).
    using Kind = brenn::JobStatus::Kind;
    const std::string none = dir.file("none.txt"), folder = dir.path().string();
    const std::string unreadable = "/proc/self/mem";
    const brenn::UnreadableFile words{.cannot_open = "cannot open the table",
                                      .cannot_read = "cannot read the table",
                                      .is_folder = "is a folder, not a table"};
    const struct {
        brenn::JobStatus status;
        Kind kind;
        std::string message;
    } faults[] = {
        {brenn::read_text_file(none, text), Kind::CannotOpen,
         none + ": cannot be opened for reading"},
        {brenn::read_text_file(folder, text), Kind::CannotOpen,
         folder + ": cannot be opened for reading"},
        {brenn::read_text_file(unreadable, text), Kind::CannotRead,
         unreadable + ": cannot be read"},
        {brenn::read_text_file(none, large, words), Kind::CannotOpen,
         none + ": cannot open the table"},
        {brenn::read_text_file(folder, large, words), Kind::CannotOpen,
         folder + ": is a folder, not a table"},
        {brenn::read_text_file(unreadable, large, words), Kind::CannotRead,
         unreadable + ": cannot read the table"},
    };
    for (const auto& f : faults) {
        EXPECT_EQ(f.status.kind, f.kind) << f.message;
        EXPECT_EQ(f.status.message(), f.message);
    }
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(large.empty());
}

TEST(TextFile, DropsOnlyALeadingByteOrderMark) {
    EXPECT_EQ(brenn::without_byte_order_mark("\xEF\xBB\xBFid"), "id");
    EXPECT_EQ(brenn::without_byte_order_mark("id\xEF\xBB\xBF"), "id\xEF\xBB\xBF");
    EXPECT_EQ(brenn::without_byte_order_mark("\xEF\xBB"), "\xEF\xBB");
}
