/*
 * Passes batches of lines round a ring from one producer, read_ahead, to one consumer, next. The
 * counters filled_ and decoded_ only grow, and change under the mutex; modulo kBatches they give
 * the slot. Text is filled and read outside the lock, because a slot is the producer's until
 * filled_ passes it and then the consumer's until decoded_ does. Without a thread, next calls fill
 * on slot 0 itself.
 */
#include "genotypes/vcf_lines_ahead.h"

#include <htslib/bgzf.h>
#include <htslib/hfile.h>

#include <system_error>

namespace brenn {

namespace {

constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
constexpr std::size_t kBatches = 3;

}  // namespace

std::uint64_t vcf_file_offset(htsFile* fp) {
    if (fp->is_bgzf)
        return static_cast<std::uint64_t>(fp->fp.bgzf->block_address);
    const off_t at = htell(fp->fp.hfile);
    return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

VcfLinesAhead::VcfLinesAhead(htsFile* fp, bool threaded) : fp_(fp), batches_(kBatches) {
    if (!threaded)
        return;
    try {
        thread_ = std::thread(&VcfLinesAhead::read_ahead, this);
    } catch (const std::system_error&) {
        // No thread: the lines are read when they are asked for.
    }
}

VcfLinesAhead::~VcfLinesAhead() {
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so that read_ahead cannot test it, miss the notification and then
        // sleep for good.
        stop_ = true;
    }
    batch_freed_.notify_all();
    thread_.join();
}

void VcfLinesAhead::fill(Batch& batch) {
    batch.text.clear();
    batch.ends.clear();
    batch.end_status = 0;
    batch.first_number = static_cast<std::size_t>(fp_->lineno) + 1;
    kstring_t& line = fp_->line;
    // Tested before each line, so a batch ends with a whole line, past the limit if need be.
    while (batch.text.size() < kBatchBytes) {
        const int got = hts_getline(fp_, '\n', &line);
        if (got < 0) {
            batch.end_status = got;
            break;
        }
        batch.text.append(line.s, line.l);
        batch.ends.push_back(batch.text.size());
        batch.text.push_back('\0');
    }
    batch.file_offset = vcf_file_offset(fp_);
}

void VcfLinesAhead::read_ahead() {
    for (;;) {
        std::size_t next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // With filled_ 3 and decoded_ 0 this waits; once decoded_ is 1, batch 3 reuses slot 0.
            batch_freed_.wait(lock, [&] { return stop_ || filled_ < decoded_ + kBatches; });
            if (stop_)
                return;
            next = filled_;
        }
        Batch& batch = batches_[next % kBatches];
        fill(batch);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++filled_;
        }
        batch_filled_.notify_one();
        if (batch.end_status != 0)
            return;
    }
}

std::uint64_t VcfLinesAhead::file_offset() const {
    return have_batch_ ? batches_[reading_ % kBatches].file_offset : 0;
}

bool VcfLinesAhead::next(std::string_view& line, std::size_t& number, int& end_status) {
    const bool threaded = thread_.joinable();
    for (;;) {
        if (have_batch_) {
            const Batch& batch = batches_[reading_ % kBatches];
            if (line_ < batch.ends.size()) {
                // For lines "ab" and "c", ends is {2, 4}: the second begins at 3 and is 1 long.
                const std::size_t begin = line_ == 0 ? 0 : batch.ends[line_ - 1] + 1;
                line = std::string_view(batch.text).substr(begin, batch.ends[line_] - begin);
                number = batch.first_number + line_;
                ++line_;
                return true;
            }
            // The batch is kept, so a further call reports the same end instead of waiting for a
            // thread that has returned.
            if (batch.end_status != 0) {
                end_status = batch.end_status;
                number = batch.first_number + batch.ends.size();
                return false;
            }
            // The slot may now be refilled, so a line handed out earlier must not be used after
            // the next call.
            have_batch_ = false;
            if (threaded) {
                {
                    const std::lock_guard<std::mutex> lock(mutex_);
                    ++decoded_;
                }
                batch_freed_.notify_one();
            }
        }
        if (threaded) {
            std::unique_lock<std::mutex> lock(mutex_);
            batch_filled_.wait(lock, [&] { return filled_ > decoded_; });
            reading_ = decoded_;
        } else {
            fill(batches_[0]);
            reading_ = 0;
        }
        have_batch_ = true;
        line_ = 0;
    }
}

}  // namespace brenn
