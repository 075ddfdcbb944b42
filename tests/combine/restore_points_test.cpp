/*
 * Restore points are condition files hfset0.zh to hfset4.zh, with a tjlq ring tracking which slots
 * are live. Each run saves its conditions in the slot after the ring's tail, and stepping back
 * moves the tail to the previous slot and names the file to load. The ring holds only positions,
 * so the files and the ring must be kept in step. The tests check both sides, including failed
 * saves and missing files.
 */
#include "combine/restore_points.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "combine/condition_file.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

using temp_app_dir = tesmira::testing::temp_folder;

// The ring's expected position. The count is the number of steps back available, one less than the
// live slots: a single saved run gives {0, 0, 0}, while a ring never pushed is {-1, -1, 0}.
struct ring_state { int head, tail, count; };

void expect_ring(const tjlq& r, ring_state s) {
  EXPECT_EQ(r.head, s.head);
  EXPECT_EQ(r.tail, s.tail);
  EXPECT_EQ(r.count, s.count);
}

TEST(tjlq, worked_sequence_of_runs_and_steps_back) {
  tjlq r;
  expect_ring(r, {-1, -1, 0});
  EXPECT_TRUE(r.is_empty());
  // The first five pushes fill slots 0 to 4. The sixth wraps the tail to slot 0 and drops the
  // oldest entry by moving the head to 1, so the count stays at 4.
  const ring_state after_push[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}, {1, 0, 4}};
  for (const ring_state& s : after_push) {
    r.push();
    expect_ring(r, s);
  }
  // A pop moves only the tail and the count. The tail wraps backwards here, from slot 0 to 4.
  r.pop();
  expect_ring(r, {1, 4, 3});
  r.pop();
  expect_ring(r, {1, 3, 2});
  r.push();
  expect_ring(r, {1, 4, 3});
}

// A model that tells which run saved it: slot 25 holds the run number.
condition_model model_of_run(int run) {
  condition_model m;
  m.set_classic(25, true);
  m.classic_values(25)->add(run);
  return m;
}

// Loads into a new model, so the number can only come from the file.
int run_of(const std::string& path) {
  condition_model m;
  load_main_conditions(m, 33, path);
  return m.classic_values(25)->item(1);
}

TEST(restore_points, first_run_writes_hfset0_and_leaves_nothing_to_restore) {
  temp_app_dir app;
  tjlq ring;
  EXPECT_EQ(write_restore_point(ring, model_of_run(1), 33, app.dir()), app.dir() + "hfset0.zh");
  EXPECT_TRUE(file_exists(app.dir() + "hfset0.zh"));
  // The only point belongs to the latest run itself, so there is no earlier one to return to and
  // the ring does not move.
  const restore_step step = step_back_restore_point(ring, app.dir());
  EXPECT_EQ(step.result, restore_step::outcome::nothing_to_restore);
  expect_ring(ring, {0, 0, 0});
}

TEST(restore_points, seven_runs_step_back_four_times_then_nothing) {
  temp_app_dir app;
  tjlq ring;
  // Run n lands in slot (n - 1) % 5: run 6 overwrites run 1 in slot 0, and run 7 overwrites run 2
  // in slot 1. Run 3 in slot 2 is then the oldest left.
  for (int run = 1; run <= 7; ++run) write_restore_point(ring, model_of_run(run), 33, app.dir());
  // The seventh run wrote hfset1; stepping back reads runs 6, 5, 4, 3.
  const std::vector<std::pair<int, int>> expected = {{0, 6}, {4, 5}, {3, 4}, {2, 3}};
  for (const auto& [slot, run] : expected) {
    const restore_step step = step_back_restore_point(ring, app.dir());
    ASSERT_EQ(step.result, restore_step::outcome::load);
    EXPECT_EQ(step.path, restore_point_file(app.dir(), slot));
    EXPECT_EQ(run_of(step.path), run);
  }
  // The tail has reached the head at slot 2, so a fifth step would pass the oldest point.
  EXPECT_EQ(step_back_restore_point(ring, app.dir()).result, restore_step::outcome::nothing_to_restore);
}

TEST(restore_points, a_run_after_a_step_back_overwrites_the_slot_after_it) {
  temp_app_dir app;
  tjlq ring;
  for (int run = 1; run <= 7; ++run) write_restore_point(ring, model_of_run(run), 33, app.dir());
  EXPECT_EQ(step_back_restore_point(ring, app.dir()).path, app.dir() + "hfset0.zh");
  // The step back left the tail at slot 0, so run 8 replaces run 7 in slot 1 and run 6 remains the
  // point before it.
  EXPECT_EQ(write_restore_point(ring, model_of_run(8), 33, app.dir()), app.dir() + "hfset1.zh");
  const restore_step step = step_back_restore_point(ring, app.dir());
  EXPECT_EQ(step.path, app.dir() + "hfset0.zh");
  EXPECT_EQ(run_of(step.path), 6);
}

TEST(restore_points, a_missing_file_is_reported_after_the_ring_stepped_back) {
  temp_app_dir app;
  tjlq ring;
  write_restore_point(ring, model_of_run(1), 33, app.dir());
  write_restore_point(ring, model_of_run(2), 33, app.dir());
  fs::remove(app.dir() + "hfset0.zh");
  const restore_step step = step_back_restore_point(ring, app.dir());
  EXPECT_EQ(step.result, restore_step::outcome::file_missing);
  // The ring was {0, 1, 1} before the step; it moves even though there is no file to load.
  expect_ring(ring, {0, 0, 0});
}

TEST(restore_points, a_save_that_fails_leaves_the_ring_where_it_was) {
  temp_app_dir app;
  tjlq ring;
  write_restore_point(ring, model_of_run(1), 33, app.dir());
  condition_model bad;
  bad.set_classic(34, true);  // 标准差 ticked with no bounds typed
  EXPECT_THROW(write_restore_point(ring, bad, 33, app.dir()), conversion_error);
  // A push left in place after the failed save would show {0, 1, 1}, and the next step back would
  // then return to the wrong point.
  expect_ring(ring, {0, 0, 0});
  EXPECT_FALSE(file_exists(app.dir() + "hfset1.zh"));
}

TEST(restore_points, closing_removes_every_point) {
  temp_app_dir app;
  tjlq ring;
  for (int run = 1; run <= 3; ++run) write_restore_point(ring, model_of_run(run), 33, app.dir());
  delete_restore_points(app.dir());
  // Slots 3 and 4 were never written, so the deletion also has to cope with absent files.
  for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(file_exists(restore_point_file(app.dir(), slot)));
}

// The exit box after a failed save names the points there are: a read-only
// folder has none, a full disk may have kept only the first. A folder in
// place of a point is no point.
TEST(restore_points, the_exit_line_names_the_points_that_exist) {
  struct kept_case {
    const char* name;
    std::vector<int> files;
    const char* line;  // after the folder
  };
  const kept_case cases[] = {
      {"none", {}, nullptr},
      {"only the first", {0}, " 的 hfset0.zh 中。"},
      {"every slot", {0, 1, 2, 3, 4}, " 的 hfset0.zh、hfset1.zh、hfset2.zh、hfset3.zh、hfset4.zh 中。"},
      {"a gap", {1, 3}, " 的 hfset1.zh、hfset3.zh 中。"},
  };
  for (const kept_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one case's files out of the next.
    temp_app_dir app;
    for (int slot : c.files) write_file_atomically(restore_point_file(app.dir(), slot), "x");
    if (c.files.empty()) fs::create_directories(restore_point_file(app.dir(), 2));
    const std::vector<int> kept = kept_restore_points(app.dir());
    EXPECT_EQ(kept, c.files);
    const std::string line = kept_restore_points_line(app.dir(), kept);
    if (c.line)
      EXPECT_EQ(line, "最近的过滤条件仍保存在文件夹 " + app.dir() + c.line);
    else
      EXPECT_EQ(line, "最近的过滤条件没有保存在任何恢复点文件中。");
  }
}

}  // namespace
}  // namespace tesmira
