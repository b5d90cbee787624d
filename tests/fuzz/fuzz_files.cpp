#include "fuzz_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/output_names.h"
#include "jobs/plink_job.h"

namespace brenn::fuzz {

namespace {

// The fixed inputs. Positions 1001 to 5005 are known to the ISOGG table (one of them through
// a range, one only as "04004"-style text that never matches) and to the annotation file, so
// that the reports and the classification fill their ISOGG and annotation cells.
constexpr std::string_view kPed =
    "F1 M1 0 0 1 -9 A A C C G T 0 0 A A\n"
    "F2 M2 0 0 1 -9 G G C C G G A 0 A A\n"
    "F3 W1 0 0 2 -9 A A 0 0 G G T T 0 0\n"
    "F4 U1 0 0 0 -9 A A C C G G 0 0 T T\n"
    "F5 M3 0 0 1 -9 AT AT CC CC 0 0 0 0 G G\n";
constexpr std::size_t kPedSnps = 5;
constexpr std::string_view kIsogg =
    "M1;1001;A1\n"
    "M2 ; 2000-3003 ; B\n"
    "M3;04004;C\n"
    "M4;1001;A1\n";
constexpr std::string_view kAnnotation =
    "Position;Gene;Region\n"
    "1001;ZFY;X-deg\n"
    "2002..2010;SRY\n";
constexpr std::string_view kRunLog =
    "SNPNAME1;M9;L1234;rs5;\n"
    "AB-SNPNAME1;M9;L1234;rs5\n"
    "1001;2002;3003;4004\n";
constexpr std::string_view kSta =
    "Statistics of the network\n"
    "Maximum number of mutations at character\n"
    "SNPNAME1 : 2\n"
    "M9 : 1\n"
    "L1234 : 3\n";
constexpr std::string_view kFdi =
    "LINK_TAXON1;S1;0;LINK_TAXON2;S2;MUTATION1_NAME;SNPNAME1;MUTATION2_NAME;M9\n"
    "LINK_TAXON2;S2;0;LINK_TAXON3;S3;MUTATION1_NAME;L1234 ;MUTATION2_NAME;rs5\n";
constexpr std::string_view kRdf =
    "  ;1.0\n"
    "SNPNAME1;M9;L1234;rs5;\n"
    "10;10;10;10;\n"
    ">S1;1;;;;;;;\n"
    "ACGT\n"
    ">S2;1;;;;;;;\n"
    "TG A\n";

struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::error_code ec;
        const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/brenn-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("brenn fuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The fixed inputs are written once per process.
struct FixedInputs {
    std::string ped, map, isogg, annotation, run_log, sta, fdi, rdf;
    FixedInputs() {
        ped = scratch_path("fixed.ped");
        map = scratch_path("fixed.map");
        isogg = scratch_path("fixed_isogg.txt");
        annotation = scratch_path("fixed_annotation.txt");
        run_log = scratch_path("fixed_Brenn.log");
        sta = scratch_path("fixed.sta");
        fdi = scratch_path("fixed.fdi");
        rdf = scratch_path("fixed.rdf");
        write_file(ped, kPed);
        write_file(map, map_text(kPedSnps));
        write_file(isogg, kIsogg);
        write_file(annotation, kAnnotation);
        write_file(run_log, kRunLog);
        write_file(sta, kSta);
        write_file(fdi, kFdi);
        write_file(rdf, kRdf);
    }
};

const FixedInputs& fixed() {
    static const FixedInputs inputs;
    return inputs;
}

}  // namespace

const std::string& scratch_dir() {
    static const ScratchDir dir;
    return dir.path;
}

std::string scratch_path(std::string_view name) {
    return scratch_dir() + "/" + std::string(name);
}

void write_file(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool written =
        f != nullptr &&
        (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        std::perror(("brenn fuzz: " + path).c_str());
        std::abort();
    }
}

PlinkParams plink_params(std::size_t variant, std::string_view stem) {
    const FixedInputs& in = fixed();
    const std::string out = scratch_path(stem);
    PlinkParams p;
    p.isogg_file_path = in.isogg;
    p.genotypes.genotype_file_path = in.ped;
    p.genotypes.map_file_path = in.map;
    p.rdf_output_path = out + ".rdf";
    p.output_base = output_base_of(p.rdf_output_path);
    p.fasta_output_path = fasta_path_of(p.rdf_output_path);
    p.annotation_enabled = true;
    p.annotation_file_path = in.annotation;
    p.run_log_path = out + "_Brenn.log";
    p.infer_sex = (variant & 1) != 0;
    if ((variant & 2) != 0) {
        p.female_call_rate_threshold = 0.5;
        p.missing_rate_threshold = 0;
        p.female_threshold = 0.5;
    }
    return p;
}

std::vector<std::string> plink_outputs(const PlinkParams& params) {
    std::vector<std::string> files = {params.rdf_output_path, params.fasta_output_path,
                                      params.run_log_path};
    for (const char* ending : {"_SNP_in_females.txt", "_heterozygous_SNP_in_males.txt",
                               "_missing_SNP_in_males.txt", "_invariant_SNP_in_males.txt"})
        files.push_back(params.output_base + ending);
    return files;
}

std::optional<std::string> file_content(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return std::nullopt;
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;)
        text.append(block, got);
    std::fclose(f);
    return text;
}

NetworkParams network_params(bool filter_mode) {
    const FixedInputs& in = fixed();
    const NetworkOutputNames names = network_output_names(scratch_dir(), filter_mode);
    NetworkParams p;
    p.fdi_file_path = in.fdi;
    p.isogg_file_path = in.isogg;
    p.report_file_path = names.report;
    p.link_file_path = names.link;
    p.annotation_file_path = names.annotation;
    p.filter_recurrent_mutation = filter_mode;
    p.generate_new_rdf = filter_mode;
    p.sta_file_path = filter_mode ? in.sta : std::string();
    p.rdf_file_path = filter_mode ? in.rdf : std::string();
    p.snp_annotation_enabled = true;
    p.snp_annotation_file_path = in.annotation;
    p.run_log_path = in.run_log;
    return p;
}

std::string map_text(std::size_t snps) {
    static constexpr std::string_view kPositions[] = {"1001", "2002", "3003", "4004", "5005"};
    std::string text;
    for (std::size_t k = 0; k < snps; ++k) {
        text += "24\trs";
        text += std::to_string(k);
        text += k % 3 == 0 ? "_LONGNAME" : "";
        text += "\t0\t";
        text += kPositions[k % std::size(kPositions)];
        text += '\n';
    }
    return text;
}

std::size_t first_line_pairs(std::string_view ped) {
    // Fields of the first line holding anything but white space (the job skips blank lines).
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t start = 0;
    while (start < ped.size()) {
        std::size_t end = ped.find('\n', start);
        if (end == std::string_view::npos)
            end = ped.size();
        std::size_t fields = 0;
        bool in_field = false;
        for (std::size_t i = start; i < end; ++i) {
            const bool space = is_space(ped[i]);
            fields += (!space && !in_field) ? 1 : 0;
            in_field = !space;
        }
        if (fields > 0)
            return fields > 6 ? (fields - 6) / 2 : 0;
        start = end + 1;
    }
    return 0;
}

void check_status(const JobStatus& status) {
    if (status.succeeded())
        return;
    if (!status.was_cancelled() && (status.file.empty() || status.reason.empty())) {
        std::fprintf(stderr, "brenn fuzz: a failure without file or reason: '%s'\n",
                     status.message().c_str());
        std::abort();
    }
}

void check_job_read_in_pieces(const PlinkParams& whole, const PlinkParams& pieces,
                              const ScanSettings& scan, const std::string& reading) {
    const auto fault = [](const std::string& what) {
        std::fprintf(stderr, "brenn fuzz: %s\n", what.c_str());
        std::abort();
    };
    // A failure names the old outputs it kept: the methods record a former input's run left
    // goes, so that both runs start from the same folder but for their names.
    std::remove(plink_methods_path_of(whole.output_base).c_str());
    std::remove(plink_methods_path_of(pieces.output_base).c_str());
    PlinkSummary summary;
    const JobStatus status = run_plink_job(whole, &summary);
    check_status(status);
    if (status.succeeded()) {
        const std::size_t males = summary.male_samples + summary.inferred_male_samples;
        const auto count_lines = [](const std::optional<std::string>& t) {
            return t ? static_cast<std::size_t>(std::count(t->begin(), t->end(), '\n')) : 0;
        };
        if (count_lines(file_content(whole.rdf_output_path)) != 3 + 2 * males ||
            count_lines(file_content(whole.fasta_output_path)) != 2 * males)
            fault("the RDF or FASTA file does not hold one record per male");
    }

    const JobStatus pieces_status = run_plink_job(pieces, nullptr, {}, scan);
    if (pieces_status.message() != status.message())
        fault(reading + " ends the job otherwise");
    const std::vector<std::string> a = plink_outputs(whole);
    const std::vector<std::string> b = plink_outputs(pieces);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The run log's name differs between the two runs; its content does not.
        if (file_content(a[i]) != file_content(b[i]))
            fault(reading + " writes other files");
    }
}

}  // namespace brenn::fuzz
