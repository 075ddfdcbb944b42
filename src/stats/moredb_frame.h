#pragma once
// The frame of the more-charts page 更多图表 without its widgets: its six
// tabs in their order and the automatic scrolling of its chart tabs.

#include <array>
#include <string_view>

#include "charts/auto_scroll.h"

namespace tesmira {

enum moredb_tab : int {
  moredb_zhxt = 0,  // 综合形态
  moredb_glfx,      // 关联分析
  moredb_xsxk,      // 相生相克
  moredb_whfb,      // 特性分布
  moredb_extend,    // 扩展图表
  moredb_tyzsd,     // 田野走势图
  moredb_tab_count
};

struct moredb_tab_design {
  std::string_view sheet;
  std::string_view caption;
};

const std::array<moredb_tab_design, moredb_tab_count>& moredb_tabs();

// One menu (pm_zsd, 特快 300 ms) drives the timers T_whfb, t_extend and
// t_tyzsd of 特性分布, 扩展图表 and 田野走势图, in that order.
auto_scroller moredb_scroller();

}  // namespace tesmira
