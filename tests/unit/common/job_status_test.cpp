// A status's kind is for the program, its message for the user: every kind of fault reads
// "FILE:LINE: reason" (or "FILE: reason"), so sorting the faults into kinds changed no text a
// user sees.

#include <gtest/gtest.h>

#include <string>

#include "common/job_status.h"

namespace {

using brenn::JobStatus;
using Kind = JobStatus::Kind;

// Each row pairs what one factory returns with the kind and the whole text expected of it, so a
// new kind is covered only once it has a row.
TEST(JobStatus, EveryKindOfFaultReadsFileLineReason) {
    const struct {
        // The line number is the last argument but comes before the reason in the text:
        // `malformed("a.map", ..., 7)` reads "a.map:7: ...". Without one, the file's colon is
        // followed directly by the reason.
        JobStatus status;
        Kind kind;
        // `run_log_missing` takes only the path and supplies the reason itself; `cancelled` takes
        // only the reason and puts "cancelled" where a file would stand.
        std::string message;
    } cases[] = {
        {JobStatus::cannot_open("a.ped", "cannot be opened for reading"), Kind::CannotOpen,
         "a.ped: cannot be opened for reading"},
        {JobStatus::cannot_read("a.ped", "cannot be read"), Kind::CannotRead,
         "a.ped: cannot be read"},
        {JobStatus::cannot_write("out.rdf", "could not be written completely"), Kind::CannotWrite,
         "out.rdf: could not be written completely"},
        {JobStatus::malformed("a.map", "expected 4 fields, found 3", 7), Kind::Malformed,
         "a.map:7: expected 4 fields, found 3"},
        {JobStatus::inconsistent("run.fdi", "names a SNP the run log lacks", 12),
         Kind::Inconsistent, "run.fdi:12: names a SNP the run log lacks"},
        {JobStatus::too_large("big.rdf", "the network needs more than 10 taxa"), Kind::TooLarge,
         "big.rdf: the network needs more than 10 taxa"},
        {JobStatus::library_failed("Graphviz neato", "the network layout failed: "),
         Kind::LibraryFailed, "Graphviz neato: the network layout failed: "},
        {JobStatus::run_log_missing("out/Brenn.log"), Kind::RunLogMissing,
         "out/Brenn.log: no run log here: run the PLINK job first"},
        {JobStatus::cancelled("nothing was written"), Kind::Cancelled,
         "cancelled: nothing was written"},
    };
    for (const auto& c : cases) {
        // All rows share these checks, so the trace tells which row failed.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.status.kind, c.kind);
        EXPECT_FALSE(c.status.succeeded());
        // Checked both ways: true for the cancelled row, false for the other eight.
        EXPECT_EQ(c.status.was_cancelled(), c.kind == Kind::Cancelled);
        EXPECT_EQ(c.status.message(), c.message);
    }
    // Ok stays out of the table because the loop expects `succeeded()` to be false.
    EXPECT_TRUE(JobStatus::ok().succeeded());
    EXPECT_EQ(JobStatus::ok().kind, Kind::Ok);
}

}  // namespace
