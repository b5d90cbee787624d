#pragma once

// The one reader of whole files. Every format reader works on the text of its file (a
// string_view of all of it, which its tests hand over directly), and its path wrapper gets
// that text here: the tables, logs and diagram files the program reads are a few megabytes at
// most, so one read into one buffer costs nothing worth a stream, and reading them in one
// place gives every reader the same handling of folders, interrupted reads and failures.
// A failure is a JobStatus naming the file, in the words of the reader that asked (each
// reader has told its users "cannot open the MAP file" or "the STA file cannot be opened"
// for years, and the messages stay).

#include <string>
#include <string_view>
#include <vector>

#include "common/huge_pages.h"
#include "common/job_status.h"

namespace brenn {

// What a reader says when its file cannot be read. A folder cannot be opened; a reader that
// has its own words for a folder gives them in `is_folder`.
struct UnreadableFile {
    std::string_view cannot_open = "cannot be opened for reading";
    std::string_view cannot_read = "cannot be read";
    std::string_view is_folder = {};  // empty: the words of cannot_open
};

// Text in huge pages when it is large, and not zeroed before it is read into: a .fam file's,
// kept for the whole run, or a worker's chunk of a PED file, read anew for every chunk.
using LargeText = std::vector<char, HugePageAllocator<char>>;

// Reads the whole file at `path` into `text` (emptied on a failure).
[[nodiscard]] JobStatus read_text_file(const std::string& path, std::string& text,
                                       const UnreadableFile& words = {});
[[nodiscard]] JobStatus read_text_file(const std::string& path, LargeText& text,
                                       const UnreadableFile& words = {});

// The text without a UTF-8 byte-order mark at its start.
std::string_view without_byte_order_mark(std::string_view text);

}  // namespace brenn
