#include "indicators/itemized_stats.h"

#include <algorithm>

#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/indicators.h"
#include "core/series.h"

namespace tesmira {

namespace {

// The zone_split rule without its table, so that any K typed into the list
// is answered: zones 1 .. K - r are n div K wide, the last r one wider.
std::int32_t zone_of(std::int64_t k, std::int64_t low, std::int64_t high, std::int64_t v) {
  if (k < 1) return -1;
  if (v < low) return 1;
  if (v > high) return -1;
  const std::int64_t n = high - low + 1;
  const std::int64_t w = n / k, r = n % k;
  const std::int64_t narrow = (k - r) * w;
  const std::int64_t o = v - low;
  const std::int64_t z = o < narrow ? o / w + 1 : k - r + (o - narrow) / (w + 1) + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(z, INT32_MAX));
}

}  // namespace

std::int32_t itemized_class_of(const itemized_choice& c, std::int32_t v) {
  switch (c.item) {
    case itemized_item::parity: return v % 2 != 0 ? 0 : 1;
    case itemized_item::prime: return zb_is_prime(v) == 1 ? 0 : 1;
    case itemized_item::zone: return zone_of(c.zones, c.range_low, c.range_high, v);
    case itemized_item::remainder: {
      if (c.divisor < 1) return -1;
      const std::int32_t d = v % c.divisor;
      return d >= 0 ? d : -1;
    }
  }
  return -1;
}

void count_itemized(app_context& ctx, const itemized_choice& c, const itemized_stretch& s, itemized_counts& out) {
  t_s_dm& ds = ctx.draw_store;
  out.classes.reset();
  out.counted = 0;
  out.left_out = 0;
  out.reversed = false;
  std::int64_t first = 1, last = 0;
  if (s.custom) {
    const std::int32_t f = record_of_issue(ds, s.from_issue);
    const std::int32_t t = record_of_issue(ds, s.to_issue);
    // The share figures divide by the draws counted: a stretch that ends
    // before it starts has none and is refused.
    if (t < f) {
      out.reversed = true;
      return;
    }
    first = f;
    last = t;
  } else {
    last = ds.count();
    first = last - s.near + 1;
  }
  first = std::max<std::int64_t>(first, 1);
  if (last < first) return;
  for (std::int32_t v : series_of(ctx, "test", static_cast<int>(first), static_cast<int>(last))) {
    ++out.counted;
    const std::int32_t cls = itemized_class_of(c, v);
    // A value above the range belongs to no zone by the rule; any other value
    // without a counter is noted.
    if (cls < 0 && c.item == itemized_item::zone && v > c.range_high) continue;
    if (cls < 0 || !out.classes.add(cls)) ++out.left_out;
  }
}

chart_scene itemized_chart_scene(const itemized_counts& counts, const itemized_choice& c, bool shares,
                               std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  bar_chart_model m = counts.classes;
  const int c0 = c.first_class();
  m.first = c0;
  // x runs from the first class to 36: one bar per class, at most 35.
  m.page = 37 - c0;
  const std::int32_t high = std::min<std::int32_t>(c.last_class(), c0 + 34);
  bar_chart_style st;
  st.fill = colors::red;
  st.shares = shares;
  st.draws = counts.counted;
  if (c.item == itemized_item::parity) st.key_labels = {"奇", "偶"};
  if (c.item == itemized_item::prime) st.key_labels = {"质", "合"};
  st.skipped_note = itemized_note(counts);
  scene.panels.push_back(bar_chart_panel(stacked_layout(width, height), m, high, m.largest(), st));
  return scene;
}

std::string itemized_note(const itemized_counts& counts) {
  if (counts.reversed) return "起始期号在结束期号之后，未统计";
  if (counts.left_out > 0) return std::to_string(counts.left_out) + " 个值不属于 0..100 中的任何一类，未计入";
  return {};
}

}  // namespace tesmira
