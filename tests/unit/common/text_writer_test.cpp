// Pieces written straight from where they are, at their place in the file, by several threads at
// once, land after the buffered text before them and in the order of their places.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/text_writer.h"
#include "support/temp_dir.h"

namespace {

TEST(TextWriter, PiecesAtTheirPlacesFollowTheBufferedText) {
    TempDir dir;
    const std::string path = dir.file("out.fasta");
    // Two parts of more pieces than one system call takes, of many sizes, empty ones among them.
    std::vector<std::string> texts;
    texts.reserve(5000);
    for (int i = 0; i < 5000; ++i)
        texts.push_back(i % 7 == 0 ? ""
                                   : std::string(static_cast<std::size_t>(i % 300),
                                                 static_cast<char>('A' + i % 26)));
    const std::vector<std::string_view> first(texts.begin(), texts.begin() + 2500);
    const std::vector<std::string_view> second(texts.begin() + 2500, texts.end());
    std::uint64_t first_bytes = 0;
    for (const std::string_view t : first)
        first_bytes += t.size();
    std::string want = ">header\n";
    for (const std::string& t : texts)
        want += t;

    brenn::TextWriter out;
    ASSERT_TRUE(out.open(path));
    out.write(">header\n");
    const std::uint64_t start = out.flush();
    EXPECT_EQ(start, 8u);
    bool second_ok = false;
    std::thread later([&] { second_ok = out.write_pieces_at(start + first_bytes, second); });
    EXPECT_TRUE(out.write_pieces_at(start, first));
    later.join();
    EXPECT_TRUE(second_ok);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(read_file(path), want);
}

}  // namespace
