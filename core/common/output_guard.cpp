#include "common/output_guard.h"

#include <sys/stat.h>

namespace brenn {

JobStatus check_outputs_spare_inputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& outputs) {
    for (const std::string& output : outputs) {
        struct stat out {};
        if (output.empty() || ::stat(output.c_str(), &out) != 0)
            continue;
        for (const std::string& input : inputs) {
            struct stat in {};
            if (input.empty() || ::stat(input.c_str(), &in) != 0)
                continue;
            if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
                return JobStatus::inconsistent(
                    output, "this output would overwrite the input file " + input +
                                "; choose another output name or folder");
        }
    }
    return JobStatus::ok();
}

}  // namespace brenn
