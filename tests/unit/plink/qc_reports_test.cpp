#include "plink/qc_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/status_kind.h"
#include "support/temp_dir.h"

using namespace brenn;

namespace {

const char* const kFemaleFile = "_SNP_in_females.txt";
const char* const kHetFile = "_heterozygous_SNP_in_males.txt";
const char* const kMissingFile = "_missing_SNP_in_males.txt";
const char* const kInvariantFile = "_invariant_SNP_in_males.txt";

struct Snp {
    const char* name;
    const char* position;
    int classes;  // SnpClass bits
    const char* allele;
    std::vector<std::string> het_ids;
    std::vector<std::string> missing_ids;
};

SnpTable table_of(const std::vector<Snp>& list) {
    SnpTable t;
    t.snp_count = list.size();
    for (const Snp& s : list) {
        t.names.emplace_back(s.name);
        t.positions.emplace_back(s.position);
        t.classes.push_back(static_cast<std::uint8_t>(s.classes));
        t.first_allele.emplace_back(s.allele);
        t.heterozygous_male_ids.emplace_back();
        for (const std::string& id : s.het_ids)
            t.heterozygous_male_ids.back().add(id);
        t.missing_male_ids.emplace_back();
        for (const std::string& id : s.missing_ids)
            t.missing_male_ids.back().add(id);
    }
    return t;
}

// One SNP in each place a report can put it, and some in several classes at once. The ISOGG
// and annotation entries cover the four combinations: both (100, 800), ISOGG only (200),
// annotation only (300, 900), neither (400).
SnpTable mixed_snps() {
    return table_of({
        {"rs0", "100", kFemaleDetected | kHeterozygous | kHighMissing, "", {"s9"}, {"s9"}},
        {"rs1", "200", kHeterozygous | kHighMissing, "", {"s1", "s3", "s1"}, {"s2"}},
        {"rs2", "300", kHighMissing, "", {}, {"s2", "s4"}},
        {"rs3", "400", kInvariant, "A", {}, {}},
        {"rs4", "500", kHaplotype, "C", {}, {}},
        {"rs5", "600", kMultiAllelic, "T", {}, {}},
        {"rs6", "0700", kInvariant, "", {}, {}},
        {"rs7", "800", kInvariant, "G", {}, {}},
        {"rs8", "900", kFemaleDetected, "", {}, {}},
    });
}

const char* const kIsogg =
    "M1;100;A1\n"
    "M2 ; 100 ; A1\n"
    "M3;600..800;B/C\n"
    "M4;0700;Z\n"
    "M5;200;D\n";

const char* const kAnnotation =
    "pos;Gene;Effect\n"
    "100;g1;e1\n"
    "300;g3;e3\n"
    "0700;g7\n"
    "800;g8;e8;extra\n"
    "900-950;g9;e9\n";

const std::map<std::string, std::string> kPlainReports = {
    {kFemaleFile,
     "##### Y-SNPs detected in females and their calling rate > 0.5 #####\n"
     "Number: 2\n"
     "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\n"
     "rs0\t100\tM1/M2\tA1\n"
     "rs8\t900\t\t\n"
     "\n"},
    {kHetFile,
     "##### Y-SNPs with heterozygous alleles #####\n"
     "Number: 1\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\n"
     "rs1\t200\t3\ts1\\s3\\s1\tM5\tD\n"},
    {kMissingFile,
     "##### Y-SNPs with missing rate > 0.05 #####\n"
     "Number: 1\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\n"
     "rs2\t300\t2\ts2\\s4\t\t\n"
     "\n"},
    {kInvariantFile,
     "##### Y-SNPs Invariants #####\n"
     "Number: 3\n"
     "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup\n"
     "rs3\t400\tA\t\t\n"
     "rs6\t0700\t\tM4\tZ\n"
     "rs7\t800\tG\tM3\tB/C\n"},
};

const std::map<std::string, std::string> kAnnotatedReports = {
    {kFemaleFile,
     "##### Y-SNPs detected in females and their calling rate > 0.5 #####\n"
     "Number: 2\n"
     "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "rs0\t100\tM1/M2\tA1\tg1\te1\n"
     "rs8\t900\t\t\tg9\te9\n"
     "\n"},
    {kHetFile,
     "##### Y-SNPs with heterozygous alleles #####\n"
     "Number: 1\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "rs1\t200\t3\ts1\\s3\\s1\tM5\tD\t\t\n"},
    {kMissingFile,
     "##### Y-SNPs with missing rate > 0.05 #####\n"
     "Number: 1\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "rs2\t300\t2\ts2\\s4\t\t\tg3\te3\n"},
    {kInvariantFile,
     "##### Y-SNPs Invariants #####\n"
     "Number: 3\n"
     "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "rs3\t400\tA\t\t\t\t\n"
     "rs6\t0700\t\tM4\tZ\tg7\n"
     "rs7\t800\tG\tM3\tB/C\tg8\te8\textra\n"},
};

// No SNP in any report; the thresholds show in %g form.
const std::map<std::string, std::string> kEmptyPlainReports = {
    {kFemaleFile,
     "##### Y-SNPs detected in females and their calling rate > 0 #####\n"
     "Number: 0\n"
     "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\n"
     "\n"},
    {kHetFile,
     "##### Y-SNPs with heterozygous alleles #####\n"
     "Number: 0\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\n"
     "\n"},
    {kMissingFile,
     "##### Y-SNPs with missing rate > 1e-05 #####\n"
     "Number: 0\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\n"
     "\n"
     "\n"},
    {kInvariantFile,
     "##### Y-SNPs Invariants #####\n"
     "Number: 0\n"
     "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup\n"},
};

const std::map<std::string, std::string> kEmptyAnnotatedReports = {
    {kFemaleFile,
     "##### Y-SNPs detected in females and their calling rate > 0.123457 #####\n"
     "Number: 0\n"
     "SNP\tPosition\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "\n"},
    {kHetFile,
     "##### Y-SNPs with heterozygous alleles #####\n"
     "Number: 0\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "\n"},
    {kMissingFile,
     "##### Y-SNPs with missing rate > 1 #####\n"
     "Number: 0\n"
     "SNP\tPosition\tNo.\tSample_ID\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
     "\n"},
    {kInvariantFile,
     "##### Y-SNPs Invariants #####\n"
     "Number: 0\n"
     "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"},
};

SnpTable haplotype_only() {
    return table_of(
        {{"rs4", "500", kHaplotype, "C", {}, {}}, {"rs5", "100", kHaplotype, "T", {}, {}}});
}

struct Tables {
    IsoggTable isogg;
    AnnotationTable annotation;
};

void load(const TempDir& dir, const char* annotation_text, Tables& t) {
    ASSERT_TRUE(read_isogg_table(dir.write("isogg.txt", kIsogg), t.isogg).succeeded());
    if (annotation_text != nullptr) {
        ASSERT_TRUE(
            read_annotation_table(dir.write("annotation.txt", annotation_text), t.annotation)
                .succeeded());
    }
}

}  // namespace

TEST(QcReports, GoldenFiles) {
    const struct {
        const char* label;
        SnpTable snps;
        const char* annotation;  // nullptr: no annotation file read
        bool annotation_enabled;
        double female_threshold;
        double missing_threshold;
        const std::map<std::string, std::string>* expected;
    } cases[] = {
        {"plain", mixed_snps(), nullptr, false, 0.5, 0.05, &kPlainReports},
        {"annotated", mixed_snps(), kAnnotation, true, 0.5, 0.05, &kAnnotatedReports},
        {"annotation read, option off", mixed_snps(), kAnnotation, false, 0.5, 0.05,
         &kPlainReports},
        {"header of one name", mixed_snps(), "pos;Gene\n100;g1\n", true, 0.5, 0.05, &kPlainReports},
        {"header only", mixed_snps(), "pos;Gene;Effect\n", true, 0.5, 0.05, &kPlainReports},
        {"empty, plain", haplotype_only(), nullptr, false, 0.0, 0.00001, &kEmptyPlainReports},
        {"empty, annotated", haplotype_only(), kAnnotation, true, 0.123456789, 1.0,
         &kEmptyAnnotatedReports},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        Tables t;
        load(dir, c.annotation, t);
        const std::string base = dir.file("out");
        QcReportSettings settings{base, c.female_threshold, c.missing_threshold,
                                  c.annotation_enabled};
        std::vector<std::string> written;
        const JobStatus status =
            write_qc_reports(settings, c.snps, t.isogg, t.annotation, &written);
        ASSERT_TRUE(status.succeeded()) << status.message();
        EXPECT_EQ(written, (std::vector<std::string>{base + kFemaleFile, base + kHetFile,
                                                     base + kMissingFile, base + kInvariantFile}));
        for (const auto& [ending, bytes] : *c.expected)
            EXPECT_EQ(read_file(base + ending), bytes) << ending;
    }
}

TEST(QcReports, FemaleReportOnlyBelowOne) {
    TempDir dir;
    Tables t;
    load(dir, nullptr, t);
    const std::string base = dir.file("out");
    const std::string earlier = dir.write("out_SNP_in_females.txt", "from an earlier run\n");
    std::vector<std::string> written;
    ASSERT_TRUE(
        write_qc_reports({base, 1.0, 0.05, false}, mixed_snps(), t.isogg, t.annotation, &written)
            .succeeded());
    EXPECT_EQ(read_file(earlier), "from an earlier run\n");
    EXPECT_EQ(written, (std::vector<std::string>{base + kHetFile, base + kMissingFile,
                                                 base + kInvariantFile}));
    // The SNPs are classed as the filters left them: a female-detected SNP stays out of the
    // heterozygous and missing reports whatever the threshold.
    EXPECT_EQ(read_file(base + kHetFile), kPlainReports.at(kHetFile));
}

TEST(QcReports, ReportThatCannotBeCreatedStopsTheStage) {
    const char* const order[] = {kFemaleFile, kHetFile, kMissingFile, kInvariantFile};
    for (std::size_t blocked = 0; blocked < 4; ++blocked) {
        SCOPED_TRACE(order[blocked]);
        TempDir dir;
        Tables t;
        load(dir, nullptr, t);
        const std::string base = dir.file("out");
        std::filesystem::create_directory(base + order[blocked]);  // a folder in its place
        std::vector<std::string> written;
        const JobStatus status = write_qc_reports({base, 0.5, 0.05, false}, mixed_snps(), t.isogg,
                                                  t.annotation, &written);
        EXPECT_EQ(status.kind, JobStatus::Kind::CannotOpen);
        EXPECT_EQ(status.file, base + order[blocked]);
        EXPECT_EQ(written.size(), blocked);
        for (std::size_t i = 0; i < blocked; ++i)
            EXPECT_EQ(read_file(base + order[i]), kPlainReports.at(order[i])) << order[i];
        for (std::size_t i = blocked + 1; i < 4; ++i)
            EXPECT_FALSE(std::filesystem::exists(base + order[i])) << order[i];
    }
}

// The job gives every SNP a MAP line; a table without one still writes, with empty cells.
TEST(QcReports, SnpWithoutMapLineGetsEmptyCells) {
    TempDir dir;
    Tables t;
    load(dir, kAnnotation, t);
    SnpTable snps = table_of({{"rs3", "400", kInvariant, "A", {}, {}}});
    snps.snp_count = 2;
    snps.classes.push_back(kInvariant);
    snps.first_allele.emplace_back("T");
    const std::string base = dir.file("out");
    ASSERT_TRUE(write_qc_reports({base, 1.0, 0.05, true}, snps, t.isogg, t.annotation).succeeded());
    EXPECT_EQ(read_file(base + kInvariantFile),
              "##### Y-SNPs Invariants #####\n"
              "Number: 2\n"
              "SNP\tPosition\tAllele\tISOGG_Marker\tISOGG_Haplogroup\tGene\tEffect\n"
              "rs3\t400\tA\t\t\t\t\n"
              "\t\tT\t\t\t\t\n");
}

// A report cell's IDs live in the room they were given while they fit, then move to memory of
// their own; either way they read back in the order added, and a copy is its own.
TEST(SampleIdList, FillsItsRoomThenMovesOut) {
    struct Case {
        std::size_t room;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {0, {"a", "bb"}},                     // no room at all
        {8, {"id1", "id2"}},                  // fits exactly: "id1\id2"
        {8, {"id1", "id22", "id333"}},        // full after two, overflows at the third
        {64, {"x"}},                          // far more room than needed
        {4, {"a-much-longer-id", "b", "c"}},  // the first ID alone does not fit
    };
    for (const Case& c : cases) {
        std::vector<char> room(c.room + 1, '#');  // one guard byte past the room
        brenn::SampleIdList list;
        list.use_room(room.data(), c.room);
        std::string want;
        for (const std::string& id : c.ids) {
            list.add(id);
            want += (want.empty() ? "" : "\\") + id;
        }
        EXPECT_EQ(list.joined(), want) << c.room;
        EXPECT_EQ(list.size(), c.ids.size());
        EXPECT_EQ(room.back(), '#') << "written past the room of " << c.room;
        brenn::SampleIdList copy = list;
        copy.add("z");
        EXPECT_EQ(list.joined(), want) << "a copy shares the room of " << c.room;
    }
}
