// Pieces written straight from where they are, on a writer thread, land in the file in order
// and after the buffered text before them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/text_writer.h"
#include "common/writer_thread.h"
#include "temp_dir.h"

namespace {

TEST(TextWriter, PiecesFollowTheBufferedTextInOrder) {
    TempDir dir;
    const std::string path = dir.file("out.fasta");
    // More pieces than one system call takes, of many sizes, empty ones among them.
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back(i % 7 == 0 ? ""
                                   : std::string(static_cast<std::size_t>(i % 300), 'A' + i % 26));
    std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string want = ">first\n";
    for (const std::string& t : texts)
        want += t;
    want += "\nlast\n";

    brenn::TextWriter out;
    ASSERT_TRUE(out.open(path));
    out.write(">first\n");
    {
        brenn::WriterThread thread(out);
        thread.write(pieces);
        thread.wait();
    }
    out.write("\nlast\n");
    ASSERT_TRUE(out.close());
    EXPECT_EQ(read_file(path), want);
}

}  // namespace
