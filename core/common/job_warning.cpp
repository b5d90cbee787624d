#include "common/job_warning.h"

namespace brenn {

std::string fix_advice(JobWarning::Fix fix, Shell shell) {
    const bool cli = shell == Shell::CommandLine;
    switch (fix) {
        case JobWarning::Fix::None:
            return {};
        case JobWarning::Fix::InferSex:
            return cli ? "use --infer-sex" : "check 'Analyze Samples Without Gender Annotation'";
        case JobWarning::Fix::YOnly:
            return cli ? "use --y-only" : "check 'Y-chromosome SNPs only' under More options…";
    }
    return {};
}

std::string warning_text(const JobWarning& warning, Shell shell) {
    std::string advice = fix_advice(warning.fix, shell);
    if (advice.empty())
        return warning.cause;
    return warning.cause + ": " + advice;
}

}  // namespace brenn
