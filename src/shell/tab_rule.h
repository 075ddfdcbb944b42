#pragma once
// The main window's tab rule, kept apart from the widgets: the page control's
// sheet list (hidden sheets count for positions), which sheets are visible,
// the active sheet and open_tab_count. A sheet made visible moves to position
// open_tab_count - 1, so tabs line up in the order they were opened even
// though the sheets were designed in another order.

#include <cstdint>
#include <vector>

namespace tesmira {

class tab_rule {
 public:
  // Sheets 0 .. sheet_count - 1 in design order, all hidden, none active.
  explicit tab_rule(int sheet_count);

  // Makes the sheet visible when it is hidden (count + 1, moved to position
  // count - 1, counting from 0) and active in either case. True when it was
  // hidden. An id outside the list does nothing.
  bool show_sheet(int id);
  // 关闭当前页: hides the active sheet and lowers the count; with no visible
  // sheet nothing happens. The next visible sheet (or, at the end, the one
  // before) becomes active.
  void hide_active();
  // Hides one sheet; the count goes down only when it was visible.
  void hide_sheet(int id);
  // close_all_pages: every sheet hidden, count 0.
  void hide_all();
  // Activating a sheet by hand (only a visible one can be).
  void activate(int id);

  std::uint8_t open_tab_count() const { return open_tab_count_; }
  int active() const { return active_; }
  bool visible(int id) const;
  int sheet_count() const { return static_cast<int>(visible_.size()); }
  // The sheet ids by list position.
  const std::vector<int>& order() const { return order_; }
  int position_of(int id) const;
  // The ids of the visible sheets, left to right (what the tab bar shows).
  std::vector<int> visible_order() const;

 private:
  void move_to(int id, int position);
  void pick_active_after_hiding(int position);

  std::vector<int> order_;
  std::vector<bool> visible_;
  std::uint8_t open_tab_count_ = 0;
  int active_ = -1;
};

}  // namespace tesmira
