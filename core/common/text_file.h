#pragma once

// Whole small files as text, for readers whose core works on text: MAP, .bim, .fam and sex
// files hold one line per SNP or sample, a few megabytes at most, so reading them in one go
// costs nothing worth a stream and lets their tests hand the reader a string.

#include <string>
#include <string_view>
#include <vector>

#include "common/huge_pages.h"

namespace brenn {

enum class TextFileRead { Ok, CannotOpen, Failed };

// Reads the whole file into `text`. A directory cannot be opened.
TextFileRead read_text_file(const std::string& path, std::string& text);

// Text in huge pages when it is large, and not zeroed before it is read into: a .fam file's,
// kept for the whole run, or a worker's chunk of a PED file, read anew for every chunk.
using LargeText = std::vector<char, HugePageAllocator<char>>;
TextFileRead read_text_file(const std::string& path, LargeText& text);

// The text without a UTF-8 byte-order mark at its start.
std::string_view without_byte_order_mark(std::string_view text);

}  // namespace brenn
