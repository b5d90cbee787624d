// The PLINK binary trio reader through the whole PLINK job. An input holding two lines "@"
// is cut there into the .fam text, the .bim text and the .bed bytes; any other input is the
// .bed file's rows, after the magic bytes, with a .fam and a .bim made to fit them (so that
// most inputs get past the size check and reach both passes): one to five SNPs of one-letter,
// longer and "0" alleles, and as many samples as the rows hold (up to 256), less up to three
// in the last byte. Two oracles besides the sanitizers: a run that succeeds has written one RDF and
// one FASTA record per male, and the same job read in chunks of a few samples on two threads ends
// the same way with the same files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_files.h"
#include "jobs/plink_job.h"

namespace {

using namespace brenn;

void remove_outputs(const PlinkParams& p) {
    for (const std::string& f : fuzz::plink_outputs(p))
        std::remove(f.c_str());
}

struct Trio {
    std::string fam, bim, bed;
};

// Cuts an input with two "\n@\n" marks into its three files.
bool cut_trio(std::string_view text, Trio& trio) {
    constexpr std::string_view kMark = "\n@\n";
    const std::size_t a = text.find(kMark);
    if (a == std::string_view::npos)
        return false;
    const std::size_t b = text.find(kMark, a + kMark.size());
    if (b == std::string_view::npos)
        return false;
    trio.fam = text.substr(0, a);
    trio.bim = text.substr(a + kMark.size(), b - a - kMark.size());
    trio.bed = text.substr(b + kMark.size());
    return true;
}

// A .fam and a .bim that fit rows of the input's bytes.
Trio fitting_trio(std::string_view rows) {
    Trio trio;
    const std::size_t first = rows.empty() ? 0 : static_cast<unsigned char>(rows[0]);
    const std::size_t snps = 1 + first % 5;
    // At most 256 samples: a long input makes a long .fam, not a deeper test, and the runs
    // per second fall with it.
    const std::size_t row_bytes = std::clamp<std::size_t>(rows.size() / snps, 1, 64);
    const std::size_t samples = 4 * row_bytes - (first >> 4) % 4;
    const char* const sexes[] = {"1", "1", "2", "0", "-9", "1", "1"};
    for (std::size_t s = 0; s < samples; ++s)
        trio.fam += "F" + std::to_string(s) + " S" + std::to_string(s) + " 0 0 " +
                    sexes[(s + first) % 7] + " -9\n";
    const char* const alleles[][2] = {
        {"A", "G"}, {"C", "T"}, {"TTC", "T"}, {"G", "0"}, {"AT", "GC"}};
    const char* const positions[] = {"1001", "2002", "3003", "4004", "5005"};
    for (std::size_t k = 0; k < snps; ++k) {
        const auto* pair = alleles[(k + first / 5) % 5];
        trio.bim += "24 rs" + std::to_string(k) + " 0 " + positions[k] + " " + pair[0] + " " +
                    pair[1] + "\n";
    }
    trio.bed = std::string("\x6c\x1b\x01", 3);
    trio.bed += rows.substr(0, std::min(rows.size(), snps * row_bytes));
    trio.bed.resize(3 + snps * row_bytes, '\0');
    return trio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    Trio trio;
    if (!cut_trio(text, trio))
        trio = fitting_trio(text);
    PlinkParams whole = fuzz::plink_params(size % 4, "whole");
    whole.genotypes.format = GenotypeFormat::PlinkBinary;
    whole.genotypes.genotype_file_path = fuzz::scratch_path("fuzz.bed");
    whole.genotypes.map_file_path = fuzz::scratch_path("fuzz.bim");
    whole.genotypes.fam_file_path = fuzz::scratch_path("fuzz.fam");
    fuzz::write_file(whole.genotypes.genotype_file_path, trio.bed);
    fuzz::write_file(whole.genotypes.map_file_path, trio.bim);
    fuzz::write_file(whole.genotypes.fam_file_path, trio.fam);
    PlinkParams chunked = fuzz::plink_params(size % 4, "chunked");
    chunked.genotypes.format = whole.genotypes.format;
    chunked.genotypes.genotype_file_path = whole.genotypes.genotype_file_path;
    chunked.genotypes.map_file_path = whole.genotypes.map_file_path;
    chunked.genotypes.fam_file_path = whole.genotypes.fam_file_path;
    remove_outputs(whole);
    remove_outputs(chunked);

    ScanSettings scan;
    scan.chunk_bytes = 1 + size % 23;
    scan.threads = 2;
    fuzz::check_job_read_in_pieces(whole, chunked, scan, "reading the .bed file in chunks");
    return 0;
}
