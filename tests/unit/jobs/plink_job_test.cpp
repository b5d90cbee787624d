#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/job_control.h"
#include "jobs/genotype_steps.h"
#include "jobs/plink_job.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class PlinkJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/brenn_plink_job_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The PED file is opened twice. When the second opening fails, the job stops naming the PED
// file, after it has written the RDF header and the run log: neither is left, and the old run
// log is kept.
TEST_F(PlinkJobTest, SecondPedOpeningFails) {
    write_file(dir_ / "d.ped", "F M1 0 0 1 -9 A A C C\nF M2 0 0 1 -9 G G C C\n");
    write_file(dir_ / "d.map", "24 LONGSNPNAME1 0 501\n24 rs2 0 502\n");
    write_file(dir_ / "isogg.txt", "M1;501;A1a\n");
    brenn::PlinkParams p;
    p.isogg_file_path = dir_ / "isogg.txt";
    p.genotypes.genotype_file_path = dir_ / "d.ped";
    p.genotypes.map_file_path = dir_ / "d.map";
    p.rdf_output_path = dir_ / "o.rdf";
    p.output_base = dir_ / "o";
    p.fasta_output_path = dir_ / "o.fasta";
    p.female_call_rate_threshold = 0.5;
    p.run_log_path = dir_ / "Brenn.log";
    write_file(dir_ / "Brenn.log", "old;\nold\n1");

    // The PED file disappears once the first pass is through.
    const brenn::JobControl control([&](const brenn::JobProgress& at) {
        if (at.step == brenn::kTallyStep && at.total > 0 && at.done == at.total)
            fs::remove(dir_ / "d.ped");
    });
    const brenn::JobStatus st = brenn::run_plink_job(p, nullptr, &control);
    ASSERT_FALSE(st.succeeded());
    EXPECT_EQ(st.file, p.genotypes.genotype_file_path);

    // The run log and the RDF header were written by then, under temporary names: none is
    // left, and the old run log is as it was.
    EXPECT_EQ(read_file(dir_ / "Brenn.log"), "old;\nold\n1");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir_))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Brenn.log", "d.map", "isogg.txt"}));
}

}  // namespace
