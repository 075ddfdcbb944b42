/*
 * Keeps the tab table in the order of the moredb_tab enum, so a tab value indexes its own entry,
 * and gives the three chart tabs one shared scroller.
 */
#include "stats/moredb_frame.h"

namespace tesmira {

const std::array<moredb_tab_design, moredb_tab_count>& moredb_tabs() {
  static const std::array<moredb_tab_design, moredb_tab_count> tabs = {{
      {"ts_zhxt", "综合形态"},
      {"ts_glfx", "关联分析"},
      {"ts_xsxk", "相生相克"},
      {"ts_whfb", "特性分布"},
      {"ts_extend", "扩展图表"},
      {"ts_tyzsd", "田野走势图"},
  }};
  return tabs;
}

auto_scroller moredb_scroller() {
  return auto_scroller({{300}}, {{moredb_whfb, 0}, {moredb_extend, 0}, {moredb_tyzsd, 0}});
}

}  // namespace tesmira
