#pragma once
// The paged, sortable bar chart of the count and omission charts: one entry
// per value position (value key, figure and an optional second figure),
// sorted as a whole by figure or put back into value order, shown page - 1
// columns at a time from a first position. The table has a fixed capacity; every value
// that indexes it is bounds-checked, and a value outside is skipped and
// counted so the chart can say so.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"
#include "platform/canvas.h"

namespace tesmira {

struct bar_entry {
  std::int32_t key = 0;
  std::int32_t figure = 0;
  std::int32_t second = 0;  // the second series of a position, where a chart has one
};

class bar_chart_model {
 public:
  // Positions 0 .. capacity - 1.
  explicit bar_chart_model(int capacity);

  int capacity() const { return static_cast<int>(entries_.size()); }
  // Key of position p := p, figure 0; no value skipped.
  void reset();
  // Adds to the figure of the position of value v (before any sorting that is
  // the value itself). A value outside the table is skipped and counted.
  bool add(std::int32_t v, std::int32_t amount = 1);
  // Sets the figure of position p (skipped and counted outside the table).
  bool set_figure(std::int32_t p, std::int32_t figure);
  bool set_second(std::int32_t p, std::int32_t figure);
  int skipped() const { return skipped_; }

  const bar_entry& at(std::int32_t p) const;

  // Bubble sort of positions low .. high by figure: each pass compares
  // neighbours from high back towards low and swaps on a strict difference
  // only (equal figures keep their order); stops after a pass without swap.
  // The range is cut to the table; a reversed range sorts nothing.
  void sort(std::int32_t low, std::int32_t high, bool ascending);
  // Every key back at its own position within low .. high.
  void natural_order(std::int32_t low, std::int32_t high);
  // The largest figure (and second figure) of low .. high (0 for an empty
  // range); largest() over the whole table.
  std::int32_t largest(std::int32_t low, std::int32_t high) const;
  std::int32_t largest() const { return largest(0, capacity() - 1); }

  // Paging over low .. high with `page` - 1 columns a page.
  std::int32_t first = 0;
  std::int32_t page = 36;
  bool prior_page(std::int32_t low);
  bool next_page(std::int32_t high);
  bool prior_one(std::int32_t low);
  bool next_one(std::int32_t high);
  // The positions the page shows: first .. first + page - 2, no further than
  // high nor past the table.
  std::vector<std::int32_t> shown(std::int32_t high) const;

 private:
  std::vector<bar_entry> entries_;
  int skipped_ = 0;
};

// A figure's share of n draws, rounded to three decimals (halves to even),
// times 100 in its shortest decimal form, with "%": 1 of 3 gives "33.3%".
// No draws (n <= 0) gives "0%".
std::string share_text(std::int32_t figure, std::int32_t n);

// How the chart draws its bars: one column per shown position, bar k from
// x0 + (k - 1) u + u/2 to x0 + k u + u/2, from y0 up to the figure; the figure
// text (count or share) ends at the bar's right edge just above its top; the
// x label of column k is the key, or the key's class label. The axis record's
// x range is 1 .. page; the y axis is y_tenths_of_max of `largest`, which the
// caller takes over every value of the chart (not the page shown), so paging
// never rescales the bars. With a second series each column holds two bars
// side by side, the first in `fill`, the second in `second_fill`.
struct bar_chart_style {
  color fill = colors::red;
  bool shares = false;           // figures as shares of `draws`
  std::int32_t draws = 0;
  std::string skipped_note;      // written at the top left when values were skipped
  std::vector<std::string> key_labels;  // label of key k, where given
  std::optional<color> second_fill;
};
chart_panel bar_chart_panel(const chart_layout& layout, const bar_chart_model& m, std::int32_t high,
                            std::int32_t largest, const bar_chart_style& style);

// The x of column k in the panel's axis units (where its label and its
// figures below the axis are centred).
inline double bar_column_x(int k) { return 1.0 + k; }

}  // namespace tesmira
