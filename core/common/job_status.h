#pragma once

// What a job tells its caller when it returns. A job that stops early leaves the user's old
// files as they were and no new one (staged_outputs.h); the status names the file that stopped
// it, why, what kind of fault it was and which old files were kept. The kind is for the program
// (the window's notice, the tests, a caller deciding what to do next); the message is for the user,
// and it reads the same whatever the kind. The type is [[nodiscard]]: a status nobody reads is a
// fault lost, so the compiler flags every call that drops one, and a caller that means to ignore
// one says why.

#include <cstddef>
#include <string>
#include <utility>

namespace brenn {

struct [[nodiscard]] JobStatus {
    enum class Kind {
        Ok,
        CannotOpen,     // a file or folder could not be opened or created
        CannotRead,     // a file was opened but reading it failed
        CannotWrite,    // an output could not be written completely
        Malformed,      // a file's content breaks its format; `line` says where when known
        Inconsistent,   // inputs, each well-formed, that do not fit together (a file of
                        // another run, a file that changed while it was read)
        TooLarge,       // the input asks for more than the program's limits allow (memory)
        LibraryFailed,  // a library the job relies on could not be loaded or refused its work
        // The NETWORK job found no run log to read. Its own kind, not a CannotOpen with a
        // flag: the window shows a fixed notice for it (run the PLINK job first), and a folder
        // without a run log is the expected state before the first run, not a fault of a file.
        RunLogMissing,
        Cancelled,  // the caller asked the job to stop; `reason` says what it left behind
    };

    Kind kind = Kind::Ok;
    std::string file;      // the file that stopped the job
    std::size_t line = 0;  // 1-based line in that file, 0 when the fault has no line
    std::string reason;

    static JobStatus ok() { return {}; }
    static JobStatus cannot_open(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::CannotOpen, std::move(file), std::move(reason), line);
    }
    static JobStatus cannot_read(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::CannotRead, std::move(file), std::move(reason), line);
    }
    static JobStatus cannot_write(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::CannotWrite, std::move(file), std::move(reason), line);
    }
    static JobStatus malformed(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::Malformed, std::move(file), std::move(reason), line);
    }
    static JobStatus inconsistent(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::Inconsistent, std::move(file), std::move(reason), line);
    }
    static JobStatus too_large(std::string file, std::string reason, std::size_t line = 0) {
        return of(Kind::TooLarge, std::move(file), std::move(reason), line);
    }
    // `what` names the file that was being made, or the library itself when there was none;
    // no input is to blame.
    static JobStatus library_failed(std::string what, std::string reason) {
        return of(Kind::LibraryFailed, std::move(what), std::move(reason), 0);
    }
    static JobStatus run_log_missing(std::string path) {
        return of(Kind::RunLogMissing, std::move(path), "no run log here: run the PLINK job first",
                  0);
    }

    // A job stopped on request leaves exactly what a failure at the same point would leave;
    // `left_behind` says which files that is, for the user.
    static JobStatus cancelled(std::string left_behind) {
        return of(Kind::Cancelled, "", std::move(left_behind), 0);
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

  private:
    static JobStatus of(Kind kind, std::string file, std::string reason, std::size_t line) {
        JobStatus s;
        s.kind = kind;
        s.file = std::move(file);
        s.reason = std::move(reason);
        s.line = line;
        return s;
    }
};

}  // namespace brenn
