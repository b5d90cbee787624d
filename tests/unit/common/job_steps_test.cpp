// A job's steps are its one channel of progress and its one place to stop: a pass calls
// advance for every record and the caller still hears about a thousand reports a step; the
// boundary hook hears where the job stands before every look for a cancel request, and a
// request it makes stops the job there, before the next step is reported.
#include "common/job_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JobSteps, ReportsEachThousandthOnceAndStopsWhereTheHookAsked) {
    std::vector<brenn::JobProgress> reports;
    brenn::JobControl control([&](const brenn::JobProgress& p) { reports.push_back(p); });
    std::vector<brenn::JobProgress> boundaries;
    control.set_boundary_hook([&](const brenn::JobProgress& at) {
        boundaries.push_back(at);
        if (at.step == "reading" && at.done == at.total && at.total > 0)
            control.request_cancel();
    });
    const std::vector<std::string> completed;
    brenn::JobSteps steps(&control, completed);
    steps.plan("reading");
    steps.plan("writing");

    ASSERT_TRUE(steps.begin_next());
    constexpr unsigned long long kTotal = 1'000'000;
    for (unsigned long long done = 0; done <= kTotal; ++done)
        steps.advance(done, kTotal);
    EXPECT_TRUE(steps.cancel_requested());
    EXPECT_FALSE(steps.begin_next());

    // The step's start (0 of 0), then each thousandth of the measure once, in order; the next
    // step is never reported.
    ASSERT_EQ(reports.size(), 1u + 1001u);
    EXPECT_EQ(reports[0].total, 0u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].step, "reading");
        EXPECT_EQ(reports[i].step_count, 2);
        EXPECT_EQ(reports[i].done * 1000 / kTotal, i - 1);
    }
    EXPECT_EQ(reports.back().fraction(), 0.5);
    // The hook heard the start of the step, the exact place of the look within it, and the
    // start of the next step, where the job stopped.
    ASSERT_EQ(boundaries.size(), 3u);
    EXPECT_EQ(boundaries[0].total, 0u);
    EXPECT_EQ(boundaries[1].done, kTotal);
    EXPECT_EQ(boundaries[2].step, "writing");
    EXPECT_EQ(steps.cancelled().reason, "nothing was written");
}

}  // namespace
