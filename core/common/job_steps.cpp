#include "common/job_steps.h"

#include "common/output_names.h"

namespace brenn {

bool JobSteps::in_a_step() const {
    return control_ != nullptr && current_ >= 1 && current_ <= static_cast<int>(names_.size());
}

void JobSteps::start_step() {
    now_ = JobProgress{};
    now_.step = names_[static_cast<std::size_t>(current_ - 1)];
    now_.step_number = current_;
    now_.step_count = static_cast<int>(names_.size());
    shown_ = -1;
}

bool JobSteps::begin_next() {
    ++current_;
    if (!in_a_step())
        return control_ == nullptr || !control_->cancel_requested();
    start_step();
    if (control_->stop_at(now_))
        return false;
    control_->report(now_);
    return true;
}

void JobSteps::advance(unsigned long long done, unsigned long long total) {
    if (!in_a_step())
        return;
    const bool new_measure = total != now_.total;
    now_.done = done;
    now_.total = total;
    const int thousandths = total == 0      ? 0
                            : done >= total ? 1000
                                            : static_cast<int>(done * 1000 / total);
    if (!new_measure && thousandths == shown_)
        return;
    shown_ = thousandths;
    control_->report(now_);
}

void JobSteps::say(const std::string& detail) {
    if (!in_a_step())
        return;
    start_step();
    now_.step += ": " + detail;
    control_->report(now_);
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
