#pragma once
// The statistics page 统计区 without its widgets: the statistics window (the
// last N draws, or a stretch of issues), how often each main and special
// number was drawn in it with its omission at the window's last draw, the
// bar chart of both in number, count or omission order, the cold/warm/hot
// texts, and the per-item statistics of 分项统计一 and 分项统计二 as the
// texts and bar widths of their labels.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;
class t_s_dm;

// The omission of a number the history before the window's end never drew.
inline constexpr std::int32_t never_drawn = 9999;

// --- the statistics window ----------------------------------------------------------

struct stats_window_choice {
  bool custom = false;          // 自定义: from_issue .. to_issue, else the last `near` draws
  std::int32_t near = 100;
  std::int32_t from_issue = 0;
  std::int32_t to_issue = 0;
};

// Why a window is refused: nothing is counted from it and no omission nor
// cold/warm/hot list is taken at its end; the page shows no count.
enum class window_fault {
  none,
  unknown_issue,  // a bound of a custom window that no draw has
  reversed,       // a custom window whose end issue lies before its start
  no_draws,       // 近 with a count of 0 or less
};

// Records first .. last of the store (first > last: no draw), ending at
// `end` (the record whose issue the cold/warm/hot lists are taken at).
struct stats_window {
  std::int32_t first = 1;
  std::int32_t last = 0;
  std::int32_t end = 0;
  window_fault fault = window_fault::none;
  bool refused() const { return fault != window_fault::none; }
  std::int32_t draws() const { return last >= first ? last - first + 1 : 0; }
};

// 近: ends at the last record, at most `near` draws back (refused for 0 or
// less). 自定义: from the record of from_issue to that of to_issue, refused
// when either is no draw or the end lies before the start. A refused window
// holds no draw and has no end. The cursor does not move.
stats_window resolve_stats_window(const t_s_dm& store, const stats_window_choice& c);

// The size text of a custom window: "共" + N + "期".
std::string window_size_text(const stats_window& w);
// What the page says of a refused window in place of its size (empty for one
// it counts).
std::string window_fault_text(const stats_window& w);

// --- counts and omissions ------------------------------------------------------------

struct number_stat {
  std::int32_t number = 0;
  std::int32_t count = 0;
  std::int32_t omission = 0;  // never_drawn when the history up to the end never held it
};

enum class stats_order { number, count, omission };

struct number_stats {
  // Entry i - 1 is number i, 1 .. main_max (special_max).
  std::vector<number_stat> main;
  std::vector<number_stat> special;
  std::int32_t draws = 0;
};

// Counts the window's draws and takes every number's omission at its end,
// looking back through the whole earlier history; a refused window gives no
// table at all, so no chart can be drawn from it. The cursor does not move.
number_stats count_numbers(const app_context& ctx, const stats_window& w);

// The table in the order asked for, ascending; equal keys keep ascending
// number order.
std::vector<number_stat> ordered(const std::vector<number_stat>& table, stats_order order);

struct number_chart_choice {
  bool special = false;  // 蓝码统计
  stats_order order = stats_order::number;
  bool counts = true;     // 出现次数
  bool omissions = true;  // 遗漏次数
};

// The bar chart 号码统计柱状图 on a width x height image: per number, the
// count bar just left of its label and the omission bar just right of it,
// the y axis in tenths of the largest figure (a never-drawn number's bar
// stands to the top of the axis and reads 9999), the legend at the bottom left.
chart_scene number_chart_scene(const number_stats& s, const number_chart_choice& c, std::int32_t width,
                               std::int32_t height);

// --- cold, warm and hot ------------------------------------------------------------------

// "红码冷号:1  5  ;  红码温号:..;  红码热号:.." and the 蓝码 line, from the
// context's current class lists.
std::string main_coldhot_text(const app_context& ctx);
std::string special_coldhot_text(const app_context& ctx);

// --- per-item statistics ----------------------------------------------------------------

struct item_counts {
  std::int32_t draws = 0;  // e
  std::int32_t mains = 0;  // T = e * m
  std::int32_t specials = 0;  // S = e * s
  std::int64_t odd = 0, big = 0;
  std::array<std::int64_t, 3> zones3{};
  std::array<std::int64_t, 7> zones7{};
  // Histograms over draws, indexed by the draw's value (0 .. 7).
  std::array<std::int64_t, 8> tails{}, primes{}, repeats{}, runs{};
  struct spread {
    std::int64_t sum = 0;
    std::int32_t max = 0;
    std::int32_t min = 999;
    void add(std::int32_t v);
  };
  spread deviation, dispersion, total, gap;
  std::int32_t gap_pairs = 0;  // e * (m - 1)
  // Remainders of the main and the special numbers by 3, 4 and 5 (index d - 3).
  std::array<std::array<std::int64_t, 5>, 3> main_rest{}, special_rest{};
  std::int64_t special_odd = 0, special_big = 0, special_prime = 0;
};

// Collects the window's draws. The cursor does not move.
item_counts count_items(app_context& ctx, const stats_window& w);

// What one label of the two tabs shows: its text, or (a bar) its width, and
// whether it is visible.
struct item_label {
  std::string name;
  std::string text;
  std::int32_t width = -1;  // bars: the width in pixels; -1 for a text label
  bool visible = true;
};

// The remainder divisor of 除三余数 / 除四余数 / 除五余数 (item 0, 1, 2).
inline constexpr const char* remainder_items[] = {"除三余数", "除四余数", "除五余数"};

// Every label of 分项统计一 and 分项统计二 with its text or width, the red
// remainders by `main_divisor` and the blue by `special_divisor` (3 .. 5).
std::vector<item_label> item_labels(const item_counts& c, int main_divisor, int special_divisor);

// x/d * 100 to one decimal (halves to even) in its shortest form with "%";
// "0%" when d is 0.
std::string percent_text(std::int64_t x, std::int64_t d);
// round(total * x / d), halves to even; 0 when d is 0.
std::int32_t bar_width(std::int64_t x, std::int64_t d, std::int64_t total = 70);
// x / d to `decimals` decimals, halves to even, shortest form ("0" when d is 0).
std::string ratio_text(std::int64_t x, std::int64_t d, int decimals);

}  // namespace tesmira
