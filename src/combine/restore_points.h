#pragma once
// The five restore points of the combination page: after every completed
// filter run the conditions it used are saved as app_dir + "hfset<n>.zh", and
// 恢复上一次过滤条件 steps back through them, up to four runs. The ring `tjlq`
// decides which slot a run writes and which one a step back reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combine/condition_model.h"

namespace tesmira {

inline constexpr int restore_point_slots = 5;

class tjlq {
 public:
  std::int32_t head = -1;  // slot of the oldest restore point still kept
  std::int32_t tail = -1;  // slot of the newest one
  std::int32_t count = 0;  // steps back still possible (0 .. 4)

  // Room for a new point; `tail` becomes its slot. The first push only starts
  // the ring: one point is nothing to step back to.
  void push();
  // Steps `tail` back one slot; only when not is_empty().
  void pop();
  bool is_empty() const { return count == 0; }
};

// app_dir + "hfset" + slot + ".zh".
std::string restore_point_file(std::string_view app_dir, int slot);

// After a completed run: saves the conditions into the slot the next push
// gives and only then pushes the ring, so that a save that fails (a stray
// bound text, a full disk) leaves the ring pointing at points that exist.
// Returns the file written; the save's exception passes through.
std::string write_restore_point(tjlq& ring, const condition_model& model, int main_max, std::string_view app_dir);

inline constexpr std::string_view nothing_to_restore_message = "没有过滤条件可供恢复";
inline constexpr std::string_view restore_file_missing_message = "恢复上一次过滤条件的相关文件不存在";

// 恢复上一次过滤条件 without the widgets: the outcome and, when a file is to
// be loaded, its name.
struct restore_step {
  enum class outcome { nothing_to_restore, file_missing, load } result;
  std::string path;
};
// Nothing to restore: the ring is unchanged. Otherwise the ring steps back and
// the file of the new tail is named (file_missing when it does not exist: the
// ring has stepped back all the same).
restore_step step_back_restore_point(tjlq& ring, std::string_view app_dir);

// The slots whose hfset<n>.zh is a file in app_dir now, in ascending order.
std::vector<int> kept_restore_points(std::string_view app_dir);

// The line of the box shown when the close could not save the conditions:
// where the recent conditions are still kept, naming exactly the restore
// points in `slots` (those that exist) and their folder, or that none is.
std::string kept_restore_points_line(std::string_view app_dir, const std::vector<int>& slots);

// The main window's close removes every hfset<n>.zh, so that restore points
// never outlive the program's run.
void delete_restore_points(std::string_view app_dir);

}  // namespace tesmira
