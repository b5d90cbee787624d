#include "common/job_steps.h"

#include "common/output_names.h"

namespace brenn {

bool JobSteps::begin_next() {
    if (cancel_requested())
        return false;
    ++current_;
    advance(0, 0);
    return true;
}

void JobSteps::advance(unsigned long long done, unsigned long long total) const {
    if (control_ == nullptr || current_ < 1 || current_ > static_cast<int>(names_.size()))
        return;
    JobProgress progress;
    progress.step = names_[static_cast<std::size_t>(current_ - 1)];
    progress.step_number = current_;
    progress.step_count = static_cast<int>(names_.size());
    progress.done = done;
    progress.total = total;
    control_->report(progress);
}

void JobSteps::say(const std::string& detail) const {
    if (control_ == nullptr || current_ < 1 || current_ > static_cast<int>(names_.size()))
        return;
    JobProgress progress;
    progress.step = names_[static_cast<std::size_t>(current_ - 1)] + ": " + detail;
    progress.step_number = current_;
    progress.step_count = static_cast<int>(names_.size());
    control_->report(progress);
}

JobStatus JobSteps::cancelled() const {
    return JobStatus::cancelled(left_behind_text(completed_));
}

std::string left_behind_text(const std::vector<std::string>& completed) {
    if (completed.empty())
        return "nothing was written";
    std::string text = "completed before it stopped: ";
    for (std::size_t i = 0; i < completed.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += full_path_of(completed[i]);
    }
    return text + "; nothing else was written";
}

}  // namespace brenn
