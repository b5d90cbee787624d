#pragma once

// Lets a failed check on a status's kind print the kind's name ("Malformed") rather than the
// bytes of the enum: gtest finds PrintTo beside the type.

#include <ostream>

#include "common/job_status.h"

namespace brenn {

inline void PrintTo(JobStatus::Kind kind, std::ostream* out) {
    using Kind = JobStatus::Kind;
    switch (kind) {
        case Kind::Ok:
            *out << "Ok";
            return;
        case Kind::CannotOpen:
            *out << "CannotOpen";
            return;
        case Kind::CannotRead:
            *out << "CannotRead";
            return;
        case Kind::CannotWrite:
            *out << "CannotWrite";
            return;
        case Kind::Malformed:
            *out << "Malformed";
            return;
        case Kind::Inconsistent:
            *out << "Inconsistent";
            return;
        case Kind::TooLarge:
            *out << "TooLarge";
            return;
        case Kind::LibraryFailed:
            *out << "LibraryFailed";
            return;
        case Kind::RunLogMissing:
            *out << "RunLogMissing";
            return;
        case Kind::Cancelled:
            *out << "Cancelled";
            return;
    }
    *out << "Kind(" << static_cast<int>(kind) << ")";
}

}  // namespace brenn
