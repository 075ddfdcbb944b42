/*
 * Turns layouts, bar moves, wheel steps and clicks into changes of one window over 1-based
 * records. Row mapping, the vertical bar and the pick row's place all derive from first_record_,
 * where 0 means not chosen yet; until first_record() chooses it, clicks find neither a draw nor
 * the pick row. The free functions at the end carry values between controller and grid: layout in,
 * then the state out, then the widths for the horizontal bar.
 */
#include "charts/map_controller.h"

#include <algorithm>

#include "charts/trend_grid.h"

namespace tesmira {

void map_controller::set_layout(std::int32_t record_count, std::int32_t fixed_rows, std::int32_t visible_rows) {
  record_count_ = std::max(record_count, 0);
  fixed_rows_ = std::max(fixed_rows, 0);
  visible_rows_ = std::max(visible_rows, 1);
  // A history that shrank (a forecast row removed, another kind) keeps the
  // first record inside it.
  if (first_record_ > record_count_) first_record_ = record_count_;
  // A highlight past the end is dropped, not clamped, since clamping would highlight a different
  // draw.
  if (selected_record_ > record_count_) selected_record_ = 0;
}

void map_controller::set_groups(std::vector<std::pair<std::int32_t, std::int32_t>> groups) {
  groups_ = std::move(groups);
}

void map_controller::set_widths(std::int32_t total_width, std::int32_t image_width) {
  total_width_ = total_width;
  image_width_ = image_width;
}

std::int32_t map_controller::first_record() {
  // With 100 records and 20 visible rows the view starts at 82: records 82 to 100 take 19 rows and
  // the pick row the twentieth.
  if (first_record_ == 0 && record_count_ > 0) {
    // The last visible_rows − 1 draws and the pick row fill the map.
    first_record_ = record_count_ < visible_rows_ ? 1 : record_count_ - visible_rows_ + 2;
    // With one visible row the formula gives record_count_ + 1, which the clamp brings back to the
    // last record.
    first_record_ = clamp_record(first_record_);
  }
  return first_record_;
}

std::int32_t map_controller::clamp_record(std::int32_t r) const {
  return record_count_ == 0 ? 0 : std::clamp(r, 1, record_count_);
}

std::int32_t map_controller::record_of_row(std::int32_t grid_row) const {
  if (grid_row < fixed_rows_ || first_record_ == 0) return 0;
  const std::int32_t r = grid_row - fixed_rows_ + first_record_;
  return r <= record_count_ ? r : 0;
}

bool map_controller::pick_row_shown() const {
  // The difference is the pick row's 0-based data row. With 100 records and 20 rows it is 19 from
  // record 82 and shown, 20 from record 81 and hidden.
  return first_record_ != 0 && pick_grid_row() - fixed_rows_ < visible_rows_;
}

map_bar map_controller::vertical_bar() const {
  map_bar b;
  b.min = 1;
  // At least 1 even for an empty history, so that the clamp below has ordered bounds.
  b.max = std::max(record_count_, 1);
  b.position = std::clamp(first_record_, 1, b.max);
  b.small_step = 1;
  b.large_step = 10;
  return b;
}

map_bar map_controller::horizontal_bar() const {
  map_bar b;
  const std::int32_t room = total_width_ - image_width_ + 30;
  b.min = 1;
  // A grid 1000 wide in an image of 800 gives 230. For a narrower grid room can fall below 1,
  // which would invert the clamp's bounds.
  b.max = total_width_ > image_width_ ? room : 1;
  b.position = std::clamp(scroll_x_, 1, b.max);
  b.small_step = 10;
  b.large_step = 50;
  return b;
}

void map_controller::vertical_moved(std::int32_t position) { first_record_ = clamp_record(position); }

void map_controller::horizontal_moved(std::int32_t position) { scroll_x_ = std::max(position, 0); }

bool map_controller::step(int direction) {
  if (record_count_ == 0 || direction == 0) return false;
  // Going through first_record() makes a step before the first drawing start from the last page
  // instead of from 0.
  const std::int32_t before = first_record();
  first_record_ = clamp_record(before + (direction > 0 ? 1 : -1));
  return first_record_ != before;
}

bool map_controller::picked(std::int32_t grid_col) const {
  return std::find(picks_.begin(), picks_.end(), grid_col) != picks_.end();
}

int map_controller::group_of(std::int32_t grid_col) const {
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (grid_col >= groups_[g].first && grid_col <= groups_[g].second) return static_cast<int>(g);
  return -1;
}

map_controller::click_result map_controller::click(button b, std::int32_t grid_col, std::int32_t grid_row) {
  if (grid_col < 0 || grid_row < 0) return {};
  // Tested before the draws because record_of_row gives 0 for this row.
  if (pick_row_shown() && grid_row == pick_grid_row()) {
    if (b == button::right) return {false, menu::pick_row};
    if (b == button::middle && !rules_.middle_picks) return {true, menu::none};
    const int g = group_of(grid_col);
    if (g < 0) return {true, menu::none};
    // Unpicking comes before the limit check, so a full row can still be reduced.
    const auto it = std::find(picks_.begin(), picks_.end(), grid_col);
    if (it != picks_.end()) {
      picks_.erase(it);
      return {true, menu::none};
    }
    if (rules_.picks == map_click_rules::pick_mode::one_per_group) {
      // Picks are stored as columns, so their group is looked up in the current groups_.
      std::erase_if(picks_, [&](std::int32_t c) { return group_of(c) == g; });
    } else if (static_cast<std::int32_t>(picks_.size()) >= rules_.pick_limit) {
      return {};  // the row is full: nothing at all happens
    }
    picks_.push_back(grid_col);
    return {true, menu::none};
  }
  const std::int32_t record = record_of_row(grid_row);
  if (record == 0) return {};
  const bool highlights = b == button::left || rules_.any_button_highlights;
  if (highlights) selected_record_ = record;
  return {highlights, b == button::right ? menu::draw_row : menu::none};
}

void map_controller::reset() {
  // Zero makes the next first_record() choose the last page again.
  first_record_ = 0;
  selected_record_ = 0;
  scroll_x_ = 0;
  picks_.clear();
}

void map_take_layout(map_controller& m, const t_s_grid& g, std::int32_t records) {
  m.set_layout(records, g.fixed_rows, g.visible_rows);
}

void map_show_on(map_controller& m, t_s_grid& g) {
  g.record_count = m.record_count();
  // This call may choose the first record, so the layout has to be taken before it.
  g.first_record = m.first_record();
  g.selected_record = m.selected_record();
  g.scroll_offset = m.scroll_x();
}

void map_take_widths(map_controller& m, const t_s_grid& g, std::int32_t image_width) {
  m.set_widths(g.total_width, image_width);
}

}  // namespace tesmira
