// A job's outputs reach their final names only when the run has succeeded: a success replaces
// the old files (keeping their permissions, writing through a link), a failure or a cancel
// keeps them byte for byte, and no temporary file is left either way; every output that
// cannot be made fails `check` at once, naming it, with nothing left behind.
#include "common/staged_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/text_writer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using brenn::JobStatus;
using brenn::StagedOutputs;

// Every name in the folder and its subfolders, temporary files (".NAME.brenn-XXXXXX") too.
std::vector<std::string> names_in(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        names.push_back(e.path().lexically_relative(dir.path()).string());
    std::sort(names.begin(), names.end());
    return names;
}

void write_through(const StagedOutputs& out, const std::string& final_path,
                   const std::string& text) {
    brenn::TextWriter w;
    ASSERT_TRUE(w.open(out.path(final_path))) << final_path;
    w.write(text);
    ASSERT_TRUE(w.close());
}

TEST(StagedOutputs, ASuccessPutsTheCompletedFilesInPlaceAndNothingElse) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "old a\n");
    const std::string b = dir.file("b.txt");
    const std::string unwritten = dir.write("c.txt", "old c\n");
    ::chmod(a.c_str(), 0640);
    StagedOutputs out({a, b, unwritten});
    ASSERT_TRUE(out.check({}).succeeded());
    EXPECT_NE(out.path(a), a);
    EXPECT_EQ(fs::path(out.path(a)).parent_path(), dir.path());  // the rename stays in its folder
    write_through(out, a, "new a\n");
    write_through(out, b, "new b\n");
    EXPECT_EQ(read_file(a), "old a\n");  // nothing is in place before the run has ended

    std::vector<std::string> completed = {a, b};
    ASSERT_TRUE(out.finish(JobStatus::ok(), completed).succeeded());
    EXPECT_EQ(completed, (std::vector<std::string>{a, b}));
    EXPECT_EQ(read_file(a), "new a\n");
    EXPECT_EQ(read_file(b), "new b\n");
    EXPECT_EQ(read_file(unwritten), "old c\n");  // an output the run did not write
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST(StagedOutputs, AFailureOrACancelKeepsEveryOldFileAndLeavesNoNewOne) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "failed");
        TempDir dir;
        const std::string a = dir.write("a.txt", "old a\n");
        const std::string b = dir.file("b.txt");
        StagedOutputs out({a, b});
        ASSERT_TRUE(out.check({}).succeeded());
        write_through(out, a, "new a\n");
        write_through(out, b, "new b\n");
        // A writer's fault names the file it opened: the status names the output instead.
        const JobStatus run = cancelled
                                  ? JobStatus::cancelled("completed before it stopped: " + a)
                                  : JobStatus::cannot_write(out.path(b), "could not be written");
        std::vector<std::string> completed = {a};
        const JobStatus st = out.finish(run, completed);
        EXPECT_EQ(st.kind, run.kind);
        EXPECT_EQ(st.message(), cancelled ? "cancelled: nothing was written; old files kept "
                                            "unchanged: " +
                                                a
                                          : b +
                                                ": could not be written; old files kept "
                                                "unchanged: " +
                                                a);
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(read_file(a), "old a\n");
        EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt"}));
    }
}

// A rename that fails (a folder put at an output's name while the job ran) stops the
// publishing there: the status names that output, the files already in place and the old ones
// kept, and no temporary file is left.
TEST(StagedOutputs, ARenameThatFailsSaysWhichFilesAreNewAndWhichKept) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "old a\n");
    const std::string b = dir.file("b.txt");
    const std::string c = dir.write("c.txt", "old c\n");
    StagedOutputs out({a, b, c});
    ASSERT_TRUE(out.check({}).succeeded());
    for (const std::string& path : {a, b, c})
        write_through(out, path, "new\n");
    fs::create_directories(dir.file("b.txt/inside"));
    std::vector<std::string> completed = {a, b, c};
    const JobStatus st = out.finish(JobStatus::ok(), completed);
    EXPECT_EQ(st.kind, JobStatus::Kind::CannotWrite);
    EXPECT_EQ(st.file, b);
    EXPECT_EQ(st.reason.substr(st.reason.find(')')),
              "); written: " + a + "; old files kept unchanged: " + c);
    EXPECT_EQ(completed, std::vector<std::string>{a});
    EXPECT_EQ(read_file(a), "new\n");
    EXPECT_EQ(read_file(c), "old c\n");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt", "b.txt", "b.txt/inside", "c.txt"}));
}

// A job that returns before it calls finish (an early return, an exception in a library)
// leaves no temporary file either.
TEST(StagedOutputs, ARunThatNeverFinishesLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "old a\n");
    {
        StagedOutputs out({a});
        ASSERT_TRUE(out.check({}).succeeded());
        write_through(out, a, "new a\n");
    }
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(read_file(a), "old a\n");
}

// Each output that cannot be made fails the check at once, naming it (or the folder that is
// none); nothing is created, and the files already there stay.
TEST(StagedOutputs, CheckRefusesEveryOutputThatCannotBeMade) {
    using Kind = JobStatus::Kind;
    const struct {
        const char* what;
        std::function<std::vector<std::string>(const TempDir&)> outputs;  // after the set-up
        std::vector<std::string> inputs;                                  // in the folder
        Kind kind;
        std::string file;    // in the folder
        std::string reason;  // with <dir> for the folder
    } cases[] = {
        {"a folder in the way",
         [](const TempDir& d) {
             fs::create_directory(d.file("x.rdf"));
             return std::vector<std::string>{d.file("ok.txt"), d.file("x.rdf")};
         },
         {},
         Kind::CannotOpen,
         "x.rdf",
         "is a folder, not a file; choose another output name"},
        {"a missing folder",
         [](const TempDir& d) { return std::vector<std::string>{d.file("none/x.rdf")}; },
         {},
         Kind::CannotOpen,
         "none/x.rdf",
         "cannot be created: its folder <dir>/none does not exist"},
        {"a file for a folder",
         [](const TempDir& d) {
             d.write("plain", "");
             return std::vector<std::string>{d.file("plain/x.rdf")};
         },
         {},
         Kind::CannotOpen,
         "plain",
         "is not a folder: <dir>/plain/x.rdf cannot be made in it"},
        {"two outputs of one name",
         [](const TempDir& d) {
             return std::vector<std::string>{d.file("x.rdf"), d.file("ok.txt"), d.file("x.rdf")};
         },
         {},
         Kind::Inconsistent,
         "x.rdf",
         "is named for two outputs of this run; give each its own name"},
        {"an output that is an input",
         [](const TempDir& d) {
             return std::vector<std::string>{d.file("ok.txt"), d.file("in.txt")};
         },
         {"in.txt"},
         Kind::Inconsistent,
         "in.txt",
         "this output would overwrite the input file <dir>/in.txt; choose another output name or "
         "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("in.txt", "input\n");
        dir.write("ok.txt", "old ok\n");
        StagedOutputs out(c.outputs(dir));
        std::vector<std::string> inputs;
        for (const std::string& name : c.inputs)
            inputs.push_back(dir.file(name));
        const std::vector<std::string> before = names_in(dir);
        const JobStatus st = out.check(inputs);
        EXPECT_EQ(st.kind, c.kind) << st.message();
        EXPECT_EQ(st.file, dir.file(c.file));
        std::string reason = c.reason;
        for (std::size_t at; (at = reason.find("<dir>")) != std::string::npos;)
            reason.replace(at, 5, dir.path().string());
        EXPECT_EQ(st.reason, reason);
        EXPECT_EQ(names_in(dir), before);
        EXPECT_EQ(read_file(dir.file("ok.txt")), "old ok\n");
    }
}

// Root writes into any folder and over any file whatever their permission bits, so these two
// are refused only for other users; the end-to-end test output_folder_read_only covers a
// read-only mount, which stops root too.
TEST(StagedOutputs, CheckRefusesAFolderOrFileWithoutWritePermission) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits stop nothing (see the end-to-end test "
                        "output_folder_read_only)";
    TempDir dir;
    fs::create_directory(dir.file("ro"));
    const std::string in_ro = dir.file("ro/x.rdf");
    const std::string locked = dir.write("locked.txt", "old\n");
    ::chmod(dir.file("ro").c_str(), 0555);
    ::chmod(locked.c_str(), 0444);
    StagedOutputs folder({in_ro});
    const JobStatus st = folder.check({});
    EXPECT_EQ(st.file, in_ro);
    EXPECT_EQ(st.reason, "cannot be created: the folder " + dir.file("ro") +
                             " takes no new file (Permission denied)");
    StagedOutputs file({locked});
    EXPECT_EQ(file.check({}).reason, "cannot be replaced: the file is read-only");
    ::chmod(dir.file("ro").c_str(), 0755);
    EXPECT_EQ(read_file(locked), "old\n");
}

// A folder made for the outputs goes again with them when the run fails, and stays when it
// succeeds.
TEST(StagedOutputs, AFolderItMadeIsRemovedWhenTheRunFails) {
    for (const bool succeeds : {false, true}) {
        TempDir dir;
        const std::string out_path = dir.file("new/sub/x.fdi");
        StagedOutputs out({out_path});
        out.make_missing_folders();
        ASSERT_TRUE(out.check({}).succeeded());
        write_through(out, out_path, "fdi\n");
        std::vector<std::string> completed = {out_path};
        const JobStatus run = succeeds ? JobStatus::ok() : JobStatus::cancelled("");
        EXPECT_EQ(out.finish(run, completed).succeeded(), succeeds);
        EXPECT_EQ(names_in(dir), succeeds
                                     ? (std::vector<std::string>{"new", "new/sub", "new/sub/x.fdi"})
                                     : std::vector<std::string>{});
    }
}

// An output reached through a link replaces the link's target (as writing through it did) and
// leaves the link; a device is written as it is, never replaced.
TEST(StagedOutputs, ALinkIsWrittenThroughAndADeviceIsWrittenDirectly) {
    TempDir dir;
    fs::create_directory(dir.file("data"));
    const std::string target = dir.write("data/run.log", "old log\n");
    const std::string link = dir.file("Brenn.log");
    fs::create_symlink(target, link);
    StagedOutputs out({link, "/dev/null"});
    ASSERT_TRUE(out.check({}).succeeded());
    EXPECT_EQ(fs::path(out.path(link)).parent_path(), dir.path() / "data");
    EXPECT_EQ(out.path("/dev/null"), "/dev/null");
    write_through(out, link, "new log\n");
    write_through(out, "/dev/null", "nothing\n");
    std::vector<std::string> completed = {link, "/dev/null"};
    ASSERT_TRUE(out.finish(JobStatus::ok(), completed).succeeded());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(target), "new log\n");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"Brenn.log", "data", "data/run.log"}));
}

}  // namespace
