#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace brenn {

// What a job tells its caller when it returns. A job that stops early still leaves behind
// exactly the files it had finished; the status names the file that stopped it and why.
struct JobStatus {
    enum class Kind {
        Ok,
        Failed,         // a file could not be opened, read or written, or holds malformed input
        RunLogMissing,  // the NETWORK job found no run log to read
        Cancelled,      // the caller asked the job to stop; `reason` says what it left behind
    };

    Kind kind = Kind::Ok;
    std::string file;      // the file that stopped the job
    std::size_t line = 0;  // 1-based line in that file, 0 when the fault has no line
    std::string reason;

    static JobStatus ok() { return {}; }
    static JobStatus failure(std::string file, std::string reason, std::size_t line = 0) {
        JobStatus s;
        s.kind = Kind::Failed;
        s.file = std::move(file);
        s.reason = std::move(reason);
        s.line = line;
        return s;
    }
    static JobStatus run_log_missing(std::string path) {
        JobStatus s;
        s.kind = Kind::RunLogMissing;
        s.file = std::move(path);
        s.reason = "no run log here: run the PLINK job first";
        return s;
    }

    // A job stopped on request leaves exactly what a failure at the same point would leave;
    // `left_behind` says which files that is, for the user.
    static JobStatus cancelled(std::string left_behind) {
        JobStatus s;
        s.kind = Kind::Cancelled;
        s.reason = std::move(left_behind);
        return s;
    }

    bool succeeded() const { return kind == Kind::Ok; }
    bool was_cancelled() const { return kind == Kind::Cancelled; }

    // One line for the user: "FILE:LINE: reason" or "FILE: reason"; a cancelled run as
    // "cancelled: what it left behind". The window shows its own fixed notice for a missing
    // run log.
    std::string message() const {
        if (kind == Kind::Cancelled)
            return "cancelled: " + reason;
        std::string m = file;
        if (line > 0) {
            m += ':';
            m += std::to_string(line);
        }
        m += ": ";
        m += reason;
        return m;
    }
};

}  // namespace brenn
