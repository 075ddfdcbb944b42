#pragma once
// The frame of the indicator analysis window 指标剖析 without its widgets:
// the fifteen tabs in their order, the status texts built from the caption,
// what every show resets, and the main tab's caption.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

class t_s_dm;

enum analysis_tab : int {
  tab_ftc = 0,      // 信号图
  tab_txd,          // 特性图表
  tab_jzzs,         // 均值走势图
  tab_ylfbd,        // 遗漏分布图表
  tab_mlsjfbd,      // 数据分布图
  tab_mlsjtyzsd,    // 田野走势图
  tab_fxtj,         // 分项统计
  tab_tjt,          // 出现次数统计图
  tab_ylcstjt,      // 遗漏次数统计图
  tab_sjzfdzs,      // 按期数分段走势
  tab_ylzzs,        // 遗漏值走势
  tab_dgqzylzs,     // 单个取值遗漏走势
  tab_yszsd,        // 余数走势图
  tab_tzd,          // 特征图
  tab_change,       // 变化量及尾数图
  analysis_tab_count
};

struct analysis_tab_design {
  std::string_view sheet;    // object name of the tab sheet
  std::string_view caption;  // the tab's caption
  std::string_view image;    // its chart image, empty for the grid tabs
};

const std::array<analysis_tab_design, analysis_tab_count>& analysis_tabs();

// Panel 0 of the window's own status bar for a tab: caption + "的" + the tab's
// caption ("主区和值的信号图").
std::string analysis_tab_status(const std::string& caption, int tab);
// Panel 0 of the main window's status bar when the window is embedded.
std::string analysis_main_status(const std::string& caption);
// The main tab's caption: "蓝号分析" for exactly "蓝号", else "指标剖析".
std::string analysis_sheet_caption(const std::string& caption);

// What every show of the window resets in the tabs' state (the tabs read it).
struct analysis_show_state {
  std::int32_t count_chart_first = 0;
  std::int32_t count_chart_page = 36;
  std::int32_t omission_chart_first = 0;
  std::int32_t omission_chart_page = 30;
  std::int32_t omission_table_pick = -1;
  std::array<std::uint8_t, 500> characteristic_pick_marks{};
  std::string zone_count_text = "2";
  std::string divisor_text = "3";
  std::int32_t crosshair_x = -1;
  std::int32_t crosshair_y = -1;
};
analysis_show_state reset_show_state(std::int32_t range_low);

// Every issue of the store in store order: what the window's issue lists
// offer on every show.
std::vector<std::int32_t> store_issues(const t_s_dm& store);

// The item each start combo selects among `count` issues: count - 100, the
// first when that is negative; the end combos select the last (count - 1).
int start_issue_index(int count);

}  // namespace tesmira
