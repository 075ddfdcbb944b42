#pragma once
// The chart of the tab 分项统计: how many of the last N draws, or of a chosen
// stretch of issues, had their series value in each class of one item -
// odd / even, prime / composite, zone of K zones, remainder by M - as bars.

#include <cstdint>
#include <string>

#include "charts/bar_chart.h"
#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;

// Classes 0 .. 100.
inline constexpr int itemized_class_capacity = 101;

enum class itemized_item { parity, prime, zone, remainder };

struct itemized_choice {
  itemized_item item = itemized_item::parity;
  std::int32_t zones = 2;     // K of 分区
  std::int32_t divisor = 3;   // M of 除 .. 余数
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  int first_class() const { return item == itemized_item::zone ? 1 : 0; }
  int last_class() const {
    switch (item) {
      case itemized_item::zone: return zones;
      case itemized_item::remainder: return divisor - 1;
      default: return 1;
    }
  }
};

// The class of a value under the item, or -1 when it has none: a value above
// the range falls into no zone (one below it into zone 1); a divisor below 1
// or a negative value's remainder names no class.
std::int32_t itemized_class_of(const itemized_choice& c, std::int32_t v);

struct itemized_stretch {
  bool custom = false;         // "自定义": from_issue .. to_issue, else the last `near` draws
  std::int32_t near = 100;
  std::int32_t from_issue = 0;
  std::int32_t to_issue = 0;
};

struct itemized_counts {
  bar_chart_model classes{itemized_class_capacity};
  std::int32_t counted = 0;    // the draws actually counted, the divisor of the shares
  int left_out = 0;            // values whose class the counters cannot hold
  bool reversed = false;       // a custom stretch whose start lies after its end
};

// Counts afresh, walking back from the last draw ("近") or the stretch's end
// over N draws, stopping after the first draw of the store. The cursor stays.
void count_itemized(app_context& ctx, const itemized_choice& c, const itemized_stretch& s, itemized_counts& out);

// The chart: x from the first class to 36, one bar per class (at most 35),
// figures as counts or as shares of the draws counted.
chart_scene itemized_chart_scene(const itemized_counts& counts, const itemized_choice& c, bool shares,
                               std::int32_t width, std::int32_t height);

// What the status text adds ("" when nothing is to be said).
std::string itemized_note(const itemized_counts& counts);

}  // namespace tesmira
