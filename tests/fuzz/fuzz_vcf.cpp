// The VCF reader (htslib, our own reader of the usual lines, and the scratch copy of the calls)
// through the whole PLINK job: the input is the VCF file, and every other input a fixed small
// file. Three oracles besides the sanitizers: the file decodes to the same samples, calls and
// SNPs, or fails with the same message, whether its usual lines are read by our own reader
// (the lines read ahead on a thread) or every line by htslib (on the one thread); a run that
// succeeds has written one RDF and one FASTA record per male; and the same job read in blocks of
// four samples on two threads ends the same way with the same files. Odd sizes also give a sex file
// that names a few samples, one of them unknown.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_files.h"
#include "genotypes/vcf_source.h"
#include "jobs/plink_job.h"

namespace {

using namespace brenn;

PlinkParams vcf_params(std::size_t size, std::string_view stem) {
    PlinkParams p = fuzz::plink_params(size % 4, stem);
    p.genotypes.format = GenotypeFormat::Vcf;
    p.genotypes.genotype_file_path = fuzz::scratch_path("fuzz.vcf");
    p.genotypes.map_file_path.clear();
    if (size % 8 >= 4)
        p.genotypes.sex_file_path = fuzz::scratch_path("fuzz_sex.txt");
    for (const std::string& f : fuzz::plink_outputs(p))
        std::remove(f.c_str());
    return p;
}

// Everything the source holds after opening, as text, or the message that stopped it.
std::string decoded(const std::string& path, VcfLines lines, unsigned threads) {
    ScanSettings scan;
    scan.chunk_bytes = 1;
    scan.threads = threads;
    std::unique_ptr<GenotypeSource> source;
    SourceNotes notes;
    const JobStatus status = VcfSource::open(path, "", scan, source, notes, nullptr, lines);
    if (!status.succeeded())
        return status.message();
    std::string all = "skipped " + std::to_string(notes.skipped_symbolic_records) + "\n";
    SourceScratch scratch;
    for (std::size_t c = 0; c < source->chunk_count(); ++c) {
        const ChunkRead read = source->read_chunk(c, scratch, [&](const SampleRecord& r) {
            ((all += r.id) += r.sex) += r.pairs;
            all += '\n';
            return std::string();
        });
        if (read.read_failed)
            all += "read failed\n";
    }
    SnpList snps;
    if (source->read_snps(snps).succeeded())
        for (std::size_t i = 0; i < snps.names.size(); ++i)
            all += snps.names[i] + ' ' + snps.positions[i] + ' ' + snps.chromosomes[i] + '\n';
    return all;
}

void check_both_line_readers(const std::string& path) {
    // Our own reader with the lines read ahead on a thread, htslib alone without.
    if (decoded(path, VcfLines::fast_where_usual, 2) != decoded(path, VcfLines::htslib_only, 1)) {
        std::fprintf(stderr,
                     "brenn fuzz: the VCF decodes differently with our own line reader than "
                     "with htslib alone\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlinkParams whole = vcf_params(size, "whole");
    const PlinkParams blocks = vcf_params(size, "blocks");
    fuzz::write_file(whole.genotypes.genotype_file_path, fuzz::as_text(data, size));
    fuzz::write_file(fuzz::scratch_path("fuzz_sex.txt"), "# ID SEX\nS1 1\nS2 2\nNOBODY 1\n");
    check_both_line_readers(whole.genotypes.genotype_file_path);

    ScanSettings scan;
    scan.chunk_bytes = 1;
    scan.threads = 2;
    fuzz::check_job_read_in_pieces(whole, blocks, scan,
                                   "reading the VCF file in blocks of samples");
    return 0;
}
