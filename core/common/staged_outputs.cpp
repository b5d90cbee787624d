#include "common/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/output_guard.h"
#include "common/output_names.h"

namespace brenn {

namespace {

namespace fs = std::filesystem;

// A name's length limit is 255 bytes; the temporary name adds a dot and 13 bytes to the
// output's own name, which is cut to leave room for them.
constexpr std::size_t kNameRoom = 200;

// Paths as the job was given them, as a failure names its file.
std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty())
            text += ", ";
        text += path;
    }
    return text;
}

// Six letters or digits, new for every call: two runs in one folder (or two outputs of one
// name stem) never pick the same temporary name, and a name already taken is tried again.
std::string random_tag() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 engine{std::random_device{}() ^
                                               static_cast<std::uint64_t>(::getpid())};
    std::string tag(6, 'a');
    for (char& c : tag)
        c = letters[engine() % (sizeof letters - 1)];
    return tag;
}

// The file an output replaces: the target of a link (writing through a link wrote into its
// target, and so does putting a file in place), else the path as given.
std::string target_of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string folder_of(const std::string& path) {
    return fs::path(path).parent_path().string();
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

StagedOutputs::StagedOutputs(const std::vector<std::string>& final_paths) {
    for (const std::string& path : final_paths)
        add(path);
}

StagedOutputs::~StagedOutputs() {
    discard();
}

void StagedOutputs::add(const std::string& final_path) {
    if (!final_path.empty())
        outputs_.push_back({final_path, final_path, ""});
}

JobStatus StagedOutputs::check(const std::vector<std::string>& inputs) {
    std::vector<std::string> finals;
    for (const Output& output : outputs_)
        finals.push_back(output.final_path);
    inputs_ = inputs;
    if (JobStatus st = check_outputs_spare_inputs(inputs, finals); !st.succeeded())
        return st;
    for (Output& output : outputs_)
        output.target = target_of(output.final_path);
    // Two roles of one file: the later output would silently replace the earlier.
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (full_path_of(outputs_[i].target) == full_path_of(outputs_[j].target))
                return JobStatus::inconsistent(
                    outputs_[i].final_path,
                    outputs_[i].final_path == outputs_[j].final_path
                        ? "is named for two outputs of this run; give each its own name"
                        : "is the same file as the output " + outputs_[j].final_path +
                              "; give each output its own name");
    for (Output& output : outputs_) {
        if (JobStatus st = stage(output); !st.succeeded()) {
            discard();
            return st;
        }
    }
    return JobStatus::ok();
}

JobStatus StagedOutputs::make_folder_of(const Output& output) {
    const fs::path folder(folder_of(output.target));
    std::vector<std::string> missing;  // innermost first
    std::error_code error;
    for (fs::path f = folder; !f.empty() && !fs::exists(f, error); f = f.parent_path()) {
        missing.push_back(f.string());
        if (f == f.parent_path())
            break;
    }
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return JobStatus::cannot_open(folder.string(), "output folder cannot be created");
    made_folders_.insert(made_folders_.end(), missing.rbegin(), missing.rend());
    return JobStatus::ok();
}

JobStatus StagedOutputs::stage(Output& output) {
    const std::string& path = output.final_path;
    struct stat st {};
    const bool exists = ::stat(output.target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return JobStatus::cannot_open(path, "is a folder, not a file; choose another output name");
    // A device or a pipe (/dev/null, a named pipe) is written as it is: renaming a file over
    // it would replace the device itself.
    if (exists && !S_ISREG(st.st_mode))
        return JobStatus::ok();

    const std::string folder = folder_of(output.target);
    const std::string folder_name = folder.empty() ? full_path_of(".") : folder;
    struct stat folder_st {};
    if (!folder.empty() && ::stat(folder.c_str(), &folder_st) != 0) {
        if (!make_folders_)
            return JobStatus::cannot_open(
                path, "cannot be created: its folder " + folder_name + " does not exist");
        if (JobStatus made = make_folder_of(output); !made.succeeded())
            return made;
    } else if (!folder.empty() && !S_ISDIR(folder_st.st_mode)) {
        return JobStatus::cannot_open(folder, "is not a folder: " + path + " cannot be made in it");
    }

    const std::string name = fs::path(output.target).filename().string().substr(0, kNameRoom);
    const std::string stem = (folder.empty() ? "" : folder + "/") + "." + name + ".brenn-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string staged = stem + random_tag();
        const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return JobStatus::cannot_open(path, "cannot be created: the folder " + folder_name +
                                                    " takes no new file (" + std::strerror(errno) +
                                                    ")");
        // The file put in place keeps the old one's permissions, as writing into it did.
        if (exists)
            (void)::fchmod(fd, st.st_mode & 07777);
        ::close(fd);
        // A file its owner made read-only is kept from being replaced, as it was kept from
        // being written into (a folder that takes no file has been told above).
        if (exists && ::access(output.target.c_str(), W_OK) != 0) {
            ::unlink(staged.c_str());
            return JobStatus::cannot_open(path, "cannot be replaced: the file is read-only");
        }
        output.staged = std::move(staged);
        return JobStatus::ok();
    }
    return JobStatus::cannot_open(path, "cannot be created: no free temporary name beside it");
}

std::string StagedOutputs::path(const std::string& final_path) const {
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [&](const Output& o) { return o.final_path == final_path; });
    assert(it != outputs_.end() && "an output the job did not stage");
    if (it == outputs_.end())
        return final_path;
    return it->staged.empty() ? it->final_path : it->staged;
}

JobStatus StagedOutputs::finish(JobStatus run, std::vector<std::string>& completed) {
    if (!run.succeeded()) {
        completed.clear();
        JobStatus status = named_by_final_paths(std::move(run));
        discard();
        if (status.was_cancelled())
            status.reason = "nothing was written";
        status.reason += outcome({});
        return status;
    }
    std::vector<std::string> published;
    for (const std::string& final_path : completed) {
        const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                     [&](const Output& o) { return o.final_path == final_path; });
        assert(it != outputs_.end() && "a completed file the job did not stage");
        if (it == outputs_.end() || it->staged.empty())
            continue;
        if (::rename(it->staged.c_str(), it->target.c_str()) != 0) {
            JobStatus status =
                JobStatus::cannot_write(final_path, std::string("could not be put in place (") +
                                                        std::strerror(errno) + ")");
            discard();
            status.reason += outcome(published);
            completed = std::move(published);
            return status;
        }
        it->staged.clear();
        published.push_back(final_path);
    }
    made_folders_.clear();  // they hold the outputs now
    discard();
    return run;
}

void StagedOutputs::discard() {
    for (Output& output : outputs_) {
        if (!output.staged.empty())
            ::unlink(output.staged.c_str());
        output.staged.clear();
    }
    // Innermost first; a folder something else was put into meanwhile stays.
    for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it)
        ::rmdir(it->c_str());
    made_folders_.clear();
}

std::string StagedOutputs::outcome(const std::vector<std::string>& published) const {
    // After the temporary files are gone, a file at an output's name is the user's old one,
    // unless it was put in place.
    std::vector<std::string> kept;
    for (const Output& output : outputs_) {
        struct stat st {};
        if (::stat(output.target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            std::find(published.begin(), published.end(), output.final_path) == published.end() &&
            std::find(kept.begin(), kept.end(), output.final_path) == kept.end() &&
            !is_an_input(st))
            kept.push_back(output.final_path);
    }
    std::string text;
    if (!published.empty())
        text += "; written: " + joined(published);
    if (!kept.empty())
        text += "; old files kept unchanged: " + joined(kept);
    return text;
}

bool StagedOutputs::is_an_input(const struct stat& file) const {
    for (const std::string& input : inputs_) {
        struct stat in {};
        if (!input.empty() && ::stat(input.c_str(), &in) == 0 && in.st_dev == file.st_dev &&
            in.st_ino == file.st_ino)
            return true;
    }
    return false;
}

JobStatus StagedOutputs::named_by_final_paths(JobStatus status) const {
    for (const Output& output : outputs_) {
        if (output.staged.empty())
            continue;
        if (status.file == output.staged)
            status.file = output.final_path;
        replace_all(status.reason, output.staged, output.final_path);
    }
    return status;
}

}  // namespace brenn
