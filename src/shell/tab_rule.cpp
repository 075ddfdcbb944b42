/*
 * Tracks tabs as a list of all sheet ids, a visibility flag for each id, a count of open sheets
 * and the active id. Hiding a sheet clears its flag but leaves its place in the list, so positions
 * count hidden sheets too.
 */
#include "shell/tab_rule.h"

#include <algorithm>

namespace tesmira {

tab_rule::tab_rule(int sheet_count) : visible_(static_cast<std::size_t>(std::max(sheet_count, 0)), false) {
  for (int i = 0; i < sheet_count; ++i) order_.push_back(i);
}

bool tab_rule::visible(int id) const {
  return id >= 0 && id < sheet_count() && visible_[static_cast<std::size_t>(id)];
}

int tab_rule::position_of(int id) const {
  const auto it = std::find(order_.begin(), order_.end(), id);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

std::vector<int> tab_rule::visible_order() const {
  std::vector<int> out;
  for (int id : order_)
    if (visible(id)) out.push_back(id);
  return out;
}

void tab_rule::move_to(int id, int position) {
  const int from = position_of(id);
  if (from < 0) return;
  // The count can exceed the list when visibility changed behind the rule's
  // back; the sheet then goes to the end instead of out of the list.
  position = std::clamp(position, 0, sheet_count() - 1);
  // The position counts in the list without the sheet, so it lands exactly there: moving 3 to
  // position 1 turns 0,1,2,3 into 0,3,1,2.
  order_.erase(order_.begin() + from);
  order_.insert(order_.begin() + position, id);
}

bool tab_rule::show_sheet(int id) {
  if (id < 0 || id >= sheet_count()) return false;
  bool was_hidden = !visible(id);
  if (was_hidden) {
    visible_[static_cast<std::size_t>(id)] = true;
    ++open_tab_count_;
    move_to(id, static_cast<int>(open_tab_count_) - 1);
  }
  // A sheet that was already visible keeps its position and only becomes active.
  active_ = id;
  return was_hidden;
}

// Searches from the hidden sheet's own position, to the right first and then to the left. Its flag
// must already be cleared, or it would pick itself. With nothing visible the active id stays -1.
void tab_rule::pick_active_after_hiding(int position) {
  active_ = -1;
  for (int p = position; p < sheet_count(); ++p)
    if (visible(order_[static_cast<std::size_t>(p)])) {
      active_ = order_[static_cast<std::size_t>(p)];
      return;
    }
  for (int p = position - 1; p >= 0; --p)
    if (visible(order_[static_cast<std::size_t>(p)])) {
      active_ = order_[static_cast<std::size_t>(p)];
      return;
    }
}

void tab_rule::hide_active() {
  if (!visible(active_)) return;
  hide_sheet(active_);
}

void tab_rule::hide_sheet(int id) {
  if (!visible(id)) return;
  visible_[static_cast<std::size_t>(id)] = false;
  // A byte that wraps below 0 would send the next sheet to the far end.
  if (open_tab_count_ > 0) --open_tab_count_;
  if (active_ == id) pick_active_after_hiding(position_of(id));
}

// The list order is kept; only flags, count and active id are reset.
void tab_rule::hide_all() {
  std::fill(visible_.begin(), visible_.end(), false);
  open_tab_count_ = 0;
  active_ = -1;
}

void tab_rule::activate(int id) {
  if (visible(id)) active_ = id;
}

}  // namespace tesmira
