#include <gtest/gtest.h>

#include "network/network_checks.h"

namespace {

struct ForeignCase {
    const char* what;
    brenn::NetworkFile file;
    std::size_t named, found;
    const char* warning;  // nullptr: none
};

TEST(NetworkChecks, NamesOfAnotherRunWarn) {
    using brenn::NetworkFile;
    const ForeignCase cases[] = {
        {"all known", NetworkFile::Fdi, 40, 40, nullptr},
        {"half known is this run", NetworkFile::Sta, 10, 5, nullptr},
        {"fewer than half", NetworkFile::Sta, 10, 4,
         "only 4 of 10 STA character names are in the run log Brenn.log: the STA file belongs "
         "to another run (or a later PLINK run replaced the run log)"},
        {"none known", NetworkFile::Fdi, 3, 0,
         "none of the 3 FDI mutation names are in the run log Brenn.log: the FDI file belongs "
         "to another run (or a later PLINK run replaced the run log)"},
        {"no names at all", NetworkFile::Fdi, 0, 0,
         "the FDI file d.fdi names no mutation on a link: the workbook and the report stay "
         "empty"},
    };
    for (const ForeignCase& c : cases) {
        const std::string path = c.file == NetworkFile::Sta ? "s.sta" : "d.fdi";
        auto w = brenn::foreign_names_warning(c.file, path, {c.named, c.found}, "Brenn.log");
        if (c.warning == nullptr) {
            EXPECT_FALSE(w) << c.what;
            continue;
        }
        ASSERT_TRUE(w) << c.what;
        EXPECT_EQ(w->cause, c.warning) << c.what;
        EXPECT_EQ(w->fix, brenn::JobWarning::Fix::None) << c.what;
        EXPECT_EQ(w->check, c.file == NetworkFile::Sta ? brenn::JobWarning::Check::StaNames
                                                       : brenn::JobWarning::Check::FdiNames);
    }
}

TEST(NetworkChecks, AdviceInTheWordsOfEachShell) {
    const brenn::JobWarning w{brenn::JobWarning::Check::SexCodes, "3 of 3 samples have no sex code",
                              brenn::JobWarning::Fix::InferSex};
    EXPECT_EQ(brenn::warning_text(w, brenn::Shell::CommandLine),
              "3 of 3 samples have no sex code: use --infer-sex");
    EXPECT_EQ(brenn::warning_text(w, brenn::Shell::Window),
              "3 of 3 samples have no sex code: check 'Analyze Samples Without Gender "
              "Annotation'");
}

}  // namespace
