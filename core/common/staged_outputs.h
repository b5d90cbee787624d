#pragma once

// A job's output files, written under temporary names beside their final ones and put in
// place only when the whole run has succeeded, so that a run that fails or is cancelled at any
// point leaves every file the user had exactly as it was and no new or partial file. Before
// any work, `check` makes each output's temporary file (in the output's own folder, so the
// final rename stays on one file system and is atomic): that is the one honest test that the
// folder takes files, for root too, who passes by permission bits but not by a read-only
// mount. A name taken by a folder, an output that is one of the inputs, two outputs of one
// name and a folder that takes no file fail there, naming the path, with nothing touched.
// Writers, the libraries' too (cairo's PNG), open `path(final)`; `finish` renames the files
// the run completed over their final names and says in a failed or cancelled run's status
// which old files were kept. Cost: one empty file per output at the start, one rename each.
//
// How a job uses it, in three lines:
//   1. StagedOutputs out(final_paths); JobStatus st = out.check(inputs); first, before any work
//   2. while st succeeds, every writer opens out.path(final), never `final` (cairo's PNG too)
//   3. return out.finish(std::move(st), files_completed); // in place on success, else none

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/job_status.h"

namespace brenn {

class StagedOutputs {
  public:
    StagedOutputs() = default;
    explicit StagedOutputs(const std::vector<std::string>& final_paths);
    // Removes the temporary files not put in place (a run that returned early) and the
    // folders `check` made for them.
    ~StagedOutputs();
    StagedOutputs(const StagedOutputs&) = delete;
    StagedOutputs& operator=(const StagedOutputs&) = delete;

    // Another output, before `check`; empty paths are passed over. A path given twice (two
    // roles of one file) fails `check`.
    void add(const std::string& final_path);
    // A missing output folder is made (with its parents) by `check` instead of failing it,
    // and removed again when the run does not succeed.
    void make_missing_folders() { make_folders_ = true; }

    // Before any work: every output can be made, and none is one of `inputs` (empty paths
    // passed over). A failure names the output and leaves nothing behind.
    JobStatus check(const std::vector<std::string>& inputs);

    // The file a writer opens for the output `final_path` (one given to the constructor or
    // `add`): its temporary name once `check` has passed.
    std::string path(const std::string& final_path) const;

    // Ends the run. When `run` succeeded, the outputs in `completed` (final paths) are renamed
    // over their final names, in that order, and every other temporary file is removed (an
    // output the run did not write keeps its old file); when it failed or was cancelled, every
    // temporary file is removed. Returns `run` with staged paths in it named by their final
    // ones and, for a run that did not succeed, which old files were kept (a cancelled run's
    // reason says only that and "nothing was written"); a rename that fails stops the
    // publishing there and names the files already put in place. `completed` is left holding
    // the files put in place: all of them, or, when the run did not succeed, those before a
    // failed rename or none.
    JobStatus finish(JobStatus run, std::vector<std::string>& completed);

  private:
    struct Output {
        std::string final_path;  // as the job named it
        std::string target;      // the file that is replaced: a link's target, else final_path
        std::string staged;      // empty until `check` made it, and for a device or pipe
    };

    JobStatus stage(Output& output);
    JobStatus make_folder_of(const Output& output);
    void discard();
    // The failure text of a run that did not succeed: which files were put in place, which old
    // ones were kept.
    std::string outcome(const std::vector<std::string>& published) const;
    JobStatus named_by_final_paths(JobStatus status) const;
    // An output that is one of the inputs is no old output kept, however the run ended.
    bool is_an_input(const struct stat& file) const;

    std::vector<Output> outputs_;
    std::vector<std::string> inputs_;        // as `check` was given them
    std::vector<std::string> made_folders_;  // by `check`, outermost first
    bool make_folders_ = false;
};

}  // namespace brenn
