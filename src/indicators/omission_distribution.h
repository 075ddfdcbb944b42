#pragma once
// The table of the tab 遗漏分布图表: one row per draw of the stretch, one
// column per value of the analysed range in the chosen order (a hit shows the
// value, any other cell the draws the value has been missing since the
// stretch began), the pick row and the five statistics rows of the
// per-value omissions. Built on the shared omission table.

#include <cstdint>
#include <string>

#include "charts/omission_table.h"

namespace tesmira {

struct app_context;
struct value_omissions;

// The most values the table draws.
inline constexpr int omission_distribution_max_values = 200;

std::string omission_distribution_too_wide_message();

struct omission_distribution_options {
  std::int32_t from_issue = 0;
  std::int32_t to_issue = 0;
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  int order = 0;       // item of 按类型排序: 0 常规顺序, 1 按质合, 2 .. 20 by remainder
  int zone_count = 2;  // 常规顺序分区
};

struct omission_distribution {
  bool too_wide = false;
  omission_table table;
};

// Grid columns 0 .. 2 lead (期号, 开奖号, 指标值), then the values, then two
// hidden columns: the grid column of the row's hit and the row's number. The
// statistics rows 出现次数 .. 上次遗漏 are those of `stats` (computed for the
// same stretch); 本次遗漏 is the last row's. Orders the values through the
// context's number groups. The cursor stays where it is.
omission_distribution build_omission_distribution(app_context& ctx, const value_omissions& stats,
                                                  const omission_distribution_options& o);

// Column 1 of a draw row: each main number as two digits and a blank, "| ",
// each special number likewise.
std::string drawn_numbers_text(const app_context& ctx, int record);

}  // namespace tesmira
