#include "common/line_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/chunk_pipeline.h"
#include "common/line_reader.h"
#include "support/temp_dir.h"

namespace {

struct Lines {
    std::vector<std::string> text;
    std::size_t physical = 0;
};

Lines read_with_line_reader(const std::string& path) {
    Lines out;
    brenn::LineReader reader;
    EXPECT_TRUE(reader.open(path));
    std::string_view line;
    while (reader.next(line))
        out.text.emplace_back(line);
    out.physical = reader.line_number();
    return out;
}

Lines read_in_chunks(const std::string& path, std::size_t chunk_bytes) {
    Lines out;
    brenn::LineChunkFile file;
    EXPECT_TRUE(file.open(path, chunk_bytes));
    brenn::LargeText buffer;
    for (std::size_t i = 0; i < file.chunk_count(); ++i) {
        std::string_view text;
        EXPECT_TRUE(file.read_chunk(i, buffer, text));
        brenn::ChunkLines lines(text);
        std::string_view line;
        while (lines.next(line))
            out.text.emplace_back(line);
        out.physical += lines.line_number();
    }
    return out;
}

// Whatever the chunk size, the chunks hold every line exactly once, in order, cut as
// LineReader cuts them: byte-order mark, CR before LF, blank lines, a last line without LF,
// lines far longer than a chunk.
TEST(LineChunks, ChunksHoldTheLinesLineReaderReads) {
    const std::string long_line(300, 'x');
    const std::vector<std::string> files = {
        "",
        "\n",
        "a",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF\n",
        "\xEF\xBB\xBFone\r\ntwo\r\n",
        "\xEF\xBBnot a mark\n",
        "a\nb\n\n\nc",
        "a\r\n\r\n \t\r\nb\r",
        "\n\n\nlast\n",
        long_line + "\nshort\n" + long_line + "\r\n\n" + long_line,
        "x\n" + long_line + "\n" + long_line + "\ny\nz\n",
    };
    const TempDir dir;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string path = dir.write("t" + std::to_string(f) + ".txt", files[f]);
        const Lines want = read_with_line_reader(path);
        for (std::size_t chunk : {1, 2, 3, 4, 5, 7, 16, 64, 299, 300, 301, 1000}) {
            const Lines got = read_in_chunks(path, chunk);
            EXPECT_EQ(got.text, want.text) << "file " << f << ", chunks of " << chunk;
            EXPECT_EQ(got.physical, want.physical) << "file " << f << ", chunks of " << chunk;
        }
    }
}

TEST(LineChunks, MissingFileOrFolderDoesNotOpen) {
    const TempDir dir;
    brenn::LineChunkFile file;
    EXPECT_FALSE(file.open(dir.file("absent.txt"), 16));
    EXPECT_FALSE(file.open(dir.path().string(), 16));
}

// Results are collected in index order however the threads finish, every index once; a
// collector that stops ends the run without collecting more.
TEST(ChunkPipeline, CollectsInOrderAndStops) {
    for (unsigned threads : {1u, 2u, 4u}) {
        for (std::size_t stop_at : {std::size_t{1000}, std::size_t{37}}) {
            std::vector<std::size_t> slots(3);
            std::atomic<std::size_t> worked{0};
            std::vector<std::size_t> collected;
            const bool complete = brenn::run_chunk_pipeline<int>(
                200, threads, slots,
                [&](std::size_t i, std::size_t& slot, int&) {
                    // Uneven work, so that later indexes often finish first.
                    volatile std::size_t spin = 0;
                    for (std::size_t n = 0; n < (i % 7) * 2000; ++n)
                        spin = spin + n;
                    slot = i;
                    ++worked;
                },
                [&](std::size_t i, std::size_t& slot) {
                    EXPECT_EQ(slot, i);
                    collected.push_back(i);
                    return i != stop_at;
                });
            const std::size_t want = std::min<std::size_t>(stop_at + 1, 200);
            EXPECT_EQ(complete, stop_at >= 200) << threads;
            ASSERT_EQ(collected.size(), want) << threads;
            for (std::size_t i = 0; i < want; ++i)
                EXPECT_EQ(collected[i], i);
            // The slots bound how far the work may run ahead of the collector.
            EXPECT_LE(worked.load(), want - 1 + slots.size()) << threads;
        }
    }
}

}  // namespace
