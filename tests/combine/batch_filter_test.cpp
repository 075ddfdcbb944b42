/*
 * Checks a batch run over a list of condition files, and what a filter run does when its restore
 * point cannot be written. The batch gets its file test, loading and running from hooks, so the
 * tests put recorders in their place and compare what was called. The last test runs the filter
 * engine itself on a small selection.
 */
#include "combine/batch_filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "combine/restore_points.h"
#include "filter_fixture.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

TEST(batch_filter, the_first_file_missing_makes_every_run_a_continued_one) {
  const std::set<std::string> present = {"b.zh", "c.zh"};
  std::vector<std::string> events;
  batch_hooks hooks;
  hooks.exists = [&](const std::string& p) { return present.count(p) > 0; };
  hooks.load = [&](const std::string& p) { events.push_back("load " + p); };
  hooks.run = [&](batch_run r) { events.push_back(r == batch_run::regular ? "常规过滤" : "继续过滤"); };
  // The regular run belongs to the first place in the list, not to the first file found, so with
  // a.zh missing b.zh is already a continued run.
  const auto ran = run_batch_filter({"a.zh", "b.zh", "c.zh"}, hooks);
  EXPECT_EQ(ran, (std::vector<std::string>{"b.zh", "c.zh"}));
  EXPECT_EQ(events, (std::vector<std::string>{"load b.zh", "继续过滤", "load c.zh", "继续过滤"}));
}

TEST(batch_filter, the_first_file_present_starts_a_regular_run) {
  std::vector<batch_run> runs;
  batch_hooks hooks;
  hooks.exists = [](const std::string&) { return true; };
  hooks.run = [&](batch_run r) { runs.push_back(r); };
  // Names are not merged: a.zh listed twice runs twice, the second time as a continued run. The
  // load hook is left unset here.
  run_batch_filter({"a.zh", "a.zh", "b.zh"}, hooks);
  EXPECT_EQ(runs, (std::vector<batch_run>{batch_run::regular, batch_run::continued, batch_run::continued}));
  EXPECT_TRUE(run_batch_filter({}, hooks).empty());
}

// The program folder may be read-only or gone: the point is lost, the run is not.
TEST(filter_run, a_restore_point_that_cannot_be_written_is_reported_and_the_results_stand) {
  testing::temp_folder dir;
  test::filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30, 3}, {4, 8, 16, 22, 27, 31, 9}});
  // Six numbers out of seven give 7 combinations, and the run is expected to keep them all.
  f.select_only({1, 2, 3, 4, 5, 6, 7});
  tjlq ring;
  run_options o;
  o.restore_ring = &ring;
  // This folder is not created, so writing the restore point fails.
  o.app_dir = dir.dir() + "gone/";
  const filter_run_result r = f.run(o);
  EXPECT_EQ(r.result, filter_run_result::outcome::completed);
  EXPECT_EQ(r.kept, 7);
  EXPECT_EQ(f.engine.main_result_count(), 7);
  EXPECT_TRUE(r.restore_point.empty());
  ASSERT_EQ(f.sink.messages.size(), 1u);
  EXPECT_FALSE(f.sink.messages[0].empty());
  // The ring still points at nothing: the next step back has nothing to read.
  EXPECT_TRUE(ring.is_empty());
  EXPECT_EQ(ring.tail, -1);
}

}  // namespace
}  // namespace tesmira
