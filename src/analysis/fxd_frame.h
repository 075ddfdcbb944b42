#pragma once
// The frame of the comprehensive analysis page 综合分析 without its widgets:
// the nineteen tabs in their order and which of them the page shows.

#include <array>
#include <string_view>

namespace tesmira {

enum fxd_tab : int {
  fxd_hns = 0,      // 行列式
  fxd_zbzs,         // 指标走势
  fxd_cgd,          // 常规数据表
  fxd_fbd,          // 红号分布图
  fxd_zhyltb,       // 红号遗漏图表
  fxd_fqyltb,       // 蓝号遗漏图表 (never shown)
  fxd_ws_zqyltb,    // 尾数遗漏图表
  fxd_zhb,          // 转换法杀号
  fxd_extend,       // 扩展系列一
  fxd_extend2,      // 扩展系列二
  fxd_zbzhfx,       // 指标组合
  fxd_zbzhxt,       // 形态走势
  fxd_zhxtdb,       // 形态图表
  fxd_zbzhdb,       // 指标拼图
  fxd_ysd,          // 红号余数图
  fxd_jgd,          // 间隔分析
  fxd_dgqzylzs,     // 主号遗漏走势
  fxd_fhylzs,       // 副号遗漏走势 (never shown)
  fxd_average,      // 离中量
  fxd_tab_count
};

struct fxd_tab_design {
  std::string_view sheet;    // object name of the tab sheet
  std::string_view caption;  // the tab's caption
  bool shown;                // the two hidden tabs stay out of sight for good
};

const std::array<fxd_tab_design, fxd_tab_count>& fxd_tabs();

// The tabs whose own show step every show of the page runs when one of them
// is the active tab (the others keep what they drew).
bool fxd_redraws_on_page_show(int tab);

}  // namespace tesmira
