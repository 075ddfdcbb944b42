#pragma once
// The tab 信号图: the analysed series transformed one of six ways (the value,
// its change, its omission, the change of its omission, its last digit, its
// remainder) as a trend of the chart column, the O/X signal grid of the same
// values (rise/fall, odd/even, prime/composite, big/small, five marks a
// column), and the filter condition that 过滤设置 makes of what is shown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;

enum class kline_kind { regular, amplitude, omission, omission_change, tail, remainder };
enum class signal_kind { rise_fall, odd_even, prime, big_small };

// The transformed value of every draw of the series (test column values,
// first draw first). Remainders truncate (a negative value keeps its sign);
// a divisor below 1 is taken as 2.
std::vector<std::int32_t> kline_values(const std::vector<std::int32_t>& v, kline_kind kind, std::int32_t divisor);

struct kline_frame {
  std::int32_t y_min = 0;
  std::int32_t y_max = 0;
  std::string title;
};
// The y range and title of the chart: 尾数图 0..9, 除 k 0..k-1, 常规图 the
// window's range, the other three the smallest..largest transformed value
// (widened to main_count values when all are equal).
kline_frame kline_frame_of(const std::vector<std::int32_t>& transformed, kline_kind kind, std::int32_t divisor,
                           std::int32_t range_low, std::int32_t range_high, int main_count,
                           const std::string& caption);

// The 大小图 threshold a K-line kind proposes (half its range, rounded up).
std::int32_t default_big_threshold(kline_kind kind, std::int32_t range_low, std::int32_t range_high,
                                   std::int32_t divisor);

// The window's range recomputed from the whole series (限制y轴最大值 off):
// smallest from 9999999, largest from -999, equal bounds widened.
struct value_range {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
value_range series_range(const std::vector<std::int32_t>& v, int main_count);

// One column of the signal grid: the issue of its first mark and five rows.
struct signal_column {
  std::int32_t issue = 0;
  bool has_issue = false;
  std::string rows[5];
};
struct signal_grid {
  // columns[0] is the grid's fixed column and stays empty.
  std::vector<signal_column> columns;
};
// Text style: false 符号表示 (O / X), true 文字表示 (升降, 奇偶, 质合, 大小).
signal_grid build_signal_grid(const std::vector<std::int32_t>& transformed, const std::vector<std::int32_t>& issues,
                              signal_kind kind, std::int32_t threshold, bool words);
// Whether a mark's text is of the O side (painted red) or the X side (blue).
bool signal_o_side(const std::string& text);

// The chart of the chart column from the cursor (45 draws, point radius 5)
// after the transformed values are written into the chart column of every
// draw; the cursor stays where it is.
struct signal_chart_options {
  kline_kind kind = kline_kind::regular;
  std::int32_t divisor = 2;
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  std::string caption;
};
struct signal_chart {
  chart_scene scene;
  kline_frame frame;
};
signal_chart signal_chart_at_cursor(app_context& ctx, const signal_chart_options& o, std::int32_t width,
                                    std::int32_t height);
// The chart column of every draw, first draw first.
std::vector<std::int32_t> chart_column_values(app_context& ctx);
std::vector<std::int32_t> store_issue_list(app_context& ctx);

// --- 过滤设置 --------------------------------------------------------------------

// The formula of the condition: the base (code or formula) as the K-line
// kind shows it: getzf(..), getylz(..), getylzzf(..), ..%10, ..%k.
std::string signal_filter_formula(const std::string& base, kline_kind kind, const std::string& divisor_text);

struct signal_filter_rules {
  bool rise_fall = false;
  bool rise = true;  // 升 (else 降)
  bool odd_even = false;
  bool odd = true;   // 奇数 (else 偶数)
  bool prime = false;
  bool is_prime = true;  // 质数 (else 合数)
};
// The values low..high that the rules keep against the last draw's
// transformed value e, ascending.
std::vector<std::int32_t> signal_filter_values(std::int32_t low, std::int32_t high, std::int32_t e,
                                               const signal_filter_rules& r);

// What the two range edits give: both bounds, or the message that refuses them.
struct filter_range_check {
  std::optional<std::int32_t> low, high;
  std::string message;
};
filter_range_check check_filter_range(const std::string& from_text, const std::string& to_text);

// The messages of the export.
inline constexpr const char* signal_not_exportable = "该指标不能转至过滤";
inline constexpr const char* signal_no_values =
    "取值范围内没有符合所选条件的取值，导出的条件将排除所有组合，未导出。";
// More values than a condition's value list holds.
std::string signal_too_many_values(std::size_t count);
std::string signal_export_success(int target, const std::string& main_group_name);

}  // namespace tesmira
