#include "common/whole_file.h"

#include <fstream>
#include <sstream>

namespace brenn::draw {

JobStatus read_whole_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return JobStatus::failure(path, "cannot be opened for reading");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return JobStatus::failure(path, "cannot be read");
    text = std::move(buffer).str();
    return JobStatus::ok();
}

}  // namespace brenn::draw
